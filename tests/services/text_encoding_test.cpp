// The two encodings between file bytes and the page's text.
#include "services/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

using ostrel::DecodeFileBytes;
using ostrel::EncodeText;
using ostrel::EncodingFromName;
using ostrel::TextEncoding;

using namespace std::string_literals;

// Checks the conversions between raw file bytes and UTF-8 text in both directions, and the lookup
// that turns an encoding name into a TextEncoding. Tables of cases feed the parameterized tests;
// decoding and encoding share one case type, where a missing output means the call must return
// false. The plain tests at the end join both directions, decoding bytes to text and encoding that
// text back, for all 256 byte values and then for ASCII runs around faults and longer characters.
// Each test builds its own strings, so their order does not matter.
struct NameCase {
  std::string name;
  std::optional<TextEncoding> encoding;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. The
// quotes make the empty name and the trailing space of "utf8 " visible.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class EncodingNameTest : public testing::TestWithParam<NameCase> {};

// Comparing optionals covers both outcomes at once: a known name must give its value, any other
// must give nullopt, with no trimming or case folding.
TEST_P(EncodingNameTest, KnowsOnlyTheExactNames) {
  EXPECT_EQ(EncodingFromName(GetParam().name), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(Names, EncodingNameTest,
                         testing::Values(NameCase{"utf8", TextEncoding::Utf8},
                                         NameCase{"binary", TextEncoding::Binary},
                                         NameCase{"UTF8", std::nullopt}, NameCase{"utf-8", std::nullopt},
                                         NameCase{"Binary", std::nullopt}, NameCase{"utf8 ", std::nullopt},
                                         NameCase{"", std::nullopt}, NameCase{"latin1", std::nullopt}),
                         [](const auto& info) { return ostrel_test::CaseName(info.param.name); });

// In DecodeTest the input is file bytes and the output text; in EncodeTest it is the other way
// round. Strings with a zero byte need the s suffix, since a plain literal would end at that byte.
struct ConversionCase {
  std::string name;
  TextEncoding encoding;
  std::string input;
  std::optional<std::string> output;  // nullopt: refused
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class DecodeTest : public testing::TestWithParam<ConversionCase> {};

// The text starts non-empty to show that a refused call clears it. An empty result and a refusal
// leave the same text, so only the return value tells them apart.
TEST_P(DecodeTest, TurnsFileBytesIntoText) {
  const ConversionCase& c = GetParam();
  std::string text = "left over";
  const bool decoded = DecodeFileBytes(c.encoding, c.input, text);
  EXPECT_EQ(decoded, c.output.has_value());
  EXPECT_EQ(text, c.output.value_or(""));
}

// The UTF-8 cases sit on the edges of what is valid: F4 8F BF BF is U+10FFFF and passes, F4 90 80
// 80 would be U+110000 and fails. The overlong forms all spell U+002F in too many bytes. In binary
// each byte becomes the character of the same number, so C3 turns into U+00C3, written C3 83.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    testing::Values(
        ConversionCase{"Utf8Empty", TextEncoding::Utf8, "", ""},
        ConversionCase{"Utf8Ascii", TextEncoding::Utf8, "abc", "abc"},
        ConversionCase{"Utf8TwoBytes", TextEncoding::Utf8, "\xC3\xA9", "\xC3\xA9"},
        ConversionCase{"Utf8FourBytes", TextEncoding::Utf8, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        ConversionCase{"Utf8Largest", TextEncoding::Utf8, "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        ConversionCase{"Utf8Nul", TextEncoding::Utf8, "a\0b"s, "a\0b"s},
        ConversionCase{"Utf8ByteOrderMarkKept", TextEncoding::Utf8, "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
        ConversionCase{"Utf8BadContinuation", TextEncoding::Utf8, "\xC3\x28", std::nullopt},
        ConversionCase{"Utf8OverlongTwo", TextEncoding::Utf8, "\xC0\xAF", std::nullopt},
        ConversionCase{"Utf8OverlongThree", TextEncoding::Utf8, "\xE0\x80\xAF", std::nullopt},
        ConversionCase{"Utf8OverlongFour", TextEncoding::Utf8, "\xF0\x80\x80\xAF", std::nullopt},
        ConversionCase{"Utf8Surrogate", TextEncoding::Utf8, "\xED\xA0\x80", std::nullopt},
        ConversionCase{"Utf8AboveLast", TextEncoding::Utf8, "\xF4\x90\x80\x80", std::nullopt},
        ConversionCase{"Utf8LeadF5", TextEncoding::Utf8, "\xF5\x80\x80\x80", std::nullopt},
        ConversionCase{"Utf8LoneContinuation", TextEncoding::Utf8, "\x80", std::nullopt},
        ConversionCase{"Utf8ByteFF", TextEncoding::Utf8, "\xFF", std::nullopt},
        ConversionCase{"Utf8TruncatedAtEnd", TextEncoding::Utf8, "ab\xE2\x82", std::nullopt},
        ConversionCase{"BinaryEmpty", TextEncoding::Binary, "", ""},
        ConversionCase{"BinaryZeroAndFF", TextEncoding::Binary, "\x00\xFF"s, "\x00\xC3\xBF"s},
        ConversionCase{"BinaryAsciiAnd80", TextEncoding::Binary, "A\x80", "A\xC2\x80"},
        ConversionCase{"BinaryNotUtf8", TextEncoding::Binary, "\xC3\x28", "\xC3\x83("}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

class EncodeTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(EncodeTest, TurnsTextIntoFileBytes) {
  const ConversionCase& c = GetParam();
  std::string bytes = "left over";
  const bool encoded = EncodeText(c.encoding, c.input, bytes);
  EXPECT_EQ(encoded, c.output.has_value());
  EXPECT_EQ(bytes, c.output.value_or(""));
}

// Binary keeps the low byte of each UTF-16 unit, so U+20AC gives AC. It also accepts a surrogate
// standing alone, which UTF-8 refuses: ED A0 BD is U+D83D and gives 3D. Malformed text is refused
// in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    testing::Values(
        ConversionCase{"Utf8Text", TextEncoding::Utf8, "h\xC3\xA9llo", "h\xC3\xA9llo"},
        ConversionCase{"Utf8Nul", TextEncoding::Utf8, "\0"s, "\0"s},
        ConversionCase{"Utf8LoneSurrogateRefused", TextEncoding::Utf8, "\xED\xA0\x80", std::nullopt},
        ConversionCase{"Utf8MalformedRefused", TextEncoding::Utf8, "\xC3\x28", std::nullopt},
        ConversionCase{"BinaryLowByteOfU0141", TextEncoding::Binary, "\xC5\x81", "\x41"},
        ConversionCase{"BinaryU00FF", TextEncoding::Binary, "\xC3\xBF", "\xFF"},
        ConversionCase{"BinaryU0000", TextEncoding::Binary, "\0"s, "\0"s},
        ConversionCase{"BinaryU20AC", TextEncoding::Binary, "\xE2\x82\xAC", "\xAC"},
        // U+1F600 is the UTF-16 pair D83D DE00.
        ConversionCase{"BinaryOutsideBmpGivesTwoBytes", TextEncoding::Binary, "\xF0\x9F\x98\x80", "\x3D\x00"s},
        ConversionCase{"BinaryLoneSurrogateUnit", TextEncoding::Binary, "\xED\xA0\xBD", "\x3D"},
        ConversionCase{"BinaryMalformedRefused", TextEncoding::Binary, "a\xC3", std::nullopt}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(BinaryRoundTripTest, EveryByteComesBackAsItself) {
  std::string bytes;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  std::string text;
  ASSERT_TRUE(DecodeFileBytes(TextEncoding::Binary, bytes, text));
  EXPECT_TRUE(ostrel::IsStrictUtf8(text));
  std::string back;
  ASSERT_TRUE(EncodeText(TextEncoding::Binary, text, back));
  EXPECT_EQ(back, bytes);
}

// Runs of plain ASCII are checked eight bytes at a time: a fault or a
// character beyond ASCII is found at every offset of such a run, and the
// text taken whole (without a copy) is the same as the text copied.
TEST(LongRunTest, EveryOffsetOfAnAsciiRunIsChecked) {
  // In order: a stray continuation byte, a wrong continuation, a surrogate, a value above U+10FFFF
  // and a sequence cut short.
  const std::string faults[] = {"\x80", "\xC3\x28", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
  for (std::size_t run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    const std::string ascii(run, 'a');
    for (const std::string& fault : faults) {
      // The tail puts the fault in the middle of the string; the two calls below leave it at the
      // very end.
      EXPECT_FALSE(ostrel::IsStrictUtf8(ascii + fault + "bcdefghijk"));
      std::string text = "left over";
      EXPECT_FALSE(DecodeFileBytes(TextEncoding::Utf8, ascii + fault, text));
      EXPECT_EQ(text, "");
      std::string bytes;
      EXPECT_FALSE(EncodeText(TextEncoding::Utf8, ascii + fault, bytes));
    }
    const std::string good = ascii + "\xC3\xA9" + ascii + "\xF0\x9F\x98\x80" + ascii;
    std::string taken;
    // A temporary copy is handed over, so good stays whole for the comparison.
    ASSERT_TRUE(DecodeFileBytes(TextEncoding::Utf8, std::string(good), taken));
    EXPECT_EQ(taken, good);
    // Binary: each byte of a run beside bytes from 0x80 up comes back as itself.
    const std::string raw = ascii + "\x80\xFF" + ascii + "\xC3" + ascii;
    std::string latin;
    ASSERT_TRUE(DecodeFileBytes(TextEncoding::Binary, raw, latin));
    std::string back;
    ASSERT_TRUE(EncodeText(TextEncoding::Binary, latin, back));
    EXPECT_EQ(back, raw);
    // Low bytes of two-byte characters (U+0141, U+07FF) after a run.
    ASSERT_TRUE(EncodeText(TextEncoding::Binary, ascii + "\xC5\x81\xDF\xBF", back));
    // U+0141 leaves 41 and U+07FF leaves FF; the upper bytes 01 and 07 are dropped.
    EXPECT_EQ(back, ascii + "\x41\xFF");
    EXPECT_FALSE(EncodeText(TextEncoding::Binary, ascii + "\xC5", back));
  }
}

}  // namespace
