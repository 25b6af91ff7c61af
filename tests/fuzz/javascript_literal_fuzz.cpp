// The JavaScript string literal of any text: a double-quoted literal in which
// no quote, backslash or line terminator stands unescaped and "</" never
// appears, so it can end neither the string, the statement nor a script
// element.
#include <cstdint>
#include <string>

#include "app/javascript_literal.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string literal = ostrel::JavaScriptStringLiteral(std::string(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(literal.size() >= 2 && literal.front() == '"' && literal.back() == '"');
  FUZZ_CHECK(literal.find("</") == std::string::npos);
  FUZZ_CHECK(literal.find("\xE2\x80\xA8") == std::string::npos && literal.find("\xE2\x80\xA9") == std::string::npos);
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(literal[i]);
    FUZZ_CHECK(c != '\n' && c != '\r');
    if (c == '\\') {
      ++i;  // the escaped character
      FUZZ_CHECK(i + 1 < literal.size());
      continue;
    }
    FUZZ_CHECK(c != '"');
  }
  return 0;
}
