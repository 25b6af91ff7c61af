// Permission failures. Root passes every permission check, so when the
// tests run as root each case runs in a child process as the user nobody,
// among items that root owns.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
namespace files = ostrel::file_system;
using namespace services_test;

// ro/ (read-only) with file and sub/; closed/ (no access at all) with x;
// secret (no access at all); src (readable); work/ (open to everyone);
// tree/ with a read-only folder a/ and, after it, an unreadable file b.
void MakeItems(const TempDir& dir) {
  MakeDir(dir / "ro");
  WriteBytes(dir / "ro/file", "f", 0666);
  MakeDir(dir / "ro/sub");
  SetMode(dir / "ro", 0555);
  MakeDir(dir / "closed");
  WriteBytes(dir / "closed/x", "x");
  SetMode(dir / "closed", 0);
  WriteBytes(dir / "secret", "s", 0);
  WriteBytes(dir / "src", "source");
  MakeDir(dir / "work", 0777);
  MakeDir(dir / "tree");
  MakeDir(dir / "tree/a");
  WriteBytes(dir / "tree/a/f", "f");
  SetMode(dir / "tree/a", 0555);
  WriteBytes(dir / "tree/b", "b", 0);
}

struct PermissionCase {
  std::string name;
  std::function<BridgeError(const TempDir&)> call;
  BridgeError error;
  bool needsAnotherOwner = false;  // the items must belong to someone else
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class PermissionTest : public testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionTest, AnswersTheReadOrWriteFailure) {
  const PermissionCase& c = GetParam();
  if (c.needsAnotherOwner && PermissionBitsApply()) GTEST_SKIP() << "needs root to own the items";
  TempDir dir;
  MakeItems(dir);
  const std::set<std::string> before = Tree(dir / "ro");

  const ChildResult result = RunUnprivileged([&] { return static_cast<int>(c.call(dir)); });
  if (!result.ran) GTEST_SKIP() << result.whyNot;
  EXPECT_EQ(static_cast<BridgeError>(result.value), c.error);
  EXPECT_EQ(Tree(dir / "ro"), before);
  EXPECT_EQ(TemporaryNamesIn(dir / "work"), std::set<std::string>{});
  if (c.error != BridgeError::None) {
    EXPECT_FALSE(Exists(dir / "work/copy"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionTest,
    testing::Values(
        // The harness itself: an allowed write succeeds.
        PermissionCase{"WriteIntoOpenFolder",
                       [](const TempDir& d) { return files::WriteFile(d / "work/new", "n", "utf8"); },
                       BridgeError::None},
        PermissionCase{"WriteNewFileIntoReadOnlyFolder",
                       [](const TempDir& d) { return files::WriteFile(d / "ro/new", "n", "utf8"); },
                       BridgeError::CannotWrite},
        // The file itself is writable, but the replacement is made beside it.
        PermissionCase{"WriteOverFileInReadOnlyFolder",
                       [](const TempDir& d) { return files::WriteFile(d / "ro/file", "n", "utf8"); },
                       BridgeError::CannotWrite},
        // CreateDir reports through the read variant of the mapping.
        PermissionCase{"CreateDirInReadOnlyFolder", [](const TempDir& d) { return files::CreateDir(d / "ro/new"); },
                       BridgeError::CannotRead},
        PermissionCase{"DeleteFileInReadOnlyFolder",
                       [](const TempDir& d) { return files::DeleteFile(d / "ro/file", false); },
                       BridgeError::CannotWrite},
        PermissionCase{"DeleteDirInReadOnlyFolder",
                       [](const TempDir& d) { return files::DeleteFile(d / "ro/sub", true); },
                       BridgeError::CannotWrite},
        PermissionCase{"RenameInReadOnlyFolder",
                       [](const TempDir& d) { return files::RenameFile(d / "ro/file", d / "ro/moved"); },
                       BridgeError::CannotWrite},
        PermissionCase{"RenameOutOfReadOnlyFolder",
                       [](const TempDir& d) { return files::RenameFile(d / "ro/file", d / "work/moved"); },
                       BridgeError::CannotWrite},
        PermissionCase{"CopyIntoReadOnlyFolder",
                       [](const TempDir& d) { return files::CopyFile(d / "src", d / "ro/copy"); },
                       BridgeError::CannotWrite},
        PermissionCase{"CopyOverFileInReadOnlyFolder",
                       [](const TempDir& d) { return files::CopyFile(d / "src", d / "ro/file"); },
                       BridgeError::CannotWrite},
        PermissionCase{"SetPermissionsOfAnotherUsersFile",
                       [](const TempDir& d) { return files::SetPosixPermissions(d / "ro/file", 0777); },
                       BridgeError::CannotWrite, true},
        PermissionCase{"ReadUnreadableFile",
                       [](const TempDir& d) {
                         std::string contents;
                         return files::ReadFile(d / "secret", "utf8", contents);
                       },
                       BridgeError::CannotRead},
        PermissionCase{"ReadDirOfClosedFolder",
                       [](const TempDir& d) {
                         std::vector<std::string> names;
                         return files::ReadDir(d / "closed", names);
                       },
                       BridgeError::CannotRead},
        PermissionCase{"ModificationTimeInClosedFolder",
                       [](const TempDir& d) {
                         std::int32_t time = 0;
                         std::int32_t size = 0;
                         bool isDirectory = false;
                         return files::GetFileModificationTime(d / "closed/x", time, isDirectory, size);
                       },
                       BridgeError::CannotRead},
        PermissionCase{"CopyUnreadableFile",
                       [](const TempDir& d) { return files::CopyFile(d / "secret", d / "work/copy"); },
                       BridgeError::CannotRead},
        // The half-made copy, read-only folder and all, is taken away again.
        PermissionCase{"CopyTreeWithUnreadableFile",
                       [](const TempDir& d) { return files::CopyFile(d / "tree", d / "work/copy"); },
                       BridgeError::CannotRead}),
    [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

}  // namespace
