// GetFileModificationTime, SetPosixPermissions and GetHomeDir on real items.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using ostrel::file_system::GetFileModificationTime;
using ostrel::file_system::GetHomeDir;
using ostrel::file_system::SetPosixPermissions;
using namespace services_test;

// Widened before the shift so that products such as 5 * kGiB are computed in 64 bits; in a 32-bit
// int 2 * 2^30 would already overflow.
constexpr std::int64_t kGiB = std::int64_t{1} << 30;

// --- Modification time -----------------------------------------------------------

struct TimeCase {
  std::string name;
  time_t seconds;
  // Counted forward from seconds even before 1970, so -1.9 is written as -2 seconds and
  // 100'000'000 nanoseconds.
  long nanoseconds;
  std::int32_t expected;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class ModificationTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(ModificationTimeTest, IsWholeSecondsTowardZeroInTheLow32Bits) {
  const TimeCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "file", "x");
  SetModificationTime(dir / "file", c.seconds, c.nanoseconds);
  // The outputs start at values the right answer does not have, so one that the call leaves
  // unwritten is noticed.
  std::int32_t time = -7;
  bool isDirectory = true;
  std::int32_t size = -7;
  ASSERT_EQ(GetFileModificationTime(dir / "file", time, isDirectory, size), BridgeError::None);
  EXPECT_EQ(time, c.expected);
  EXPECT_FALSE(isDirectory);
  EXPECT_EQ(size, 1);
}

