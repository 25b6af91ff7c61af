#include "services/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/latin1_text.h"

namespace ostrel {
namespace {

// Decodes one UTF-8 sequence at `at`. Returns its length and sets
// `codePoint`, or returns 0 when no well-formed sequence starts there.
// With `allowSurrogates`, the three-byte forms of U+D800..U+DFFF pass.
std::size_t DecodeOne(std::string_view bytes, std::size_t at, bool allowSurrogates,
                      std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length;
  std::uint32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
    codePoint = lead & 0x07;
  } else {
    return 0;  // a continuation byte, C0, C1 or F5..FF
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF && !allowSurrogates) return 0;
  return length;
}

// Each UTF-16 code unit of the text, cut to its low byte. Every character
// takes at least as many bytes in UTF-8 as it gives here, so the result is
// written into a buffer of the text's size and cut to length.
bool TextToLowBytes(std::string_view text, std::string& bytes) {
  bytes.resize(text.size());
  char* out = bytes.data();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t ascii = AsciiRun(text, at);
    if (ascii != 0) {
      std::memcpy(out, text.data() + at, ascii);
      out += ascii;
      at += ascii;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() &&
        (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
      // U+0080..U+07FF: its low byte, without the general decoder.
      *out++ = static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F));
      at += 2;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = DecodeOne(text, at, /*allowSurrogates=*/true, codePoint);
    if (length == 0) return false;
    if (codePoint < 0x10000) {
      *out++ = static_cast<char>(codePoint & 0xFF);
    } else {
      const std::uint32_t offset = codePoint - 0x10000;
      *out++ = static_cast<char>((0xD800 + (offset >> 10)) & 0xFF);
      *out++ = static_cast<char>((0xDC00 + (offset & 0x3FF)) & 0xFF);
    }
    at += length;
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return true;
}

}  // namespace

std::optional<TextEncoding> EncodingFromName(std::string_view name) {
  if (name == kUtf8EncodingName) return TextEncoding::Utf8;
  if (name == kBinaryEncodingName) return TextEncoding::Binary;
  return std::nullopt;
}

bool IsStrictUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (const std::size_t ascii = AsciiRun(bytes, at); ascii != 0) {
      at += ascii;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = DecodeOne(bytes, at, /*allowSurrogates=*/false, codePoint);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool DecodeFileBytes(TextEncoding encoding, std::string_view bytes, std::string& text) {
  text.clear();
  switch (encoding) {
    case TextEncoding::Utf8:
      if (!IsStrictUtf8(bytes)) return false;
      text.assign(bytes);
      return true;
    case TextEncoding::Binary:
      Latin1ToUtf8(bytes, text);
      return true;
  }
  return false;
}

bool DecodeFileBytes(TextEncoding encoding, std::string&& bytes, std::string& text) {
  if (encoding != TextEncoding::Utf8) return DecodeFileBytes(encoding, std::string_view(bytes), text);
  text.clear();
  if (!IsStrictUtf8(bytes)) return false;
  text = std::move(bytes);
  return true;
}

bool EncodeText(TextEncoding encoding, std::string_view text, std::string& bytes) {
  bytes.clear();
  bool encoded = false;
  switch (encoding) {
    case TextEncoding::Utf8:
      encoded = IsStrictUtf8(text);
      if (encoded) bytes.assign(text);
      break;
    case TextEncoding::Binary:
      encoded = TextToLowBytes(text, bytes);
      break;
  }
  if (!encoded) bytes.clear();
  return encoded;
}

}  // namespace ostrel
