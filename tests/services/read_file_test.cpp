// ReadFile on real files: encodings, and what is not a readable file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/value_limits.h"
#include "services/file_io.h"
#include "services/file_system.h"
#include "tests/support/memory_limit.h"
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

// A sparse file of `size` bytes (holes read as zeros), made in no time.
void MakeSparseFile(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::ftruncate(fd, size), 0) << path;
  ::close(fd);
}

// A file too large to hand over is refused before a byte is read: a sparse
// terabyte would otherwise take the process's memory (or minutes of zeros).
// Unknown is what the file system's own "file too large" maps to.
TEST(ReadFileTest, FilesBeyondTheLargestPayloadAreRefusedBeforeTheyAreRead) {
  TempDir dir;
  const std::pair<const char*, off_t> files[] = {
      {"terabyte", off_t{1} << 40},
      {"one byte too many", static_cast<off_t>(ostrel::value_limits::kMaxFileBytes) + 1},
  };
  for (const auto& [name, size] : files) {
    MakeSparseFile(dir / name, size);
    for (const char* encoding : {"utf8", "binary"}) {
      std::string contents = "left over";
      EXPECT_EQ(ostrel::file_system::ReadFile(dir / name, encoding, contents), BridgeError::Unknown)
          << name << " " << encoding;
      EXPECT_EQ(contents, "") << name << " " << encoding;
    }
    std::string bytes = "left over";
    EXPECT_EQ(ostrel::file_system::ReadFileBytes(dir / name, bytes), BridgeError::Unknown) << name;
    EXPECT_EQ(bytes, "") << name;
    // Refused for its size, not for memory that ran out reading it.
    EXPECT_EQ(ostrel::ReadRegularFile(dir / name, bytes, ostrel::value_limits::kMaxFileBytes),
              ostrel::PlatformError::Posix(EFBIG))
        << name;
  }
}

// A file that gives more than its size said (as the system's own files do,
// whose size reads 0) is refused once it passes the limit.
TEST(ReadFileTest, AFileThatGivesMoreThanTheLimitIsRefused) {
  std::string bytes;
  ASSERT_EQ(ostrel::ReadRegularFile("/proc/self/status", bytes, 1 << 20), ostrel::PlatformError::Success());
  ASSERT_GT(bytes.size(), 16u);
  EXPECT_EQ(ostrel::ReadRegularFile("/proc/self/status", bytes, 16), ostrel::PlatformError::Posix(EFBIG));
  EXPECT_EQ(bytes, "");
}

// Memory that cannot be had for a file's bytes, or for "binary" text twice
// their size, is a failure like any other, never the end of the process.
TEST(ReadFileTest, AReadThatFindsNoMemoryIsAnswered) {
  if (!ostrel_test::CanLimitMemory()) GTEST_SKIP() << "the sanitizers reserve more address space than any limit";
  TempDir dir;
  MakeSparseFile(dir / "large", 192 << 20);
  WriteBytes(dir / "high", std::string(48 << 20, '\xFF'));
  EXPECT_TRUE(ostrel_test::RunsWithLittleMemory(64 << 20, [&dir] {
    std::string bytes;
    return ostrel::ReadRegularFile(dir / "large", bytes, ostrel::value_limits::kMaxFileBytes) ==
           ostrel::PlatformError::Posix(ENOMEM);
  }));
  EXPECT_TRUE(ostrel_test::RunsWithLittleMemory(100 << 20, [&dir] {
    std::string contents = "left over";
    return ostrel::file_system::ReadFile(dir / "high", "binary", contents) == BridgeError::Unknown &&
           contents.empty();
  }));
}

// A file of the largest size is read whole, as text and as the bytes behind
// "binary" text (each crosses to the page as exactly its bytes).
TEST(ReadFileTest, AFileOfTheLargestPayloadIsReadWhole) {
  TempDir dir;
  const std::size_t size = ostrel::value_limits::kMaxFileBytes;
  MakeSparseFile(dir / "largest", static_cast<off_t>(size));
  {
    std::string contents;
    EXPECT_EQ(ostrel::file_system::ReadFile(dir / "largest", "utf8", contents), BridgeError::None);
    EXPECT_EQ(contents.size(), size);
  }
  std::string bytes;
  EXPECT_EQ(ostrel::file_system::ReadFileBytes(dir / "largest", bytes), BridgeError::None);
  EXPECT_EQ(bytes.size(), size);
  EXPECT_EQ(bytes.find_first_not_of('\0'), std::string::npos);
}

}  // namespace
