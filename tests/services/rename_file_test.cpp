// RenameFile within one volume (moves across volumes: volume_test.cpp).
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using ostrel::file_system::RenameFile;
using namespace services_test;

// The folder has content so that a move must carry it along, and the two links, one leading
// somewhere and one not, show whether RenameFile acts on a link or on its target.
void MakeItems(const TempDir& dir) {
  WriteBytes(dir / "file", "f");
  WriteBytes(dir / "other", "o");
  MakeDir(dir / "folder");
  WriteBytes(dir / "folder/inside", "i");
  MakeLink("folder", dir / "link");
  MakeLink("nowhere", dir / "dangling");
}

struct RenameCase {
  std::string name;
  std::string from;  // relative to the folder; "" stays ""
  std::string to;
  BridgeError error;
  // Because empty stands for the tree as it was, a case cannot expect a folder with nothing left
  // in it.
  std::set<std::string> after;  // the tree afterwards; empty: as before
};

void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.name; }

const std::set<std::string> kUnchanged{};

class RenameFileTest : public testing::TestWithParam<RenameCase> {};

TEST_P(RenameFileTest, MovesOrLeavesBothAlone) {
  const RenameCase& c = GetParam();
  TempDir dir;
  MakeItems(dir);
  const std::set<std::string> before = Tree(dir.path());
  // An empty path is passed on as it is, not joined to the folder, so RenameFile itself meets the
  // empty string.
  EXPECT_EQ(RenameFile(c.from.empty() ? "" : dir / c.from, c.to.empty() ? "" : dir / c.to), c.error);
  // The whole tree is compared after refusals too. Entries carry file contents, so "file" wrongly
  // moved onto "other" would show as "other -> file:f" in place of "other -> file:o".
  EXPECT_EQ(Tree(dir.path()), c.after.empty() ? before : c.after);
}

// After a successful move the set differs just in the moved names: "folder" to "moved" also turns
// "folder/inside" into "moved/inside". The link keeps the text "folder" although that name is
// gone, since Tree records where a link points without following it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameFileTest,
    testing::Values(
        RenameCase{"File", "file", "renamed", BridgeError::None,
                   {"renamed -> file:f", "other -> file:o", "folder -> dir", "folder/inside -> file:i",
                    "link -> link:folder", "dangling -> link:nowhere"}},
        RenameCase{"FolderIntoFolder", "folder", "moved", BridgeError::None,
                   {"file -> file:f", "other -> file:o", "moved -> dir", "moved/inside -> file:i",
                    "link -> link:folder", "dangling -> link:nowhere"}},
        // The link itself moves, not the folder it leads to.
        RenameCase{"LinkWithTrailingSlash", "link/", "moved", BridgeError::None,
                   {"file -> file:f", "other -> file:o", "folder -> dir", "folder/inside -> file:i",
                    "moved -> link:folder", "dangling -> link:nowhere"}},
        RenameCase{"OntoAFile", "file", "other", BridgeError::FileExists, kUnchanged},
        RenameCase{"OntoAFolder", "file", "folder", BridgeError::FileExists, kUnchanged},
        RenameCase{"OntoItself", "file", "file", BridgeError::FileExists, kUnchanged},
        RenameCase{"OntoADanglingLink", "file", "dangling", BridgeError::FileExists, kUnchanged},
        RenameCase{"MissingSource", "missing", "new", BridgeError::NotFound, kUnchanged},
        // What is at the new path is looked at first.
        RenameCase{"MissingSourceOntoAFile", "missing", "other", BridgeError::FileExists, kUnchanged},
        RenameCase{"MissingSourceOntoADanglingLink", "missing", "dangling", BridgeError::FileExists, kUnchanged},
        RenameCase{"MissingFolder", "file", "missing/new", BridgeError::NotFound, kUnchanged},
        RenameCase{"FolderIntoItself", "folder", "folder/sub", BridgeError::Unknown, kUnchanged},
        RenameCase{"EmptyOldPath", "", "new", BridgeError::NotFound, kUnchanged},
        RenameCase{"EmptyNewPath", "file", "", BridgeError::NotFound, kUnchanged}),
    [](const testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

}  // namespace
