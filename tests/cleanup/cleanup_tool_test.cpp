// Runs the built cleanup tool as a process against real folders in a
// temporary tree, with its own HOME and XDG_CONFIG_HOME.
#include "platform/linux/key_file_defaults.h"
#include "remove_tree.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cleanup_test::BindMount;
using cleanup_test::Exists;
using cleanup_test::MakeDir;
using cleanup_test::MakeSymlink;
using cleanup_test::RunTool;
using cleanup_test::Snapshot;
using cleanup_test::TempDir;
using cleanup_test::ToolResult;
using cleanup_test::ToolRun;
using cleanup_test::Without;
using cleanup_test::WriteFile;

std::string Expand(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{T}"); at != std::string::npos; at = text.find("{T}", at + root.size()))
        text.replace(at, 3, root);
    return text;
}

std::string PasswdHome() {
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

enum class Xdg { Config, Unset, Empty };
enum class Store { None, InXdg, InHomeConfig };

// A tree in which every test runs:
//   home/        HOME, with a canary file and a folder sub/
//   config/      XDG_CONFIG_HOME when set
//   app/         the installation folder: nested files, a hidden file, an empty
//                folder, and links to outside/ and to nowhere
//   outside/     targets of app's links, which must survive
//   other/       another folder that only goes when named
//   link-app, link-home, link-root: links to app/, home/ and "/"
class CleanupToolTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string& t = root();
        MakeDir(t + "/home");
        WriteFile(t + "/home/canary", "home");
        MakeDir(t + "/home/sub");
        MakeDir(t + "/config");
        MakeDir(t + "/app/sub/deeper");
        MakeDir(t + "/app/empty");
        WriteFile(t + "/app/top.txt", "top");
        WriteFile(t + "/app/.hidden", "hidden");
        WriteFile(t + "/app/sub/mid.txt", "mid");
        WriteFile(t + "/app/sub/deeper/low.txt", "low");
        MakeDir(t + "/outside/dir");
        WriteFile(t + "/outside/keep.txt", "keep");
        WriteFile(t + "/outside/dir/inner.txt", "inner");
        MakeSymlink(t + "/outside/keep.txt", t + "/app/link-file");
        MakeSymlink(t + "/outside/dir", t + "/app/sub/link-dir");
        MakeSymlink(t + "/nowhere", t + "/app/sub/deeper/dangling");
        MakeDir(t + "/other");
        WriteFile(t + "/other/file.txt", "other");
        MakeDir(t + "/with space");
        WriteFile(t + "/with space/f", "space");
        MakeDir(t + "/back\\slash");
        WriteFile(t + "/back\\slash/f", "backslash");
        MakeSymlink(t + "/app", t + "/link-app");
        MakeSymlink(t + "/home", t + "/link-home");
        MakeSymlink("/", t + "/link-root");
    }

    const std::string& root() const { return world_.path(); }

    void WriteStore(Store store, const std::string& content) {
        if (store == Store::None) return;
        const std::string base = store == Store::InXdg ? root() + "/config" : root() + "/home/.config";
        MakeDir(base + "/ostrel");
        WriteFile(base + "/ostrel/cleanup.defaults", Expand(content, root()));
    }

    ToolRun Run(const std::vector<std::string>& arguments, Xdg xdg, const std::string& workingDirectory = "") const {
        ToolRun run;
        for (const std::string& argument : arguments) run.arguments.push_back(Expand(argument, root()));
        run.environment = {"HOME=" + root() + "/home", "PATH=/usr/bin:/bin"};
        if (xdg == Xdg::Config) run.environment.push_back("XDG_CONFIG_HOME=" + root() + "/config");
        if (xdg == Xdg::Empty) run.environment.push_back("XDG_CONFIG_HOME=");
        run.workingDirectory = workingDirectory.empty() ? root() : root() + "/" + workingDirectory;
        return run;
    }

    static void ExpectQuietSuccess(const ToolResult& result) {
        EXPECT_TRUE(result.exited) << "ended by signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }

private:
    TempDir world_;
};