// The fraction is dropped toward zero: 0.999999999 gives 0, and -2 + 0.1 = -1.9 gives -1, where
// the seconds field alone would say -2. Larger times keep their low 32 bits as a signed number:
// 2^31 becomes -2147483648 and 2^32 + 5 becomes 5.
INSTANTIATE_TEST_SUITE_P(
    Times, ModificationTimeTest,
    testing::Values(TimeCase{"OnePointNine", 1, 900'000'000, 1},
                    TimeCase{"JustBelowOne", 0, 999'999'999, 0},
                    TimeCase{"MinusOnePointNine", -2, 100'000'000, -1},
                    TimeCase{"MinusOne", -1, 0, -1},
                    TimeCase{"Recent", 1'700'000'000, 500'000'000, 1'700'000'000},
                    TimeCase{"PastBit31", time_t{1} << 31, 0, std::numeric_limits<std::int32_t>::min()},
                    TimeCase{"PastBit32", (time_t{1} << 32) + 5, 0, 5}),
    [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

// --- Size -------------------------------------------------------------------------

struct SizeCase {
  std::string name;
  std::int64_t bytes;
  std::int32_t expected;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class SizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, IsTheLow32BitsOfTheByteCount) {
  const SizeCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "sparse", "");
  // Growing an empty file this way leaves a hole, so gigabytes are reported without being written.
  // If the file system refuses, the test stops here, as the size below would mean nothing.
  ASSERT_EQ(::truncate((dir / "sparse").c_str(), c.bytes), 0) << "the file system takes no sparse file this big";
  std::int32_t time = 0;
  bool isDirectory = true;
  std::int32_t size = -7;
  ASSERT_EQ(GetFileModificationTime(dir / "sparse", time, isDirectory, size), BridgeError::None);
  EXPECT_EQ(size, c.expected);
}

// The low half of the 64-bit count is read as signed. 5 GiB is 2^32 + 2^30 and gives 2^30; 3 GiB
// is 3221225472, past the int32 limit, and gives 3221225472 - 4294967296 = -1073741824.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest,
                         testing::Values(SizeCase{"Empty", 0, 0}, SizeCase{"Small", 12, 12},
                                         SizeCase{"FiveGiB", 5 * kGiB, 1 << 30},
                                         SizeCase{"FourGiBAndSeven", 4 * kGiB + 7, 7},
                                         SizeCase{"ThreeGiB", 3 * kGiB, -(1 << 30)}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// --- Kinds of item --------------------------------------------------------------

struct KindCase {
  std::string name;
  std::string path;  // relative to the folder; "" stays ""
  BridgeError error;
  bool isDirectory;
  std::int32_t time;
  // -1 where the size is not checked, as for folders, whose size depends on the file system.
  std::int32_t size;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class ItemKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ItemKindTest, KindFollowsLinksTimeAndSizeAreTheItemsOwn) {
  const KindCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "file", "twelve bytes");
  // The times differ, so the answer shows whether a link or its target was read. The link's time
  // is set after the file's, yet the File row still expects 1000, so SetModificationTime has to
  // change the link itself.
  SetModificationTime(dir / "file", 1000, 0);
  MakeDir(dir / "folder");
  SetModificationTime(dir / "folder", 2000, 0);
  MakeLink("file", dir / "link-to-file");
  SetModificationTime(dir / "link-to-file", 3000, 0);
  MakeLink("folder", dir / "link-to-folder");
  SetModificationTime(dir / "link-to-folder", 4000, 0);
  MakeLink("nowhere", dir / "dangling");

  std::int32_t time = -7;
  // Starts as the opposite of the expected answer, so the call has to write it even when it fails:
  // the error rows expect false, 0 and 0.
  bool isDirectory = !c.isDirectory;
  std::int32_t size = -7;
  EXPECT_EQ(GetFileModificationTime(c.path.empty() ? "" : dir / c.path, time, isDirectory, size), c.error);
  EXPECT_EQ(isDirectory, c.isDirectory);
  EXPECT_EQ(time, c.time);
  if (c.size >= 0) {
    EXPECT_EQ(size, c.size);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemKindTest,
    testing::Values(KindCase{"File", "file", BridgeError::None, false, 1000, 12},
                    KindCase{"Folder", "folder", BridgeError::None, true, 2000, -1},
                    // A link tells the kind of what it leads to, and its own
                    // time and size (the length of "file").
                    KindCase{"LinkToFile", "link-to-file", BridgeError::None, false, 3000, 4},
                    KindCase{"LinkToFolder", "link-to-folder", BridgeError::None, true, 4000, -1},
                    KindCase{"DanglingLink", "dangling", BridgeError::NotFound, false, 0, 0},
                    KindCase{"Missing", "missing", BridgeError::NotFound, false, 0, 0},
                    KindCase{"BelowAFile", "file/inner", BridgeError::NotFound, false, 0, 0},
                    KindCase{"EmptyPath", "", BridgeError::NotFound, false, 0, 0}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// --- Permissions ------------------------------------------------------------------

struct PermissionCase {
  std::string name;
  // Signed and wider than the permission bits, so a case can pass -1 or a bit above 07777.
  std::int32_t mode;
  BridgeError error;
  mode_t after;
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class SetPosixPermissionsTest : public testing::TestWithParam<PermissionCase> {};

TEST_P(SetPosixPermissionsTest, SetsTheBitsOrRefusesTheMode) {
  const PermissionCase& c = GetParam();
  TempDir dir;
  // None of the accepted modes is 0640, so a call that answers None without changing the file
  // fails. The refused ones must leave 0640 in place.
  WriteBytes(dir / "file", "x", 0640);
  EXPECT_EQ(SetPosixPermissions(dir / "file", c.mode), c.error);
  EXPECT_EQ(ModeOf(dir / "file"), c.after);
}

// The accepted range is 0 to 07777, the nine access bits plus set-user-ID, set-group-ID and
// sticky. 010644 has one bit more; masked it would become 0644, but it is refused rather than
// trimmed.
INSTANTIATE_TEST_SUITE_P(
    Modes, SetPosixPermissionsTest,
    testing::Values(PermissionCase{"ReadWrite", 0644, BridgeError::None, 0644},
                    PermissionCase{"Executable", 0755, BridgeError::None, 0755},
                    PermissionCase{"Nothing", 0, BridgeError::None, 0},
                    PermissionCase{"SetUserId", 04755, BridgeError::None, 04755},
                    PermissionCase{"AllBits", 07777, BridgeError::None, 07777},
                    PermissionCase{"Negative", -1, BridgeError::InvalidParams, 0640},
                    PermissionCase{"AboveTheBits", 010644, BridgeError::InvalidParams, 0640}),
    [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

// The mode is a valid one, so the error comes from the path; an empty path counts as a missing
// item.
TEST(SetPosixPermissionsTest, MissingItemIsNotFound) {
  TempDir dir;
  EXPECT_EQ(SetPosixPermissions(dir / "missing", 0644), BridgeError::NotFound);
  EXPECT_EQ(SetPosixPermissions("", 0644), BridgeError::NotFound);
}

// --- Home directory ----------------------------------------------------------------

TEST(GetHomeDirTest, AnswersTheHomeDirectory) {
  // The answer follows the HOME variable. The test does not create this folder, so the call must
  // not depend on finding it.
  ScopedEnvironment home("HOME", "/srv/someone");
  // The answer must replace earlier content, not be appended to it.
  std::string homeDirectory = "left over";
  EXPECT_EQ(GetHomeDir(homeDirectory), BridgeError::None);
  EXPECT_EQ(homeDirectory, "/srv/someone");
}

}  // namespace
