// ReadFile on real files: encodings, and what is not a readable file.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using namespace services_test;
using namespace std::string_literals;

struct ReadCase {
  std::string name;
  std::function<void(const TempDir&)> setUp;  // makes what "item" is
  std::string path;                           // relative to the folder; "" stays ""
  std::string encoding;
  BridgeError error;
  std::string contents;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

std::function<void(const TempDir&)> FileHolding(const std::string& bytes) {
  return [bytes](const TempDir& dir) { WriteBytes(dir / "item", bytes); };
}

class ReadFileTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadFileTest, AnswersTheContentsOrTheError) {
  const ReadCase& c = GetParam();
  TempDir dir;
  if (c.setUp) c.setUp(dir);
  std::string contents = "left over";
  EXPECT_EQ(ostrel::file_system::ReadFile(c.path.empty() ? "" : dir / c.path, c.encoding, contents), c.error);
  EXPECT_EQ(contents, c.contents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFileTest,
    testing::Values(
        ReadCase{"Utf8Text", FileHolding("h\xC3\xA9llo"), "item", "utf8", BridgeError::None, "h\xC3\xA9llo"},
        ReadCase{"Utf8Empty", FileHolding(""), "item", "utf8", BridgeError::None, ""},
        ReadCase{"Utf8Malformed", FileHolding("\xC3\x28"), "item", "utf8", BridgeError::UnsupportedEncoding, ""},
        ReadCase{"BinaryZeroAndFF", FileHolding("\x00\xFF"s), "item", "binary", BridgeError::None, "\x00\xC3\xBF"s},
        ReadCase{"BinaryEmpty", FileHolding(""), "item", "binary", BridgeError::None, ""},
        ReadCase{"BinaryOfMalformedUtf8", FileHolding("\xC3\x28"), "item", "binary", BridgeError::None,
                 "\xC3\x83("},
        // The encoding is checked before the file is opened.
        ReadCase{"UpperCaseNameOfMissingFile", nullptr, "item", "UTF8", BridgeError::UnsupportedEncoding, ""},
        ReadCase{"HyphenatedName", FileHolding("abc"), "item", "utf-8", BridgeError::UnsupportedEncoding, ""},
        ReadCase{"EmptyEncodingName", FileHolding("abc"), "item", "", BridgeError::UnsupportedEncoding, ""},
        ReadCase{"Missing", nullptr, "item", "utf8", BridgeError::NotFound, ""},
        ReadCase{"EmptyPath", nullptr, "", "utf8", BridgeError::NotFound, ""},
        ReadCase{"BelowAFile", FileHolding("abc"), "item/inner", "utf8", BridgeError::NotFound, ""},
        ReadCase{"Folder", [](const TempDir& dir) { MakeDir(dir / "item"); }, "item", "utf8",
                 BridgeError::Unknown, ""},
        // A pipe without a writer would block the reader for ever.
        ReadCase{"Pipe", [](const TempDir& dir) { MakeFifo(dir / "item"); }, "item", "binary",
                 BridgeError::Unknown, ""},
        ReadCase{"ThroughALink",
                 [](const TempDir& dir) {
                   WriteBytes(dir / "target", "linked");
                   MakeLink("target", dir / "item");
                 },
                 "item", "utf8", BridgeError::None, "linked"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// The raw bytes behind "binary" text, with ReadFile's errors.
TEST(ReadFileBytesTest, AnswersTheBytesAsTheyAreOrReadFilesError) {
  TempDir dir;
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  WriteBytes(dir / "item", every);
  MakeDir(dir / "folder");
  std::string bytes = "left over";
  EXPECT_EQ(ostrel::file_system::ReadFileBytes(dir / "item", bytes), BridgeError::None);
  EXPECT_EQ(bytes, every);
  for (const char* name : {"missing", "folder", "item/inner"}) {
    std::string expected = "left over", got = "left over";
    EXPECT_EQ(ostrel::file_system::ReadFileBytes(dir / name, got),
              ostrel::file_system::ReadFile(dir / name, "binary", expected))
        << name;
    EXPECT_EQ(got, "") << name;
  }
}

}  // namespace
