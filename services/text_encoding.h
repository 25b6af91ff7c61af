// How the page's text relates to the bytes of a file.
//
// Text is held in memory as UTF-8 (the page's UTF-16 strings are converted
// where they cross into native code). Two encodings are known, by their exact
// names:
//   "utf8"    the file holds UTF-8; reading validates the bytes strictly and
//             hands them over unchanged, writing writes the text's bytes.
//   "binary"  one character per byte: reading turns byte b into U+00bb;
//             writing keeps the low 8 bits of each UTF-16 code unit of the
//             text, so a character outside the BMP gives two bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

enum class TextEncoding { Utf8, Binary };

inline constexpr std::string_view kUtf8EncodingName = "utf8";
inline constexpr std::string_view kBinaryEncodingName = "binary";

// Compared byte for byte: "UTF8" and "utf-8" are not known.
std::optional<TextEncoding> EncodingFromName(std::string_view name);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no truncated sequence.
bool IsStrictUtf8(std::string_view bytes);

// File bytes to text. False, with `text` empty, when the bytes are not valid
// in the encoding.
bool DecodeFileBytes(TextEncoding encoding, std::string_view bytes, std::string& text);
// The same, taking the bytes: valid UTF-8 becomes the text without a copy.
bool DecodeFileBytes(TextEncoding encoding, std::string&& bytes, std::string& text);

// Text to file bytes. False, with `bytes` empty, when the text is not UTF-8
// that the encoding can take: "utf8" takes only well-formed text; "binary"
// also takes encoded lone surrogates, which stand for single UTF-16 units.
bool EncodeText(TextEncoding encoding, std::string_view text, std::string& bytes);

}  // namespace ostrel
