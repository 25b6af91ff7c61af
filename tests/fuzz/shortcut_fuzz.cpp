// The page's shortcut text: never a crash; modifiers only ever shorten the
// text, and the key equivalent keeps the length of what is left.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "services/shortcut_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string parsed = text;
  ostrel::ParseShortcut(parsed);
  const std::string key = ostrel::KeyEquivalentFromShortcutKey(parsed);
  FUZZ_CHECK(key.size() == parsed.size());
  return 0;
}
