// The guard that keeps the root folder from being removed, and the removal
// of half-made copies. Nothing here removes anything outside its own
// temporary folder: the guard is only asked.
#include "services/tree_removal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/file_io.h"
#include "tests/support/case_name.h"
#include "test_support.h"

namespace {

using ostrel::PlatformError;
using namespace services_test;

struct RootCase {
  std::string path;  // "{T}" stands for the temporary folder
  bool isRoot;
};

void PrintTo(const RootCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class FileSystemRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(FileSystemRootTest, KnowsTheRootByIdentity) {
  TempDir dir;
  MakeLink("/", dir / "link-to-root");
  std::string path = GetParam().path;
  if (const std::size_t at = path.find("{T}"); at != std::string::npos) path.replace(at, 3, dir.path());
  EXPECT_EQ(ostrel::IsFileSystemRoot(path), GetParam().isRoot);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileSystemRootTest,
                         testing::Values(RootCase{"/", true}, RootCase{"//", true}, RootCase{"/.", true},
                                         RootCase{"/tmp/..", true}, RootCase{"{T}/link-to-root/.", true},
                                         RootCase{"{T}/link-to-root", false}, RootCase{"{T}", false},
                                         RootCase{"/tmp", false}, RootCase{"", false}),
                         [](const auto& info) { return ostrel_test::CaseName(info.param.path); });

TEST(RemoveItemTest, RefusesPathsThatEndInDots) {
  TempDir dir;
  MakeDir(dir / "folder");
  WriteBytes(dir / "folder/kept", "k");
  EXPECT_EQ(ostrel::RemoveItem(dir / "folder/."), PlatformError::Posix(EINVAL));
  EXPECT_EQ(ostrel::RemoveItem(dir / "folder/sub/.."), PlatformError::Posix(EINVAL));
  EXPECT_EQ(ReadBytes(dir / "folder/kept"), "k");
}

// A half-made copy may hold read-only folders; as an ordinary user only the
// removal that first unlocks them takes it all away.
TEST(RemoveItemTest, UnlockingRemovalTakesAwayReadOnlyFolders) {
  TempDir dir;
  MakeDir(dir / "work", 0777);
  const ChildResult result = RunUnprivileged([&] {
    const std::string work = dir / "work";
    MakeDir(work + "/copy");
    MakeDir(work + "/copy/ro");
    WriteBytes(work + "/copy/ro/inner", "i");
    SetMode(work + "/copy/ro", 0555);
    ostrel::UniqueFd folder;
    if (ostrel::OpenFolder(work, folder).Failed()) return -1;
    const PlatformError asFound = ostrel::RemoveItemAt(folder.Get(), "copy");
    const PlatformError unlocked = ostrel::RemoveItemAt(folder.Get(), "copy", ostrel::RemovalMode::UnlockFolders);
    return (asFound.IsPosix(EACCES) ? 1 : 0) + (unlocked.Failed() ? 0 : 2);
  });
  if (!result.ran) GTEST_SKIP() << result.whyNot;
  EXPECT_EQ(result.value, 3) << "1: the plain removal was refused, 2: the unlocking removal succeeded";
  EXPECT_FALSE(Exists(dir / "work/copy"));
}

}  // namespace
