// CopyFile on real files and trees.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using ostrel::file_system::CopyFile;
using namespace services_test;

// file, other, tree/{a, .hidden, sub/b, link -> a}, old-tree/{stale},
// link-to-file, dangling, pipe.
void MakeItems(const TempDir& dir) {
  // The mode and the time differ from what a freshly made file would usually get, so
  // CopyKeepsModesAndModificationTimes can tell a kept attribute from a default one.
  WriteBytes(dir / "file", "contents", 0750);
  SetModificationTime(dir / "file", 1'000'000, 0);
  WriteBytes(dir / "other", "other");
  MakeDir(dir / "tree");
  WriteBytes(dir / "tree/a", "a");
  WriteBytes(dir / "tree/.hidden", "h");
  MakeDir(dir / "tree/sub", 0700);
  WriteBytes(dir / "tree/sub/b", "b");
  // The target is relative, so the copied link leads to the copy's own "a".
  MakeLink("a", dir / "tree/link");
  MakeDir(dir / "old-tree");
  // This item shows whether a copied tree replaces the old one or is merged into it.
  WriteBytes(dir / "old-tree/stale", "s");
  MakeLink("file", dir / "link-to-file");
  MakeLink("nowhere", dir / "dangling");
  // Opening a pipe for reading normally waits for a writer, so a copy that tried it would hang
  // here.
  MakeFifo(dir / "pipe");
}

// What TreeToNew adds, written as Tree lists items: the path, then its kind with the contents or
// the link's target. The folder itself is an entry too.
const std::set<std::string> kTreeCopy{"copy -> dir",       "copy/.hidden -> file:h", "copy/a -> file:a",
                                      "copy/link -> link:a", "copy/sub -> dir",        "copy/sub/b -> file:b"};

struct CopyCase {
  std::string name;
  std::string from;  // relative to the folder; "" stays ""
  std::string to;
  BridgeError error;
  std::set<std::string> added;    // items under the destination afterwards
  std::set<std::string> removed;  // items of the original tree that are gone
};

// gtest finds this by argument lookup and shows the name; otherwise it would dump the bytes of the
// struct.
void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class CopyFileTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyFileTest, CopiesOrLeavesTheDestinationAlone) {
  const CopyCase& c = GetParam();
  TempDir dir;
  MakeItems(dir);
  // The expected listing starts from the state before the copy, so a case states just the
  // differences, and two empty sets mean that nothing may change.
  std::set<std::string> expected = Tree(dir.path());
  for (const std::string& item : c.removed) expected.erase(item);
  expected.insert(c.added.begin(), c.added.end());

  // An empty path is passed as it is, since joined to the folder it would no longer be empty.
  EXPECT_EQ(CopyFile(c.from.empty() ? "" : dir / c.from, c.to.empty() ? "" : dir / c.to), c.error);
  // The whole folder is compared, so a partial copy or a left-over temporary item fails the case
  // too.
  EXPECT_EQ(Tree(dir.path()), expected);
}

// TreeOntoTree lists "old-tree -> dir" as added though it is there before; inserting it into the
// set again changes nothing. The case names become test names, for which gtest wants letters,
// digits or underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFileTest,
    testing::Values(
        CopyCase{"FileToNew", "file", "copy", BridgeError::None, {"copy -> file:contents"}, {}},
        CopyCase{"FileOntoFile", "file", "other", BridgeError::None, {"other -> file:contents"},
                 {"other -> file:other"}},
        CopyCase{"FileOntoItself", "file", "file", BridgeError::None, {}, {}},
        // The link's file is copied, as a file.
        CopyCase{"LinkToFile", "link-to-file", "copy", BridgeError::None, {"copy -> file:contents"}, {}},
        CopyCase{"TreeToNew", "tree", "copy", BridgeError::None, kTreeCopy, {}},
        CopyCase{"TreeOntoTree", "tree", "old-tree", BridgeError::None,
                 {"old-tree -> dir", "old-tree/.hidden -> file:h", "old-tree/a -> file:a",
                  "old-tree/link -> link:a", "old-tree/sub -> dir", "old-tree/sub/b -> file:b"},
                 {"old-tree/stale -> file:s"}},
        // A copy that cannot be made is never reported as made.
        CopyCase{"MissingSource", "missing", "copy", BridgeError::NotFound, {}, {}},
        CopyCase{"DanglingSource", "dangling", "copy", BridgeError::NotFound, {}, {}},
        CopyCase{"EmptySource", "", "copy", BridgeError::NotFound, {}, {}},
        CopyCase{"PipeSource", "pipe", "copy", BridgeError::Unknown, {}, {}},
        CopyCase{"MissingFolder", "file", "missing/copy", BridgeError::NotFound, {}, {}},
        CopyCase{"EmptyDestination", "file", "", BridgeError::NotFound, {}, {}},
        // A readable destination is replaced whatever its kind.
        CopyCase{"FileOntoFolder", "file", "old-tree", BridgeError::None, {"old-tree -> file:contents"},
                 {"old-tree -> dir", "old-tree/stale -> file:s"}},
        CopyCase{"FolderOntoFile", "tree", "other", BridgeError::None,
                 {"other -> dir", "other/.hidden -> file:h", "other/a -> file:a", "other/link -> link:a",
                  "other/sub -> dir", "other/sub/b -> file:b"},
                 {"other -> file:other"}},
        // What cannot be read at the destination is left there.
        CopyCase{"OntoDanglingLink", "file", "dangling", BridgeError::FileExists, {}, {}},
        CopyCase{"TreeIntoItself", "tree", "tree/sub/copy", BridgeError::Unknown, {}, {}}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// A plain TEST may share the name, because the parameterized suite is registered as
// Cases/CopyFileTest.
TEST(CopyFileTest, CopyKeepsModesAndModificationTimes) {
  TempDir dir;
  MakeItems(dir);
  ASSERT_EQ(CopyFile(dir / "file", dir / "copy"), BridgeError::None);
  ASSERT_EQ(CopyFile(dir / "tree", dir / "tree-copy"), BridgeError::None);
  EXPECT_EQ(ModeOf(dir / "copy"), 0750u);
  EXPECT_EQ(ModeOf(dir / "tree-copy/sub"), 0700u);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "copy").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1'000'000);
}

}  // namespace
