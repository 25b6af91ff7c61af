// ReadDir and CreateDir on real folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using ostrel::file_system::CreateDir;
using ostrel::file_system::ReadDir;
using namespace services_test;

// A folder with a file, a hidden file, a sub-folder and a link.
void MakeListedFolder(const TempDir& dir) {
  MakeDir(dir / "listed");
  WriteBytes(dir / "listed/a.txt", "a");
  WriteBytes(dir / "listed/.hidden", "h");
  MakeDir(dir / "listed/sub");
  // The link leads nowhere but its name must still be listed, so the listing cannot depend on what
  // an entry leads to.
  MakeLink("nowhere", dir / "listed/link");
  MakeDir(dir / "empty");
  WriteBytes(dir / "file", "f");
}

struct ReadDirCase {
  std::string name;
  std::string path;  // relative to the folder; "" stays ""
  BridgeError error;
  // In byte order to match the sorted result, so ".hidden" comes first. The entries "." and ".."
  // are not expected.
  std::vector<std::string> names;  // sorted
};

void PrintTo(const ReadDirCase& c, std::ostream* out) { *out << c.name; }

class ReadDirTest : public testing::TestWithParam<ReadDirCase> {};

TEST_P(ReadDirTest, ListsTheNamesOrAnswersTheError) {
  const ReadDirCase& c = GetParam();
  TempDir dir;
  MakeListedFolder(dir);
  // The earlier content must go on failure as well: the rows with an error expect an empty list,
  // not "left over".
  std::vector<std::string> names{"left over"};
  EXPECT_EQ(ReadDir(c.path.empty() ? "" : dir / c.path, names), c.error);
  // The system gives directory entries in no set order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, c.names);
}

// An empty path is a bad parameter here, whereas CreateDir answers NotFound for it. A plain file
// in place of a folder is NotFound as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDirTest,
    testing::Values(ReadDirCase{"WithHiddenEntries", "listed", BridgeError::None, {".hidden", "a.txt", "link", "sub"}},
                    ReadDirCase{"TrailingSlash", "listed/", BridgeError::None, {".hidden", "a.txt", "link", "sub"}},
                    ReadDirCase{"EmptyFolder", "empty", BridgeError::None, {}},
                    ReadDirCase{"EmptyPath", "", BridgeError::InvalidParams, {}},
                    ReadDirCase{"Missing", "missing", BridgeError::NotFound, {}},
                    ReadDirCase{"AFile", "file", BridgeError::NotFound, {}}),
    [](const testing::TestParamInfo<ReadDirCase>& info) { return info.param.name; });

TEST(ReadDirTest, RelativePathIsTakenFromTheWorkingDirectory) {
  TempDir dir;
  MakeListedFolder(dir);
  // The working directory belongs to the whole process. Being declared after dir, this object is
  // destroyed first, before the folder it stands in.
  ScopedWorkingDirectory work(dir.path());
  std::vector<std::string> names;
  ASSERT_EQ(ReadDir("listed", names), BridgeError::None);
  EXPECT_EQ(names.size(), 4u);
}

struct CreateDirCase {
  std::string name;
  // Extra preparation inside the fresh folder; nullptr when the case needs none.
  std::function<void(const TempDir&)> setUp;
  std::string path;  // relative to the folder; "" stays ""
  BridgeError error;
  bool made;  // a new, empty folder is at the path
};

void PrintTo(const CreateDirCase& c, std::ostream* out) { *out << c.name; }

class CreateDirTest : public testing::TestWithParam<CreateDirCase> {};

TEST_P(CreateDirTest, MakesOneFolderOrLeavesEverything) {
  const CreateDirCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "file", "f");
  MakeDir(dir / "folder");
  // Calling an empty std::function would throw, so cases with nullptr are passed over.
  if (c.setUp) c.setUp(dir);
  // Taken after setUp, so that a link made there counts as part of the old state.
  const std::set<std::string> before = Tree(dir.path());
  // Fixes the mask whatever the shell has set: a folder asked for with mode 0777 gets 0777 & ~022
  // = 0755, the value checked below.
  ScopedUmask mask(022);

  EXPECT_EQ(CreateDir(c.path.empty() ? "" : dir / c.path), c.error);

  if (c.made) {
    EXPECT_TRUE(IsDirectory(dir / c.path));
    EXPECT_EQ(ModeOf(dir / c.path), 0755u);
    EXPECT_EQ(NamesIn(dir / c.path), std::set<std::string>{});
  } else {
    EXPECT_EQ(Tree(dir.path()), before);
  }
}

// One level is made, so a missing parent is NotFound instead of being created. The system's mkdir
// does not follow a link at the end of the path, which is why even a dangling one answers
// AlreadyExists.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateDirTest,
    testing::Values(CreateDirCase{"New", nullptr, "new", BridgeError::None, true},
                    CreateDirCase{"NewInsideFolder", nullptr, "folder/new", BridgeError::None, true},
                    CreateDirCase{"OnAFile", nullptr, "file", BridgeError::AlreadyExists, false},
                    CreateDirCase{"OnAFolder", nullptr, "folder", BridgeError::AlreadyExists, false},
                    CreateDirCase{"OnALinkToAFolder", [](const TempDir& d) { MakeLink("folder", d / "link"); },
                                  "link", BridgeError::AlreadyExists, false},
                    CreateDirCase{"OnADanglingLink", [](const TempDir& d) { MakeLink("nowhere", d / "link"); },
                                  "link", BridgeError::AlreadyExists, false},
                    CreateDirCase{"MissingParent", nullptr, "missing/new", BridgeError::NotFound, false},
                    CreateDirCase{"BelowAFile", nullptr, "file/new", BridgeError::NotFound, false},
                    CreateDirCase{"EmptyPath", nullptr, "", BridgeError::NotFound, false}),
    [](const testing::TestParamInfo<CreateDirCase>& info) { return info.param.name; });

}  // namespace
