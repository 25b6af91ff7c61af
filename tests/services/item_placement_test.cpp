// Putting a finished item in place: swapping, and renaming without
// replacing.
#include "services/item_placement.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "services/file_io.h"
#include "test_support.h"

namespace {

using ostrel::PlatformError;
using ostrel::UniqueFd;
using namespace services_test;

using SwapFunction = std::function<PlatformError(int, const std::string&, const std::string&, std::string&)>;

// Exercises two ways of swapping a finished item over an existing one, and a rename that refuses
// to replace. The swap rows run each mix of file and folder through SwapIn and through
// SwapInWithoutExchange, in a temporary folder addressed by an open descriptor. The swap reports
// in replacedNowAt where the old item went, and the test holds the folder's real contents against
// that report. The rename rows compare the whole tree before and after a refused move.
struct SwapCase {
  std::string name;
  bool replacementIsFolder;
  bool replacedIsFolder;
  bool exchange;  // SwapIn, or the way without an atomic exchange
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.name; }

// A folder gets a single file named "inside" that holds the contents, so one string marks an item
// as new or old whichever kind it is. ContentsOf reads it back by the same rule.
void MakeItem(const std::string& path, bool folder, const std::string& contents) {
  if (folder) {
    MakeDir(path);
    WriteBytes(path + "/inside", contents);
  } else {
    WriteBytes(path, contents);
  }
}

// The flag states the kind the caller expects. Asking for a folder where a file stands looks for
// "inside" beneath that file and gives "<missing>", so the comparison checks the kind along with
// the contents.
std::string ContentsOf(const std::string& path, bool folder) {
  return ReadBytes(folder ? path + "/inside" : path).value_or("<missing>");
}

class SwapInTest : public testing::TestWithParam<SwapCase> {};

TEST_P(SwapInTest, PutsTheReplacementInPlaceAndTellsWhereTheOldItemIs) {
  const SwapCase& c = GetParam();
  TempDir dir;
  MakeItem(dir / "new.tmp", c.replacementIsFolder, "new");
  MakeItem(dir / "target", c.replacedIsFolder, "old");
  UniqueFd folder;
  ASSERT_FALSE(ostrel::OpenFolder(dir.path(), folder).Failed());

  // Starts non-empty so that a swap which never writes the out parameter is noticed: "left over"
  // would be looked up in the folder and read as "<missing>".
  std::string replacedNowAt = "left over";
  const PlatformError error = c.exchange ? ostrel::SwapIn(folder.Get(), "new.tmp", "target", replacedNowAt)
                                         : ostrel::SwapInWithoutExchange(folder.Get(), "new.tmp", "target",
                                                                         replacedNowAt);
  ASSERT_FALSE(error.Failed()) << error.code;
  EXPECT_EQ(ContentsOf(dir / "target", c.replacementIsFolder), "new");
  std::set<std::string> expectedNames{"target"};
  // Both outcomes are accepted: the old item still exists under the reported name, or the name is
  // empty and nothing is left of it.
  if (!replacedNowAt.empty()) {
    EXPECT_EQ(ContentsOf(dir / replacedNowAt, c.replacedIsFolder), "old");
    expectedNames.insert(replacedNowAt);
  }
  // Comparing the exact set catches stray names. If replacedNowAt is "new.tmp", the folder must
  // hold "target" and "new.tmp"; if it is empty, "target" alone.
  EXPECT_EQ(NamesIn(dir.path()), expectedNames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwapInTest,
    testing::Values(SwapCase{"FileOverFile", false, false, true}, SwapCase{"FolderOverFolder", true, true, true},
                    SwapCase{"FileOverFolder", false, true, true}, SwapCase{"FolderOverFile", true, false, true},
                    SwapCase{"FileOverFileWithoutExchange", false, false, false},
                    SwapCase{"FolderOverFolderWithoutExchange", true, true, false},
                    SwapCase{"FileOverFolderWithoutExchange", false, true, false},
                    SwapCase{"FolderOverFileWithoutExchange", true, false, false}),
    [](const testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

TEST(SwapInTest, MissingReplacementLeavesTheItem) {
  TempDir dir;
  WriteBytes(dir / "target", "old");
  UniqueFd folder;
  ASSERT_FALSE(ostrel::OpenFolder(dir.path(), folder).Failed());
  std::string replacedNowAt;
  // Both ways can share one folder because the first failure has to leave "target" as it was.
  for (const bool exchange : {true, false}) {
    const PlatformError error = exchange ? ostrel::SwapIn(folder.Get(), "missing", "target", replacedNowAt)
                                         : ostrel::SwapInWithoutExchange(folder.Get(), "missing", "target",
                                                                         replacedNowAt);
    EXPECT_TRUE(error.IsPosix(ENOENT)) << error.code;
    EXPECT_EQ(replacedNowAt, "");
    EXPECT_EQ(ReadBytes(dir / "target"), "old");
  }
}

struct PlaceCase {
  std::string name;
  std::function<void(const TempDir&)> setUp;
  int errnoValue;  // 0: moved
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class RenameWithoutReplacingTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(RenameWithoutReplacingTest, NeverReplaces) {
  const PlaceCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "from", "moving");
  // The "Free" row passes nullptr, which makes an empty std::function, and calling that would
  // throw.
  if (c.setUp) c.setUp(dir);
  // Taken after setUp, so the snapshot includes whatever already stands at "to".
  const std::set<std::string> before = Tree(dir.path());
  const PlatformError error = ostrel::RenameWithoutReplacing(AT_FDCWD, dir / "from", AT_FDCWD, dir / "to");
  // For the row that moves, errnoValue is 0 and Posix(0) stands for success, so one comparison
  // serves both outcomes.
  EXPECT_EQ(error, PlatformError::Posix(c.errnoValue));
  if (c.errnoValue == 0) {
    EXPECT_EQ(ReadBytes(dir / "to"), "moving");
    EXPECT_FALSE(Exists(dir / "from"));
  } else {
    EXPECT_EQ(Tree(dir.path()), before);
  }
}

// A plain rename would replace the dangling link, and an existence check that follows links would
// miss it. A plain rename of a file onto a folder fails with EISDIR, so EEXIST there also pins
// down which error is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameWithoutReplacingTest,
    testing::Values(PlaceCase{"Free", nullptr, 0},
                    PlaceCase{"OntoAFile", [](const TempDir& d) { WriteBytes(d / "to", "kept"); }, EEXIST},
                    PlaceCase{"OntoAnEmptyFolder", [](const TempDir& d) { MakeDir(d / "to"); }, EEXIST},
                    PlaceCase{"OntoADanglingLink", [](const TempDir& d) { MakeLink("nowhere", d / "to"); }, EEXIST}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

}  // namespace
