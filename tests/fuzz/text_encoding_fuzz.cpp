// The text encodings on any bytes: what decodes as UTF-8 is strict UTF-8 and
// comes back unchanged; binary decoding gives valid UTF-8 that encodes back
// to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "services/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  EncodingFromName(bytes);
  std::string text;
  if (DecodeFileBytes(TextEncoding::Utf8, bytes, text)) {
    FUZZ_CHECK(IsStrictUtf8(bytes) && text == bytes);
    std::string again;
    FUZZ_CHECK(EncodeText(TextEncoding::Utf8, text, again) && again == bytes);
  } else {
    FUZZ_CHECK(!IsStrictUtf8(bytes));
  }
  std::string taken;
  FUZZ_CHECK(DecodeFileBytes(TextEncoding::Utf8, std::string(bytes), taken) == IsStrictUtf8(bytes) && taken == text);
  std::string latin;
  FUZZ_CHECK(DecodeFileBytes(TextEncoding::Binary, bytes, latin));
  FUZZ_CHECK(IsStrictUtf8(latin));
  std::string back;
  FUZZ_CHECK(EncodeText(TextEncoding::Binary, latin, back) && back == bytes);
  std::string any;
  EncodeText(TextEncoding::Binary, std::string(bytes), any);
  return 0;
}
