// Conversions between the page's script values and message list entries.
#pragma once

#include <cstddef>

#include "platform/engine/script.h"
#include "platform/engine/value_limits.h"
#include "platform/engine/values.h"

namespace ostrel {

// What is left of one message's allowance while its entries are made.
struct ConversionBudget {
  std::size_t entries = value_limits::kMaxEntries;
  std::size_t bytes = value_limits::kMaxBytes;
};

// Stores one script value at `index` of `list`: arrays become lists, then
// strings, booleans, 32-bit integers and other numbers keep their kind;
// anything else stores nothing. Answers false, and leaves `list` in an
// unspecified state, when the value goes beyond the limits of
// value_limits.h (a cyclic array goes beyond the nesting limit); every
// entry made is charged to `budget`.
bool ToListEntry(ListValue& list, std::size_t index, const ScriptValuePtr& value, ConversionBudget& budget);
// The same with a budget of its own.
bool ToListEntry(ListValue& list, std::size_t index, const ScriptValuePtr& value);

// One list entry as a script value made in `context`: bool, int, double,
// string and list keep their kind; everything else becomes null.
ScriptValuePtr ToV8Value(const ListValue& list, std::size_t index, ScriptContext& context);

}  // namespace ostrel
