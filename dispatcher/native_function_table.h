// The native functions the page may call: each one's argument signature
// and what its answer carries when the arguments do not match.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/values.h"

namespace ostrel {

// What an argument must be: a string, boolean, int or list, or a path, a
// string without U+0000 (which the file system would cut the path at).
enum class ArgumentType { String, Bool, Int, List, Path };

// What a mismatched call still gets after its error value.
enum class DefaultResult { None, EmptyList, EmptyString };

struct NativeFunctionSignature {
  const char* name;
  // The exact size of the argument list (the callback id at index 0
  // included); -1 accepts any size.
  int entries;
  // Indexes that must hold exactly these types.
  std::vector<std::pair<std::size_t, ArgumentType>> required;
  DefaultResult onMismatch = DefaultResult::None;

  bool Matches(const ListValue& arguments) const;
};

const std::vector<NativeFunctionSignature>& NativeFunctionTable();
// Exact, case-sensitive lookup; null for an unknown name.
const NativeFunctionSignature* FindNativeFunction(const std::string& name);

}  // namespace ostrel