struct ToolCase {
    const char* name{};

void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> arguments{};  // "{T}" stands for the test tree
    Store store = Store::None;
    std::string storeContent{};
    Xdg xdg = Xdg::Config;
    std::string removed{};                 // relative path that goes; empty: nothing changes
    std::string workingDirectory{};        // relative to the tree; empty: the tree itself
};

class ToolCaseTest : public CleanupToolTest, public testing::WithParamInterface<ToolCase> {};

TEST_P(ToolCaseTest, RemovesExactlyTheNamedItemQuietly) {
    const ToolCase& c = GetParam();
    WriteStore(c.store, c.storeContent);
    const auto before = Snapshot(root());

    const ToolResult result = RunTool(Run(c.arguments, c.xdg, c.workingDirectory));

    ExpectQuietSuccess(result);
    const auto expected = c.removed.empty() ? before : Without(before, c.removed);
    if (!c.removed.empty()) {
        ASSERT_NE(expected, before) << "the case names nothing that exists";
    }
    EXPECT_EQ(Snapshot(root()), expected);
}

const std::string kSetting = "-installLocation";

const ToolCase kToolCases[] = {
    {.name = "FolderTreeWithLinksOut", .arguments = {kSetting, "{T}/app"}, .removed = "app"},
    {.name = "FolderWithTrailingSlash", .arguments = {kSetting, "{T}/app/"}, .removed = "app"},
    {.name = "FolderRelativeToWorkingDirectory", .arguments = {kSetting, "app"}, .removed = "app"},
    {.name = "SingleFile", .arguments = {kSetting, "{T}/other/file.txt"}, .removed = "other/file.txt"},
    {.name = "LinkToFolderRemovesOnlyTheLink", .arguments = {kSetting, "{T}/link-app"}, .removed = "link-app"},
    {.name = "LinkWithSlashRemovesOnlyTheLink", .arguments = {kSetting, "{T}/link-app/"}, .removed = "link-app"},
    {.name = "MissingPath", .arguments = {kSetting, "{T}/missing"}},
    {.name = "NoSetting", .arguments = {}},
    {.name = "LoneName", .arguments = {kSetting}},
    {.name = "EmptyValue", .arguments = {kSetting, ""}},
    {.name = "FirstPairWins", .arguments = {kSetting, "{T}/app", kSetting, "{T}/other"}, .removed = "app"},
    {.name = "StoreInXdgConfigHome",
     .store = Store::InXdg,
     .storeContent = "# clean-up\n[Defaults]\ninstallLocation = {T}/app\n",
     .removed = "app"},
    {.name = "StoreEscapedSpace",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/with\\sspace\n",
     .removed = "with space"},
    {.name = "StoreEscapedBackslash",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/back\\\\slash\n",
     .removed = "back\\slash"},
    {.name = "StoreUnderHomeWhenXdgUnset",
     .store = Store::InHomeConfig,
     .storeContent = "[Defaults]\ninstallLocation={T}/app\n",
     .xdg = Xdg::Unset,
     .removed = "app"},
    {.name = "StoreUnderHomeWhenXdgEmpty",
     .store = Store::InHomeConfig,
     .storeContent = "[Defaults]\ninstallLocation={T}/app\n",
     .xdg = Xdg::Empty,
     .removed = "app"},
    {.name = "StoreUnderHomeUnusedWhenXdgSet",
     .store = Store::InHomeConfig,
     .storeContent = "[Defaults]\ninstallLocation={T}/app\n"},
    {.name = "StoreInOtherGroupUnused",
     .store = Store::InXdg,
     .storeContent = "[Other]\ninstallLocation={T}/app\n"},
    {.name = "MalformedStoreUnused",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/app\nnot a setting\n"},
    {.name = "CommandLineWinsOverStore",
     .arguments = {kSetting, "{T}/app"},
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/other\n",
     .removed = "app"},
    {.name = "LoneNameFallsBackToStore",
     .arguments = {kSetting},
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/other\n",
     .removed = "other"},
    {.name = "HomeRefused", .arguments = {kSetting, "{T}/home"}},
    {.name = "HomeWithSlashRefused", .arguments = {kSetting, "{T}/home/"}},
    {.name = "HomeWithDotRefused", .arguments = {kSetting, "{T}/app/../home/."}},
    {.name = "LinkToHomeRefused", .arguments = {kSetting, "{T}/link-home"}},
    {.name = "LinkToHomeWithSlashRefused", .arguments = {kSetting, "{T}/link-home/"}},
    {.name = "HomeFromStoreRefused",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/home/\n"},
    {.name = "ParentOfHomeRefused", .arguments = {kSetting, "{T}"}},
    {.name = "ParentOfHomeByDotDotRefused", .arguments = {kSetting, "{T}/home/.."}},
    {.name = "ParentOfHomeRelativeRefused", .arguments = {kSetting, "../.."}, .workingDirectory = "home/sub"},
    {.name = "ParentOfHomeFromStoreRefused",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/home/..\n"},
    {.name = "LinkedFolderOnTheWayRefused", .arguments = {kSetting, "{T}/app/sub/link-dir/inner.txt"}},
    {.name = "LinkedFolderFirstOnTheWayRefused", .arguments = {kSetting, "{T}/link-app/sub"}},
    {.name = "LinkedFolderThenDotDotRefused", .arguments = {kSetting, "{T}/app/sub/link-dir/../keep.txt"}},
    {.name = "RelativeThroughLinkRefused", .arguments = {kSetting, "link-app/top.txt"}},
    {.name = "DotDotInsideTheTreeFollowed", .arguments = {kSetting, "{T}/app/sub/../top.txt"}, .removed = "app/top.txt"},
    {.name = "InsideHomeRemoved", .arguments = {kSetting, "{T}/home/sub"}, .removed = "home/sub"},
    {.name = "RelativeInsideHomeRemoved", .arguments = {kSetting, "sub"}, .removed = "home/sub",
     .workingDirectory = "home"},
};

INSTANTIATE_TEST_SUITE_P(Table, ToolCaseTest, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CleanupToolTest, HomeReachedThroughABindMountIsRefused) {
    MakeDir(root() + "/home-mount");
    BindMount mount(root() + "/home", root() + "/home-mount");
    if (!mount.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    const auto before = Snapshot(root());

    const ToolResult result = RunTool(Run({kSetting, "{T}/home-mount"}, Xdg::Config));

    ExpectQuietSuccess(result);
    EXPECT_EQ(Snapshot(root()), before);
    EXPECT_TRUE(Exists(root() + "/home/canary"));
}

// The trap used below really stops a removal: without it the "/" cases would
// prove nothing.
TEST_F(CleanupToolTest, RemovalTrapKillsTheToolBeforeItRemovesAnything) {
    const auto before = Snapshot(root());
    ToolRun run = Run({kSetting, "{T}/app"}, Xdg::Config);
    run.trapRemovals = true;

    const ToolResult result = RunTool(run);

    if (result.trapUnavailable) GTEST_SKIP() << "seccomp filters are not available here";
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.signal, SIGSYS);
    EXPECT_EQ(Snapshot(root()), before);
}

struct RootCase {
    const char* name;
    std::string path;     // "{T}" stands for the test tree; "{PASSWD_HOME}" for the real user's home
    bool fromStore;
};

void PrintTo(const RootCase& c, std::ostream* out) { *out << c.name; }

class RootRefusalTest : public CleanupToolTest, public testing::WithParamInterface<RootCase> {};

// "/" and the real user's home are refused. The tool only runs after the guard
// itself has refused the same path, and it runs under a seccomp trap that kills
// it on its first unlink or rmdir, so a faulty guard fails the test instead of
// removing anything.
TEST_P(RootRefusalTest, RefusesWithoutTouchingAnything) {
    const RootCase& c = GetParam();
    std::string path = Expand(c.path, root());
    if (path.starts_with("{PASSWD_HOME}")) {
        const std::string home = PasswdHome();
        if (home.empty() || !Exists(home)) GTEST_SKIP() << "the real user has no existing home";
        path.replace(0, std::string("{PASSWD_HOME}").size(), home);
    }
    if (!Exists(path)) GTEST_SKIP() << path << " does not exist here";
    const std::vector<std::string> homesSeenByTool{root() + "/home", PasswdHome()};
    ASSERT_TRUE(cleanup::IsProtectedPath(path, homesSeenByTool)) << "the guard does not refuse " << path;

    ToolRun run = c.fromStore ? Run({}, Xdg::Config) : Run({kSetting, path}, Xdg::Config);
    if (c.fromStore) {
        const std::string content = "[Defaults]\ninstallLocation=" + path + "\n";
        ASSERT_EQ(ostrel::KeyFileString(content, "Defaults", "installLocation"), path);
        WriteStore(Store::InXdg, content);
    }
    run.trapRemovals = true;
    const auto before = Snapshot(root());

    const ToolResult result = RunTool(run);

    if (result.trapUnavailable) GTEST_SKIP() << "seccomp filters are not available here";
    ExpectQuietSuccess(result);
    EXPECT_EQ(Snapshot(root()), before);
    EXPECT_TRUE(Exists(root() + "/home/canary"));
}

const RootCase kRootCases[] = {
    {"Root", "/", false},
    {"RootDoubleSlash", "//", false},
    {"RootDotDot", "/./..", false},
    {"RootClimbedTo", "{T}/../../../../../../../../../..", false},
    {"LinkToRoot", "{T}/link-root/", false},
    {"RealUsersHome", "{PASSWD_HOME}", false},
    {"RootFromStore", "/", true},
    {"RealUsersHomeParent", "{PASSWD_HOME}/..", false},
    {"Usr", "/usr", false},
    {"UsrBin", "//usr/./bin/", false},
    {"UsrLocal", "/usr/local", false},
    {"Etc", "/etc", false},
    {"Var", "/var/", false},
    {"VarLib", "/var/lib", false},
    {"Bin", "/bin", false},
    {"Lib", "/lib", false},
    {"Boot", "/boot", false},
    {"Home", "/home", false},
    {"Opt", "/opt", false},
    {"Tmp", "/tmp", false},
    {"TmpClimbedTo", "{T}/..", false},
    {"EtcFromStore", "/etc", true},
};

// A system folder is refused as such, not because of what is in it: in a
// mount namespace of the test's own, a throwaway folder is mounted over one
// and the tool is run without any trap. Below it, items are removed as usual.
TEST_F(CleanupToolTest, SystemFolderRefusedButItsContentIsNot) {
    std::string system;
    for (const char* candidate : {"/srv", "/mnt", "/media", "/opt"})
        if (std::filesystem::is_directory(std::filesystem::symlink_status(candidate))) {
            system = candidate;
            break;
        }
    if (system.empty()) GTEST_SKIP() << "none of the candidate system folders exists";
    MakeDir(root() + "/stand-in/inner");
    WriteFile(root() + "/stand-in/canary", "system");
    WriteFile(root() + "/stand-in/inner/file", "inner");
    BindMount mount(root() + "/stand-in", system);
    if (!mount.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    ASSERT_TRUE(Exists(system + "/canary")) << "the stand-in is not what the tool sees";

    ExpectQuietSuccess(RunTool(Run({kSetting, system}, Xdg::Config)));
    ExpectQuietSuccess(RunTool(Run({kSetting, system + "/."}, Xdg::Config)));
    EXPECT_TRUE(Exists(system + "/canary"));
    EXPECT_TRUE(Exists(system + "/inner/file"));

    ExpectQuietSuccess(RunTool(Run({kSetting, system + "/inner"}, Xdg::Config)));
    EXPECT_FALSE(Exists(root() + "/stand-in/inner"));
    EXPECT_TRUE(Exists(root() + "/stand-in/canary"));
}

INSTANTIATE_TEST_SUITE_P(Table, RootRefusalTest, testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
