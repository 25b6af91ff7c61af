/*
 * Builds the escaped text in one pass over the bytes; those from 0x80 up, such as in UTF-8 names,
 * are copied unchanged.
 */
#include "printable.h"

namespace cleanup {

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte such as 0xc3 is negative and would pass the test for control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (byte < 0x20 || byte == 0x7f) out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xf];
    else out += c;
  }
  return out;
}

}  // namespace cleanup
