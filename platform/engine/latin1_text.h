// Bytes read as Latin-1 text: byte b is the character U+00bb, written as
// UTF-8 (bytes below 0x80 stay, the others take two bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel {

// The length of the run of ASCII bytes at `at`, read eight at a time.
std::size_t AsciiRun(std::string_view bytes, std::size_t at);

// Replaces `text` with the UTF-8 form of `bytes` read as Latin-1.
void Latin1ToUtf8(std::string_view bytes, std::string& text);

}  // namespace ostrel
