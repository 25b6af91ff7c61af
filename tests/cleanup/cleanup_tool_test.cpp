// Runs the built cleanup tool as a process against real folders in a
// temporary tree, with its own HOME and XDG_CONFIG_HOME.
#include "location_guard.h"
#include "platform/linux/key_file_defaults.h"
#include "printable.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cleanup_test::BindMount;
using cleanup_test::Exists;
using cleanup_test::MakeBundle;
using cleanup_test::MakeDir;
using cleanup_test::MakeInstallFolder;
using cleanup_test::MakeSymlink;
using cleanup_test::RunTool;
using cleanup_test::Snapshot;
using cleanup_test::TempDir;
using cleanup_test::TmpfsMount;
using cleanup_test::ToolResult;
using cleanup_test::ToolRun;
using cleanup_test::Without;
using cleanup_test::WriteFile;

// The search goes on behind the inserted root, so a root that itself held "{T}" could not make the
// loop endless. Text without the mark comes back unchanged.
std::string Expand(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{T}"); at != std::string::npos; at = text.find("{T}", at + root.size()))
        text.replace(at, 3, root);
    return text;
}

// Asks the password database and not HOME, since the tool gets a HOME of the test's own. The
// result is empty when the user has no entry or no home there.
std::string PasswdHome() {
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Config points the variable at config/, Unset leaves it out, and Empty passes it with no value.
// The cases below expect the last two to behave alike and use .config under HOME.
enum class Xdg { Config, Unset, Empty };
// Where WriteStore puts cleanup.defaults: nowhere, under config/, or under .config in the test's
// home.
enum class Store { None, InXdg, InHomeConfig };

// A tree in which every test runs:
//   home/        HOME, with a canary file and an installation in sub/inst
//   config/      XDG_CONFIG_HOME when set
//   app/         an installation folder as `make install` fills it, whose
//                bundle holds links to outside/ and to nowhere
//   outside/     targets of app's links, which must survive
//   other/, "with space", "back\slash": bundles that only go when named
//   plain/       a folder that is no installation
//   file.txt     a file
//   link-app, link-home, link-root: links to app/, home/ and "/"
class CleanupToolTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a removal in one case cannot affect the
    // next.
    void SetUp() override {
        const std::string& t = root();
        MakeDir(t + "/home");
        WriteFile(t + "/home/canary", "home");
        MakeBundle(t + "/home/sub/inst");
        MakeDir(t + "/config");
        MakeInstallFolder(t + "/app");
        MakeDir(t + "/outside/dir");
        WriteFile(t + "/outside/keep.txt", "keep");
        WriteFile(t + "/outside/dir/inner.txt", "inner");
        // A removal has to delete these three links themselves. Following the first two would
        // destroy files in outside/, and the dangling one must go although its target does not
        // exist.
        MakeSymlink(t + "/outside/keep.txt", t + "/app/Ostrel.app/Contents/link-file");
        MakeSymlink(t + "/outside/dir", t + "/app/Ostrel.app/Contents/Resources/link-dir");
        MakeSymlink(t + "/nowhere", t + "/app/Ostrel.app/Contents/MacOS/dangling");
        MakeBundle(t + "/other");
        MakeBundle(t + "/with space");
        MakeBundle(t + "/back\\slash");
        MakeDir(t + "/plain/sub");
        WriteFile(t + "/plain/sub/file", "plain");
        WriteFile(t + "/file.txt", "file");
        // The links to app/ and home/ test that a location is judged by what it leads to and not
        // by its spelling.
        MakeSymlink(t + "/app", t + "/link-app");
        MakeSymlink(t + "/home", t + "/link-home");
        MakeSymlink("/", t + "/link-root");
    }

    const std::string& root() const { return world_.path(); }

    // The content may hold "{T}", which is expanded here, so the tables can name paths in a tree
    // whose root is known only at run time.
    void WriteStore(Store store, const std::string& content) {
        if (store == Store::None) return;
        const std::string base = store == Store::InXdg ? root() + "/config" : root() + "/home/.config";
        MakeDir(base + "/ostrel");
        WriteFile(base + "/ostrel/cleanup.defaults", Expand(content, root()));
    }

    // Describes a run without starting it, so a test can still set trapRemovals before it hands
    // the result to RunTool.
    ToolRun Run(const std::vector<std::string>& arguments, Xdg xdg, const std::string& workingDirectory = "") const {
        ToolRun run;
        for (const std::string& argument : arguments) run.arguments.push_back(Expand(argument, root()));
        // HOME is the tree's own home, so the tool's idea of the home folder lies inside the tree
        // and can be tested there.
        run.environment = {"HOME=" + root() + "/home", "PATH=/usr/bin:/bin"};
        // Unset falls through both conditions and adds nothing, which is different from adding the
        // name with an empty value.
        if (xdg == Xdg::Config) run.environment.push_back("XDG_CONFIG_HOME=" + root() + "/config");
        if (xdg == Xdg::Empty) run.environment.push_back("XDG_CONFIG_HOME=");
        // The tool always starts inside the tree, so a relative location such as "app" is resolved
        // there.
        run.workingDirectory = workingDirectory.empty() ? root() : root() + "/" + workingDirectory;
        return run;
    }

    // A refusal ends with status 0 just as a removal does, so the status says only that the tool
    // ended normally. What it did must be read from its output and from the tree.
    static void ExpectExitedZero(const ToolResult& result) {
        EXPECT_TRUE(result.exited) << "ended by signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0);
    }

    // Removed: one line on standard output, nothing on standard error.
    static void ExpectRemoved(const ToolResult& result, const std::string& path) {
        ExpectExitedZero(result);
        EXPECT_EQ(result.out, "cleanup: removed " + cleanup::Printable(path) + "\n");
        EXPECT_EQ(result.err, "");
    }

    // Refused: nothing on standard output, the reason on standard error.
    static void ExpectRefused(const ToolResult& result, const std::string& reason) {
        ExpectExitedZero(result);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(Contains(result.err, reason)) << result.err;
        // Counting line breaks pins the refusal to a single message, so a second warning or a
        // partial removal report would fail here.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }

private:
    TempDir world_;
};

// The tables use designated initializers, which C++ accepts only in the order of declaration, so a
// new field must be placed where the existing cases can still name theirs in order. Fields left
// out take the defaults: no store, XDG_CONFIG_HOME set, nothing removed and no message.
struct ToolCase {
    const char* name{};
    std::vector<std::string> arguments{};  // "{T}" stands for the test tree
    Store store = Store::None;
    std::string storeContent{};
    Xdg xdg = Xdg::Config;
    std::string removed{};                 // relative path that goes; empty: nothing changes
    // May be set together with `removed`: an ignored option is reported, yet the removal goes on.
    std::string err{};                     // part of standard error ("{T}" expanded); empty: none
    std::string workingDirectory{};        // relative to the tree; empty: the tree itself
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of its raw bytes.
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

class ToolCaseTest : public CleanupToolTest, public testing::WithParamInterface<ToolCase> {};

TEST_P(ToolCaseTest, RemovesExactlyTheNamedInstallationAndSaysWhat) {
    const ToolCase& c = GetParam();
    WriteStore(c.store, c.storeContent);
    // Taken after the store is written, so the comparison at the end also shows that the tool left
    // its settings file alone.
    const auto before = Snapshot(root());

    const ToolResult result = RunTool(Run(c.arguments, c.xdg, c.workingDirectory));

    ExpectExitedZero(result);
    if (c.removed.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        // The path printed is the resolved one: "{T}/app/", "app" and "{T}/app" are all reported
        // as the root followed by "/app".
        EXPECT_EQ(result.out, "cleanup: removed " + cleanup::Printable(root() + "/" + c.removed) + "\n");
    }
    if (c.err.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_TRUE(Contains(result.err, Expand(c.err, root()))) << result.err;
    }
    // The expected tree is the old one minus the named path. For "app/Ostrel.app" the rest of app/
    // must therefore still be there.
    const auto expected = c.removed.empty() ? before : Without(before, c.removed);
    if (!c.removed.empty()) {
        // A mistyped path in the table would leave the expected tree equal to the old one, and the
        // case would then demand that nothing happens.
        ASSERT_NE(expected, before) << "the case names nothing that exists";
    }
    // Comparing the whole tree catches damage anywhere, such as in outside/ through a link, and
    // not just at the named path.
    EXPECT_EQ(Snapshot(root()), expected);
}

// These strings must stay above the table. Objects at namespace scope in one file are initialized
// in order of definition, and the table copies and joins them while it is built.
const std::string kSetting = "-installLocation";
const std::string kOption = "--installLocation";
const std::string kNoLocation = "cleanup: no installation location given; nothing removed";
const std::string kNotInstallation = "it is not an installation of Ostrel";
// The "{T}" in these messages stays unexpanded in the table; the test expands it just before it
// compares.
const std::string kIsHome = "it is the home folder {T}/home";
const std::string kHoldsHome = "it holds the home folder {T}/home";
const std::string kThroughLink = "the path runs through the symbolic link";

// The first location on the command line wins in either form, and the store counts only when the
// command line gives none, as after a lone "-installLocation". A store with one malformed line is
// not used at all. "link-dir/../dir" is refused because the text alone would lead to
// Resources/dir, while the system follows the link and ends in outside/dir. "../.." from home/sub
// is the root of the tree, which holds the home folder.
const ToolCase kToolCases[] = {
    {.name = "InstallFolderWithLinksOut", .arguments = {kSetting, "{T}/app"}, .removed = "app"},
    {.name = "LongOptionWithEquals", .arguments = {kOption + "={T}/app"}, .removed = "app"},
    {.name = "LongOptionWithValueAfter", .arguments = {kOption, "{T}/app"}, .removed = "app"},
    {.name = "FolderWithTrailingSlash", .arguments = {kSetting, "{T}/app/"}, .removed = "app"},
    {.name = "FolderRelativeToWorkingDirectory", .arguments = {kSetting, "app"}, .removed = "app"},
    {.name = "BundleInsideInstallFolder", .arguments = {kOption + "={T}/app/Ostrel.app"}, .removed = "app/Ostrel.app"},
    {.name = "Bundle", .arguments = {kSetting, "{T}/other"}, .removed = "other"},
    {.name = "SingleFileRefused", .arguments = {kSetting, "{T}/file.txt"},
     .err = "cleanup: refused to remove {T}/file.txt: it is not a folder"},
    {.name = "FolderWithoutMarkerRefused", .arguments = {kSetting, "{T}/plain"},
     .err = "cleanup: refused to remove {T}/plain: " + kNotInstallation},
    {.name = "FolderInsideAnInstallationRefused", .arguments = {kSetting, "{T}/app/Ostrel.app/Contents"},
     .err = kNotInstallation},
    {.name = "LinkToInstallationRefused", .arguments = {kSetting, "{T}/link-app"},
     .err = "cleanup: refused to remove {T}/link-app: it is a symbolic link"},
    {.name = "LinkWithSlashRefused", .arguments = {kSetting, "{T}/link-app/"}, .err = "it is a symbolic link"},
    {.name = "MissingPath", .arguments = {kSetting, "{T}/missing"},
     .err = "cleanup: nothing to remove: {T}/missing does not exist"},
    {.name = "NoSetting", .arguments = {}, .err = kNoLocation},
    {.name = "LoneName", .arguments = {kSetting}, .err = "cleanup: ignored -installLocation"},
    {.name = "EmptyValue", .arguments = {kSetting, ""}, .err = "cleanup: refused: the installation location is empty"},
    {.name = "EmptyLongValue", .arguments = {kOption + "="}, .err = "the installation location is empty"},
    {.name = "FirstPairWins", .arguments = {kSetting, "{T}/app", kSetting, "{T}/other"}, .removed = "app"},
    {.name = "FirstOfBothFormsWins", .arguments = {kOption + "={T}/other", kSetting, "{T}/app"}, .removed = "other"},
    {.name = "UnknownOptionIgnoredAndSaid", .arguments = {"--force", kOption + "={T}/app"}, .removed = "app",
     .err = "cleanup: ignored --force"},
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
     .storeContent = "[Defaults]\ninstallLocation={T}/app\n",
     .err = kNoLocation},
    {.name = "StoreInOtherGroupUnused",
     .store = Store::InXdg,
     .storeContent = "[Other]\ninstallLocation={T}/app\n",
     .err = kNoLocation},
    {.name = "MalformedStoreUnused",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/app\nnot a setting\n",
     .err = kNoLocation},
    {.name = "CommandLineWinsOverStore",
     .arguments = {kSetting, "{T}/app"},
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/other\n",
     .removed = "app"},
    {.name = "LongOptionWinsOverStore",
     .arguments = {kOption + "={T}/app"},
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/other\n",
     .removed = "app"},
    {.name = "LoneNameFallsBackToStore",
     .arguments = {kSetting},
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/other\n",
     .removed = "other",
     .err = "cleanup: ignored -installLocation"},
    {.name = "HomeRefused", .arguments = {kSetting, "{T}/home"}, .err = kIsHome},
    {.name = "HomeWithSlashRefused", .arguments = {kSetting, "{T}/home/"}, .err = kIsHome},
    {.name = "HomeWithDotRefused", .arguments = {kSetting, "{T}/app/../home/."}, .err = kIsHome},
    {.name = "LinkToHomeRefused", .arguments = {kSetting, "{T}/link-home"}, .err = kIsHome},
    {.name = "LinkToHomeWithSlashRefused", .arguments = {kSetting, "{T}/link-home/"}, .err = kIsHome},
    {.name = "HomeFromStoreRefused",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/home/\n",
     .err = kIsHome},
    {.name = "ParentOfHomeRefused", .arguments = {kSetting, "{T}"}, .err = kHoldsHome},
    {.name = "ParentOfHomeByDotDotRefused", .arguments = {kSetting, "{T}/home/.."}, .err = kHoldsHome},
    {.name = "ParentOfHomeRelativeRefused", .arguments = {kSetting, "../.."}, .err = kHoldsHome,
     .workingDirectory = "home/sub"},
    {.name = "ParentOfHomeFromStoreRefused",
     .store = Store::InXdg,
     .storeContent = "[Defaults]\ninstallLocation={T}/home/..\n",
     .err = kHoldsHome},
    {.name = "LinkedFolderOnTheWayRefused", .arguments = {kSetting, "{T}/app/Ostrel.app/Contents/Resources/link-dir/x"},
     .err = kThroughLink},
    {.name = "LinkedFolderFirstOnTheWayRefused", .arguments = {kSetting, "{T}/link-app/Ostrel.app"},
     .err = kThroughLink + " {T}/link-app"},
    {.name = "LinkedFolderThenDotDotRefused",
     .arguments = {kSetting, "{T}/app/Ostrel.app/Contents/Resources/link-dir/../dir"},
     .err = kThroughLink},
    {.name = "RelativeThroughLinkRefused", .arguments = {kSetting, "link-app/Ostrel.app"}, .err = kThroughLink},
    {.name = "DotDotInsideTheTreeFollowed", .arguments = {kSetting, "{T}/app/Ostrel.app/Contents/../../Ostrel.app"},
     .removed = "app/Ostrel.app"},
    {.name = "InsideHomeRemoved", .arguments = {kSetting, "{T}/home/sub/inst"}, .removed = "home/sub/inst"},
    {.name = "RelativeInsideHomeRemoved", .arguments = {kSetting, "sub/inst"}, .removed = "home/sub/inst",
     .workingDirectory = "home"},
};

// The name function makes each case appear by its own name and not by its index. GoogleTest needs
// these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ToolCaseTest, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The arguments may hold "{T}" because they pass through Run; `out` is compared as it stands.
struct HelpCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string out;  // the start of standard output
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class HelpTest : public CleanupToolTest, public testing::WithParamInterface<HelpCase> {};

// Help and version are printed at once and nothing is removed, even with a
// location beside them.
TEST_P(HelpTest, PrintsAndRemovesNothing) {
    const auto before = Snapshot(root());
    const ToolResult result = RunTool(Run(GetParam().arguments, Xdg::Config));
    ExpectExitedZero(result);
    // Only the start is compared, so the rest of the help text can change without touching the
    // table.
    EXPECT_TRUE(result.out.starts_with(GetParam().out)) << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Snapshot(root()), before);
}

