// The tree removal told to stay on one file system, against real mounts in a
// mount namespace of the test's own: a fresh tmpfs, a bind mount of a folder
// of the same file system (same device, another mount) and a bind mount of
// a single file. What is mounted survives with all it holds and is told as
// EXDEV; everything else goes.
#include "platform/linux/tree_removal.h"
#include "test_support.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using cleanup_test::BindMount;
using cleanup_test::Exists;
using cleanup_test::MakeDir;
using cleanup_test::Snapshot;
using cleanup_test::TempDir;
using cleanup_test::TmpfsMount;
using cleanup_test::Without;
using cleanup_test::WriteFile;
using testing::ElementsAre;
using testing::Pair;

enum class MountKind { Tmpfs, FolderBind, FileBind };

struct MountCase {
    const char* name;
    MountKind kind;
    std::string at;  // below the tree "top"
};

void PrintTo(const MountCase& c, std::ostream* out) { *out << c.name; }

// One mount of either kind; the folder bind and the file bind show what lies
// outside the tree, in "outside".
class AnyMount {
public:
    AnyMount(MountKind kind, const std::string& outside, const std::string& target) {
        if (kind == MountKind::Tmpfs) {
            tmpfs_ = std::make_unique<TmpfsMount>(target);
            if (tmpfs_->mounted()) WriteFile(target + "/on-tmpfs", "tmpfs");
        } else {
            bind_ = std::make_unique<BindMount>(kind == MountKind::FolderBind ? outside : outside + "/keep.txt", target);
        }
    }
    bool mounted() const { return tmpfs_ ? tmpfs_->mounted() : bind_->mounted(); }

private:
    std::unique_ptr<TmpfsMount> tmpfs_;
    std::unique_ptr<BindMount> bind_;
};

class TreeRemovalMountTest : public testing::TestWithParam<MountCase> {
protected:
    void SetUp() override {
        const std::string& t = root_.path();
        MakeDir(t + "/outside/dir");
        WriteFile(t + "/outside/keep.txt", "keep");
        WriteFile(t + "/outside/dir/inner.txt", "inner");
        MakeDir(t + "/top/sub/deeper");
        WriteFile(t + "/top/a.txt", "a");
        WriteFile(t + "/top/sub/b.txt", "b");
        WriteFile(t + "/top/sub/deeper/c.txt", "c");
    }

    // The mount point of the case, made as a folder or a file.
    std::string MountPoint(const MountCase& c) {
        const std::string target = root_.path() + "/top/" + c.at;
        if (c.kind == MountKind::FileBind) WriteFile(target, "covered");
        else MakeDir(target);
        return target;
    }

    TempDir root_;
};

struct Told {
    std::vector<std::pair<std::string, int>> items;
    std::function<void(const std::string&, int)> Callback() {
        return [this](const std::string& path, int error) { items.emplace_back(path, error); };
    }
};

TEST_P(TreeRemovalMountTest, LeavesTheMountAndRemovesTheRest) {
    const MountCase& c = GetParam();
    const std::string& t = root_.path();
    const std::string target = MountPoint(c);
    AnyMount mount(c.kind, t + "/outside", target);
    if (!mount.mounted()) GTEST_SKIP() << "mounts are not allowed here";
    std::map<std::string, std::string> mounted;
    if (c.kind != MountKind::FileBind) mounted = Snapshot(target);
    const auto outside = Snapshot(t + "/outside");

    Told told;
    ostrel::TreeRemovalOptions options;
    options.oneFileSystem = true;
    options.stopAtFirstFailure = false;
    options.onLeft = told.Callback();
    const int folder = ::open(t.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const int error = ostrel::RemoveTreeAt(folder, "top", options);
    ::close(folder);

    EXPECT_EQ(error, EXDEV);
    EXPECT_THAT(told.items, ElementsAre(Pair("top/" + c.at, EXDEV)));
    EXPECT_TRUE(Exists(target));
    EXPECT_EQ(Snapshot(t + "/outside"), outside);
    if (c.kind == MountKind::FileBind) EXPECT_EQ(Snapshot(t + "/top/sub").at("file"), "file: keep");
    else EXPECT_EQ(Snapshot(target), mounted);
    // Only the way to the mount point stays.
    std::map<std::string, std::string> expected{{"top", "dir"}};
    for (std::size_t slash = c.at.find('/'); slash != std::string::npos; slash = c.at.find('/', slash + 1))
        expected["top/" + c.at.substr(0, slash)] = "dir";
    std::map<std::string, std::string> left;
    for (const auto& [path, kind] : Snapshot(t))
        if (path.starts_with("top") && !path.starts_with("top/" + c.at)) left[path] = kind;
    EXPECT_EQ(left, expected);
}

const MountCase kMountCases[] = {
    {"TmpfsFolder", MountKind::Tmpfs, "mnt"},
    {"TmpfsDeepDown", MountKind::Tmpfs, "sub/deeper/mnt"},
    {"SameFileSystemFolderBind", MountKind::FolderBind, "mnt"},
    {"SameFileSystemFolderBindDeepDown", MountKind::FolderBind, "sub/deeper/mnt"},
    {"SingleFileBind", MountKind::FileBind, "sub/file"},
};

INSTANTIATE_TEST_SUITE_P(Table, TreeRemovalMountTest, testing::ValuesIn(kMountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder the removal starts in may itself be a mount: its own file
// system is the one to stay on.
TEST(TreeRemovalMountStartTest, ContentsOfAMountedFolderGoButNotAMountInsideIt) {
    TempDir root;
    const std::string& t = root.path();
    MakeDir(t + "/start");
    TmpfsMount start(t + "/start");
    if (!start.mounted()) GTEST_SKIP() << "mounts are not allowed here";
    MakeDir(t + "/start/sub");
    WriteFile(t + "/start/sub/file", "file");
    MakeDir(t + "/start/inner");
    TmpfsMount inner(t + "/start/inner");
    ASSERT_TRUE(inner.mounted());
    WriteFile(t + "/start/inner/kept", "kept");
    WriteFile(t + "/start/kept-too", "kept");

    Told told;
    ostrel::TreeRemovalOptions options;
    options.oneFileSystem = true;
    options.stopAtFirstFailure = false;
    options.onLeft = told.Callback();
    const int folder = ::open((t + "/start").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const int error = ostrel::RemoveFolderContents(folder, options, "kept-too");
    ::close(folder);

    EXPECT_EQ(error, EXDEV);
    EXPECT_THAT(told.items, ElementsAre(Pair("inner", EXDEV)));
    EXPECT_FALSE(Exists(t + "/start/sub"));
    EXPECT_TRUE(Exists(t + "/start/inner/kept"));
    EXPECT_TRUE(Exists(t + "/start/kept-too"));
}

// Without a mount in the way the removal is complete and tells nothing.
TEST(TreeRemovalMountStartTest, NothingToldWhenNothingStays) {
    TempDir root;
    const std::string& t = root.path();
    MakeDir(t + "/top/sub");
    WriteFile(t + "/top/sub/file", "file");
    Told told;
    ostrel::TreeRemovalOptions options;
    options.oneFileSystem = true;
    options.onLeft = told.Callback();
    const int folder = ::open(t.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_EQ(ostrel::RemoveTreeAt(folder, "top", options), 0);
    ::close(folder);
    EXPECT_TRUE(told.items.empty());
    EXPECT_FALSE(Exists(t + "/top"));
}

}  // namespace
