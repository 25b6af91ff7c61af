// The translation of failures into the page's error values.
#include "services/file_error_mapping.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using ostrel::BridgeError;
using ostrel::FileErrorMapping;
using ostrel::FileErrorVariant;
using ostrel::PlatformError;

// Runs a table of platform failures through FileErrorMapping twice, once per variant, and compares
// each result with the page value its row expects. A row carries one PlatformError, built either
// as an errno or as a file code, because the same number means different things in the two
// numberings. Where a row's read and write values differ, the variant decides the outcome. A
// separate sweep then feeds a range of numbers in both numberings through the mapping and rejects
// any value outside a fixed set.
struct MappingCase {
  std::string name;
  PlatformError error;
  BridgeError read;
  BridgeError write;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MappingCase. A failing row is then printed by its name instead of as raw bytes.
void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.name; }

// Posix and Code keep the two numberings apart in the table: Posix(ENOENT) expects NotFound, while
// Code(2), the same number on Linux, expects Unknown.
PlatformError Posix(int value) { return PlatformError::Posix(value); }
PlatformError Code(int value) { return PlatformError::FileCode(value); }

class FileErrorMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(FileErrorMappingTest, GivesTheValueForEachVariant) {
  const MappingCase& c = GetParam();
  EXPECT_EQ(FileErrorMapping(c.error, FileErrorVariant::Read), c.read);
  EXPECT_EQ(FileErrorMapping(c.error, FileErrorVariant::Write), c.write);
}

// The lambda at the end turns each row's name into the last part of the test name, so names must
// be unique and hold only letters and digits. EPERM and EACCES follow the variant; EROFS gives
// CannotWrite even for a read.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrorMappingTest,
    testing::Values(
        MappingCase{"NoFailure", PlatformError::Success(), BridgeError::None, BridgeError::None},
        MappingCase{"ErrnoZeroIsNoFailure", Posix(0), BridgeError::None, BridgeError::None},
        // The POSIX table, where the variant matters.
        MappingCase{"EPERM", Posix(EPERM), BridgeError::CannotRead, BridgeError::CannotWrite},
        MappingCase{"ENOENT", Posix(ENOENT), BridgeError::NotFound, BridgeError::NotFound},
        MappingCase{"EACCES", Posix(EACCES), BridgeError::CannotRead, BridgeError::CannotWrite},
        MappingCase{"ENOSPC", Posix(ENOSPC), BridgeError::OutOfSpace, BridgeError::OutOfSpace},
        MappingCase{"EROFS", Posix(EROFS), BridgeError::CannotWrite, BridgeError::CannotWrite},
        // Linux errno values translated to the file code that means the same.
        MappingCase{"EDQUOT", Posix(EDQUOT), BridgeError::OutOfSpace, BridgeError::OutOfSpace},
        MappingCase{"EEXIST", Posix(EEXIST), BridgeError::FileExists, BridgeError::FileExists},
        MappingCase{"ENOTEMPTY", Posix(ENOTEMPTY), BridgeError::FileExists, BridgeError::FileExists},
        MappingCase{"ENOTDIR", Posix(ENOTDIR), BridgeError::NotFound, BridgeError::NotFound},
        // errno 4 is an interruption, not file code 4 (no such file).
        MappingCase{"EINTR", Posix(EINTR), BridgeError::Unknown, BridgeError::Unknown},
        MappingCase{"EISDIR", Posix(EISDIR), BridgeError::Unknown, BridgeError::Unknown},
        MappingCase{"EIO", Posix(EIO), BridgeError::Unknown, BridgeError::Unknown},
        MappingCase{"EXDEV", Posix(EXDEV), BridgeError::Unknown, BridgeError::Unknown},
        // The file-code table, the same for both variants.
        MappingCase{"NoSuchFile", Code(4), BridgeError::NotFound, BridgeError::NotFound},
        MappingCase{"ReadNoPermission", Code(257), BridgeError::CannotRead, BridgeError::CannotRead},
        MappingCase{"ReadNoSuchFile", Code(260), BridgeError::NotFound, BridgeError::NotFound},
        MappingCase{"InapplicableEncoding", Code(261), BridgeError::UnsupportedEncoding,
                    BridgeError::UnsupportedEncoding},
        MappingCase{"WriteNoPermission", Code(513), BridgeError::CannotWrite, BridgeError::CannotWrite},
        MappingCase{"WriteFileExists", Code(516), BridgeError::FileExists, BridgeError::FileExists},
        MappingCase{"WriteOutOfSpace", Code(640), BridgeError::OutOfSpace, BridgeError::OutOfSpace},
        MappingCase{"ReadUnknownCode", Code(256), BridgeError::Unknown, BridgeError::Unknown},
        // A file code is not looked up in the POSIX table.
        MappingCase{"FileCodeTwo", Code(2), BridgeError::Unknown, BridgeError::Unknown},
        MappingCase{"FileCodeThirteen", Code(13), BridgeError::Unknown, BridgeError::Unknown}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

// Only the values that file operations may answer ever come out.
TEST(FileErrorMappingRangeTest, NeverGivesAValueThatNoFileOperationAnswers) {
  // None falls into the default branch, so a failure number that came out as "no failure" would
  // fail the sweep too.
  const auto allowed = [](BridgeError value) {
    switch (value) {
      case BridgeError::Unknown:
      case BridgeError::NotFound:
      case BridgeError::CannotRead:
      case BridgeError::UnsupportedEncoding:
      case BridgeError::CannotWrite:
      case BridgeError::OutOfSpace:
      case BridgeError::FileExists:
        return true;
      default:
        return false;
    }
  };
  for (const FileErrorVariant variant : {FileErrorVariant::Read, FileErrorVariant::Write}) {
    // Starts at 1 because Posix(0) is no failure and gives None, which the lambda rejects. The
    // range reaches past 640, the largest code in the table, and numbers with no table row must
    // still land in the permitted set.
    for (int value = 1; value < 1024; ++value) {
      EXPECT_TRUE(allowed(FileErrorMapping(Posix(value), variant))) << "errno " << value;
      EXPECT_TRUE(allowed(FileErrorMapping(Code(value), variant))) << "file code " << value;
    }
  }
}

}  // namespace