// The last two help cases put the option after and before a valid location, since a tool that
// acted on arguments as it read them could remove app/ before it came to "--help".
const HelpCase kHelpCases[] = {
    {"LongHelp", {"--help"}, "Usage: cleanup --installLocation=DIR\n       cleanup -installLocation DIR\n"},
    {"ShortHelp", {"-h"}, "Usage: cleanup"},
    {"HelpAfterALocation", {"-installLocation", "{T}/app", "--help"}, "Usage: cleanup"},
    {"ShortHelpBeforeALocation", {"-h", "--installLocation={T}/app"}, "Usage: cleanup"},
    {"Version", {"--version"}, std::string("cleanup (Ostrel) ") + OSTREL_VERSION + "\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, HelpTest, testing::ValuesIn(kHelpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A path is printed on one line whatever it holds.
TEST_F(CleanupToolTest, PathWithALineBreakIsPrintedOnOneLine) {
    MakeBundle(root() + "/two\nlines");
    const ToolResult result = RunTool(Run({kSetting, "{T}/two\nlines"}, Xdg::Config));
    ExpectRemoved(result, root() + "/two\nlines");
    // ExpectRemoved builds its line with the same Printable function that it checks, so the
    // expected text is also written out here: the line break must appear as a backslash and an n.
    EXPECT_EQ(result.out, "cleanup: removed " + root() + "/two\\nlines\n");
    EXPECT_FALSE(Exists(root() + "/two\nlines"));
}

// The home folder bind-mounted inside an installation: the mount point is
// skipped and named, the home keeps all it holds, everything else of the
// installation goes, and its marker stays until a later run can finish.
TEST_F(CleanupToolTest, HomeMountedInsideTheInstallationIsSkippedAndSaid) {
    const std::string mountPoint = root() + "/app/Ostrel.app/Contents/Resources/home";
    MakeDir(mountPoint);
    // Both snapshots are taken before the mount exists, so they hold the true content to compare
    // with after each run.
    const auto home = Snapshot(root() + "/home");
    const auto outside = Snapshot(root() + "/outside");
    // Held by pointer so that the mount can be undone in the middle of the test, before the second
    // run.
    auto mount = std::make_unique<BindMount>(root() + "/home", mountPoint);
    if (!mount->mounted()) GTEST_SKIP() << "bind mounts are not allowed here";

    const ToolResult result = RunTool(Run({kOption + "={T}/app"}, Xdg::Config));

    ExpectExitedZero(result);
    // The removal line stands for a complete removal, so it must be absent when the mount point
    // had to stay.
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Contains(result.err, "cleanup: skipped " + mountPoint + ": another file system is mounted there\n"))
        << result.err;
    EXPECT_TRUE(Contains(result.err, "cleanup: " + root() + "/app is not removed completely")) << result.err;
    EXPECT_EQ(Snapshot(root() + "/home"), home);
    EXPECT_EQ(Snapshot(root() + "/outside"), outside);
    // These lie beside the mount point, not above it. Their absence shows that the tool went on
    // after the skip instead of giving up.
    EXPECT_FALSE(Exists(root() + "/app/cleanup"));
    EXPECT_FALSE(Exists(root() + "/app/Ostrel.app/Contents/Frameworks"));
    EXPECT_FALSE(Exists(root() + "/app/Ostrel.app/Contents/MacOS/node_installs"));
    // Without this file the second run would find a folder that no longer counts as an
    // installation and would refuse it.
    EXPECT_TRUE(Exists(root() + "/app/Ostrel.app/Contents/MacOS/ostrel"));

    // With the mount gone its folder is an ordinary empty one, so the same command now finishes
    // and prints no complaint.
    mount.reset();
    ExpectRemoved(RunTool(Run({kOption + "={T}/app"}, Xdg::Config)), root() + "/app");
    EXPECT_FALSE(Exists(root() + "/app"));
    EXPECT_EQ(Snapshot(root() + "/home"), home);
}

// A bind mount is no symbolic link and its path shares no text with HOME, so neither the link
// check nor a comparison of paths would notice that this is the home folder.
TEST_F(CleanupToolTest, HomeReachedThroughABindMountIsRefused) {
    MakeDir(root() + "/home-mount");
    // The home folder gets the marker of an installation, so the refusal cannot come from a
    // missing marker.
    MakeBundle(root() + "/home");
    BindMount mount(root() + "/home", root() + "/home-mount");
    if (!mount.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    // Taken while the mount is in place, so both snapshots see the same tree.
    const auto before = Snapshot(root());

    const ToolResult result = RunTool(Run({kSetting, "{T}/home-mount"}, Xdg::Config));

    ExpectRefused(result, "cleanup: refused to remove " + root() + "/home-mount: it is the home folder");
    EXPECT_EQ(Snapshot(root()), before);
    EXPECT_TRUE(Exists(root() + "/home/canary"));
}

// The trap used below really stops a removal: without it the "/" cases would
// prove nothing.
TEST_F(CleanupToolTest, RemovalTrapKillsTheToolBeforeItRemovesAnything) {
    const auto before = Snapshot(root());
    ToolRun run = Run({kSetting, "{T}/app"}, Xdg::Config);
    // The location is one that the first table case removes, so the trap alone can be what keeps
    // app/ here.
    run.trapRemovals = true;

    const ToolResult result = RunTool(run);

    // Checked before the other results, because without the filter there is no signal to expect.
    if (result.trapUnavailable) GTEST_SKIP() << "seccomp filters are not available here";
    EXPECT_FALSE(result.exited);
    // SIGSYS is the signal seccomp uses for a forbidden system call, so the tool did reach a
    // removal and was ended there.
    EXPECT_EQ(result.signal, SIGSYS);
    EXPECT_EQ(Snapshot(root()), before);
}

// With `fromStore` the path goes into the settings file and the command line stays empty, so both
// ways in are tested.
struct RootCase {
    const char* name;
    std::string path;     // "{T}" stands for the test tree; "{PASSWD_HOME}" for the real user's home
    bool fromStore;
};

void PrintTo(const RootCase& c, std::ostream* out) { *out << c.name; }

class RootRefusalTest : public CleanupToolTest, public testing::WithParamInterface<RootCase> {};

// "/", the real user's home and the system's folders are refused. The tool
// only runs after the guard itself has refused the same path, and it runs
// under a seccomp trap that kills it on its first unlink or rmdir, so a
// faulty guard fails the test instead of removing anything.
TEST_P(RootRefusalTest, RefusesWithoutTouchingAnything) {
    const RootCase& c = GetParam();
    std::string path = Expand(c.path, root());
    // The mark is replaced at the start only, which keeps what follows it: "{PASSWD_HOME}/.."
    // becomes the parent of the real home.
    if (path.starts_with("{PASSWD_HOME}")) {
        const std::string home = PasswdHome();
        if (home.empty() || !Exists(home)) GTEST_SKIP() << "the real user has no existing home";
        path.replace(0, std::string("{PASSWD_HOME}").size(), home);
    }
    // Some paths depend on the system, such as the multiarch library folder. A missing one would
    // be reported as nothing to remove and not as refused.
    if (!Exists(path)) GTEST_SKIP() << path << " does not exist here";
    // The same two homes that the tool can find: the HOME that Run gives it and the one in the
    // password database.
    const std::vector<std::string> homesSeenByTool{root() + "/home", PasswdHome()};
    // This has to be an ASSERT: it leaves the test at once, while an EXPECT would go on and start
    // the tool on a real folder.
    ASSERT_TRUE(cleanup::IsProtectedPath(path, homesSeenByTool)) << "the guard does not refuse " << path;

    ToolRun run = c.fromStore ? Run({}, Xdg::Config) : Run({kSetting, path}, Xdg::Config);
    if (c.fromStore) {
        const std::string content = "[Defaults]\ninstallLocation=" + path + "\n";
        // Proves that the key file reader returns exactly this path. A path changed by escaping
        // would send the tool to some other folder than the one the guard was asked about.
        ASSERT_EQ(ostrel::KeyFileString(content, "Defaults", "installLocation"), path);
        WriteStore(Store::InXdg, content);
    }
    run.trapRemovals = true;
    const auto before = Snapshot(root());

    const ToolResult result = RunTool(run);

    if (result.trapUnavailable) GTEST_SKIP() << "seccomp filters are not available here";
    // The reasons differ between the cases, so only their common beginning is compared.
    ExpectRefused(result, "cleanup: refused to remove ");
    EXPECT_EQ(Snapshot(root()), before);
    EXPECT_TRUE(Exists(root() + "/home/canary"));
}

// Many rows are other spellings of one folder: "/./.." is "/", and "//usr/./bin/" is /usr/bin. The
// long climb from "{T}" also ends at "/", because ".." in the root folder stays there and surplus
// steps do no harm. "{T}/.." is the folder that holds the test tree.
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
    {"UsrLibMultiarch", "/usr/lib/x86_64-linux-gnu", false},
    {"UsrShareDoc", "/usr/share/doc", false},
    {"Etc", "/etc", false},
    {"EtcSsl", "/etc/ssl", false},
    {"Var", "/var/", false},
    {"VarLib", "/var/lib", false},
    {"VarLibDpkg", "/var/lib/dpkg", false},
    {"Bin", "/bin", false},
    {"Lib", "/lib", false},
    {"Boot", "/boot", false},
    {"Home", "/home", false},
    {"Opt", "/opt", false},
    {"Tmp", "/tmp", false},
    {"TmpClimbedTo", "{T}/..", false},
    {"EtcFromStore", "/etc", true},
    {"EtcSslFromStore", "/etc/ssl", true},
};

INSTANTIATE_TEST_SUITE_P(Table, RootRefusalTest, testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another user's home is refused even when it holds the bundle's marker: a
// password database of the test's own names the user.
TEST_F(CleanupToolTest, OtherUsersHomeIsRefused) {
    const std::string bob = root() + "/people/bob";
    MakeBundle(bob);
    // The line for bob gives a home that is neither HOME nor the current user's, so the tool can
    // learn of it only by going through the database.
    WriteFile(root() + "/passwd", "root:x:0:0:root:/root:/bin/sh\nbob:x:1002:1002::" + bob + ":/bin/sh\n");
    // Mounted over the real file, so the tool reads this text through its normal lookup. The mount
    // lasts until the end of the test.
    BindMount passwd(root() + "/passwd", "/etc/passwd");
    if (!passwd.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    const auto before = Snapshot(root());
    ToolRun run = Run({kSetting, bob}, Xdg::Config);
    run.trapRemovals = true;

    const ToolResult result = RunTool(run);

    if (result.trapUnavailable) GTEST_SKIP() << "seccomp filters are not available here";
    // The message names bob's folder as the home, which shows that the refusal comes from the
    // database entry and not from the missing or present marker.
    ExpectRefused(result, "cleanup: refused to remove " + bob + ": it is the home folder " + bob);
    EXPECT_EQ(Snapshot(root()), before);
}

// A system folder is refused as such, not because of what is in it: in a
// mount namespace of the test's own, a throwaway folder is mounted over one
// and the tool is run without any trap. An installation inside it goes.
TEST_F(CleanupToolTest, SystemFolderRefusedButAnInstallationInsideItIsNot) {
    std::string system;
    for (const char* candidate : {"/srv", "/mnt", "/media", "/opt"})
        if (std::filesystem::is_directory(std::filesystem::symlink_status(candidate))) {
            system = candidate;
            break;
        }
    if (system.empty()) GTEST_SKIP() << "none of the candidate system folders exists";
    MakeDir(root() + "/stand-in");
    WriteFile(root() + "/stand-in/canary", "system");
    MakeInstallFolder(root() + "/stand-in/ostrel");
    // The folder mounted over the system one is itself marked as an installation, so being a
    // system folder is the one reason left to refuse it.
    MakeBundle(root() + "/stand-in");
    BindMount mount(root() + "/stand-in", system);
    if (!mount.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    // The tool runs without a trap here, so the test must stop at once if the mount does not show;
    // otherwise the runs below would reach the real folder.
    ASSERT_TRUE(Exists(system + "/canary")) << "the stand-in is not what the tool sees";

    ExpectRefused(RunTool(Run({kSetting, system}, Xdg::Config)), "it is the system folder " + system);
    // The same folder spelled with a trailing "/." must be recognised and reported under its plain
    // name.
    ExpectRefused(RunTool(Run({kSetting, system + "/."}, Xdg::Config)), "it is the system folder " + system);
    EXPECT_TRUE(Exists(system + "/canary"));
    EXPECT_TRUE(Exists(system + "/ostrel/cleanup"));

    ExpectRemoved(RunTool(Run({kSetting, system + "/ostrel"}, Xdg::Config)), system + "/ostrel");
    // The mount shows the same files under two paths, so the removal made through the system
    // folder is visible here, and the canary beside it must remain.
    EXPECT_FALSE(Exists(root() + "/stand-in/ostrel"));
    EXPECT_TRUE(Exists(root() + "/stand-in/canary"));
}

// Below /usr/local an installation of the administrator's own goes; one
// anywhere else in /usr is the package manager's and is refused. Fresh
// file systems stand in for both folders.
TEST_F(CleanupToolTest, InstallationUnderUsrLocalGoesButNotOneElsewhereInUsr) {
    // Either folder serves, as both lie in /usr but outside /usr/local; /usr/src is the fallback
    // when /usr/games is absent.
    const std::string packaged = std::filesystem::is_directory("/usr/games") ? "/usr/games" : "/usr/src";
    if (!std::filesystem::is_directory("/usr/local") || !std::filesystem::is_directory(packaged))
        GTEST_SKIP() << "/usr/local or " << packaged << " is missing here";
    // The empty file system hides the real content while it is mounted, so the installation made
    // below is written into memory and not into the real /usr/local.
    TmpfsMount local("/usr/local");
    if (!local.mounted()) GTEST_SKIP() << "mounts are not allowed here";
    TmpfsMount other(packaged);
    // Not a skip like the one above: mounting has just worked, so a failure here is an error, and
    // going on would write into the real system folder.
    ASSERT_TRUE(other.mounted());
    MakeInstallFolder("/usr/local/lib/ostrel");
    MakeInstallFolder(packaged + "/ostrel");

    ExpectRemoved(RunTool(Run({kOption + "=/usr/local/lib/ostrel"}, Xdg::Config)), "/usr/local/lib/ostrel");
    EXPECT_FALSE(Exists("/usr/local/lib/ostrel"));
    // The parent stays although it is now empty: a removal takes the named folder and does not
    // tidy up above it.
    EXPECT_TRUE(Exists("/usr/local/lib"));

    ExpectRefused(RunTool(Run({kOption + "=" + packaged + "/ostrel"}, Xdg::Config)),
                  "cleanup: refused to remove " + packaged + "/ostrel: it is inside /usr, which the system");
    // The marker is still in place, so the refusal was for the location and the installation was
    // left whole.
    EXPECT_TRUE(Exists(packaged + "/ostrel/Ostrel.app/Contents/MacOS/ostrel"));
}

}  // namespace
