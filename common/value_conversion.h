// Conversions between the page's script values and message list entries.
#pragma once

#include <cstddef>

#include "platform/engine/script.h"
#include "platform/engine/values.h"

namespace ostrel {

// Stores one script value at `index` of `list`: arrays become lists, then
// strings, booleans, 32-bit integers and other numbers keep their kind;
// anything else stores nothing.
void ToListEntry(ListValue& list, std::size_t index, const ScriptValuePtr& value);

// One list entry as a script value made in `context`: bool, int, double,
// string and list keep their kind; everything else becomes null.
ScriptValuePtr ToV8Value(const ListValue& list, std::size_t index, ScriptContext& context);

}  // namespace ostrel
