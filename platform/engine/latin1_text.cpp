/*
 * Converts in two passes: the first sizes the output exactly, the second copies ASCII runs whole
 * and splits other bytes in two.
 */
#include "latin1_text.h"

#include <cstdint>
#include <cstring>

namespace ostrel {

// at must not exceed bytes.size(), or the unsigned subtraction wraps.
std::size_t AsciiRun(std::string_view bytes, std::size_t at) {
  const std::size_t start = at;
  while (bytes.size() - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    // One set top bit stops the word loop; the byte loop then finds the exact end.
    if ((word & 0x8080808080808080ULL) != 0) break;
    at += 8;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at - start;
}

void Latin1ToUtf8(std::string_view bytes, std::string& text) {
  std::size_t high = 0;
  for (const char byte : bytes) high += static_cast<unsigned char>(byte) >> 7;
  text.resize(bytes.size() + high);
  char* out = text.data();
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t ascii = AsciiRun(bytes, at);
    if (ascii != 0) {
      std::memcpy(out, bytes.data() + at, ascii);
      out += ascii;
      at += ascii;
      continue;
    }
    // For example, 0xE9 becomes 0xC3 0xA9.
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    *out++ = static_cast<char>(0xC0 | (byte >> 6));
    *out++ = static_cast<char>(0x80 | (byte & 0x3F));
  }
}

}  // namespace ostrel
