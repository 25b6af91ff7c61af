// DeleteFile ("DeleteFile" without, "DeleteDir" with directories allowed)
// on real trees.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using ostrel::file_system::DeleteFile;
using namespace services_test;

// file, tree/{a, .hidden, ro/inner (read-only folder), out -> ../outside},
// outside/kept, link-to-file, link-to-tree, dangling.
void MakeItems(const TempDir& dir) {
  WriteBytes(dir / "file", "f");
  MakeDir(dir / "outside");
  // If a delete followed tree/out, this file would be gone and the final comparison would show it.
  WriteBytes(dir / "outside/kept", "k");
  MakeDir(dir / "tree");
  WriteBytes(dir / "tree/a", "a");
  // Removing a file needs write permission on its folder, not on the file, so mode 0400 must not
  // stop the delete.
  WriteBytes(dir / "tree/.hidden", "h", 0400);
  MakeDir(dir / "tree/ro");
  WriteBytes(dir / "tree/ro/inner", "i");
  // Set after "inner" is written, because an ordinary user can create nothing in a folder of mode
  // 0555.
  SetMode(dir / "tree/ro", 0555);
  MakeLink("../outside", dir / "tree/out");
  MakeLink("file", dir / "link-to-file");
  MakeLink("tree", dir / "link-to-tree");
  MakeLink("nowhere", dir / "dangling");
}

struct DeleteCase {
  std::string name;
  std::string path;  // relative to the folder; "" stays ""
  bool allowDirectory;
  BridgeError error;
  // Given without the trailing slash that path may have, since it is matched against the listing.
  std::string removed;  // the top-level name that goes; "" when nothing does
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class DeleteFileTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteFileTest, RemovesExactlyTheItem) {
  const DeleteCase& c = GetParam();
  TempDir dir;
  MakeItems(dir);
  std::set<std::string> expected = Tree(dir.path());
  if (!c.removed.empty()) {
    // The item's own entry has a space after the name and those below it a slash: "tree" takes out
    // "tree -> dir" and "tree/a -> file:a", but would spare a longer name such as "tree2".
    std::erase_if(expected, [&](const std::string& item) {
      return item.starts_with(c.removed + " ") || item.starts_with(c.removed + "/");
    });
  }
  // This can skip only the two rows that delete the tree. FileOfAFolder also names it, but is
  // refused, has an empty removed name and still runs.
  if (PermissionBitsApply() && c.removed == "tree") GTEST_SKIP() << "the read-only folder needs root to empty";

  EXPECT_EQ(DeleteFile(c.path.empty() ? "" : dir / c.path, c.allowDirectory), c.error);
  EXPECT_EQ(Tree(dir.path()), expected);
}

// The rows with an error leave removed empty, so there the listing must come through unchanged. A
// trailing slash normally makes the system follow a link, and "dangling/" would then lead nowhere;
// the expected result needs the slash to be disregarded. A path below a plain file counts as
// missing, like one that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteFileTest,
    testing::Values(DeleteCase{"FileOfAFile", "file", false, BridgeError::None, "file"},
                    DeleteCase{"FileOfAFolder", "tree", false, BridgeError::NotAFile, ""},
                    DeleteCase{"FileOfALinkToAFolder", "link-to-tree", false, BridgeError::NotAFile, ""},
                    DeleteCase{"FileOfALinkToAFile", "link-to-file", false, BridgeError::None, "link-to-file"},
                    DeleteCase{"FileOfADanglingLink", "dangling", false, BridgeError::None, "dangling"},
                    DeleteCase{"FileOfADanglingLinkWithTrailingSlash", "dangling/", false, BridgeError::None,
                               "dangling"},
                    DeleteCase{"FileOfMissing", "missing", false, BridgeError::NotFound, ""},
                    DeleteCase{"FileOfEmptyPath", "", false, BridgeError::NotFound, ""},
                    DeleteCase{"FileBelowAFile", "file/inner", false, BridgeError::NotFound, ""},
                    DeleteCase{"DirOfAFile", "file", true, BridgeError::None, "file"},
                    // Links inside are removed, never followed: "outside" stays.
                    DeleteCase{"DirOfATree", "tree", true, BridgeError::None, "tree"},
                    DeleteCase{"DirOfATreeWithTrailingSlash", "tree/", true, BridgeError::None, "tree"},
                    // The link goes, not what is in the folder it leads to.
                    DeleteCase{"DirOfALinkToAFolder", "link-to-tree", true, BridgeError::None, "link-to-tree"},
                    DeleteCase{"DirOfALinkWithTrailingSlash", "link-to-tree/", true, BridgeError::None,
                               "link-to-tree"},
                    DeleteCase{"DirOfMissing", "missing", true, BridgeError::NotFound, ""},
                    DeleteCase{"DirOfEmptyPath", "", true, BridgeError::NotFound, ""}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return info.param.name; });

}  // namespace
