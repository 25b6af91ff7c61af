// Unit tests of the guard that keeps "/", the home folders and the system's
// folders from being removed. Nothing here removes anything: the guard is
// only asked.
#include "location_guard.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cleanup::IsProtectedPath;
using cleanup_test::BindMount;
using cleanup_test::MakeDir;
using cleanup_test::MakeSymlink;
using cleanup_test::TempDir;
using cleanup_test::WriteFile;

// Replaces each "{T}" in TEXT with ROOT. The search resumes after the inserted text, so a root
// that itself held "{T}" would not be expanded again without end. With root "/tmp/x", "{T}/home"
// becomes "/tmp/x/home" and the search goes on at index 6.
std::string Expand(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{T}"); at != std::string::npos; at = text.find("{T}", at + root.size()))
        text.replace(at, 3, root);
    return text;
}

// Changes the working directory for one scope.
class WorkingDirectory {
public:
    // An empty path leaves the working directory as it is. Failures are told with ADD_FAILURE
    // because the fatal assertions return from the function, which a constructor does not allow.
    explicit WorkingDirectory(const std::string& path) {
        char buffer[4096];
        // The old directory must be read before the chdir below. If getcwd fails, saved_ stays
        // empty and the destructor does not try to go back.
        if (::getcwd(buffer, sizeof buffer) != nullptr) saved_ = buffer;
        if (!path.empty() && ::chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
    }
    ~WorkingDirectory() {
        if (!saved_.empty() && ::chdir(saved_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_;
    }

private:
    std::string saved_;
};

// One row of the table. Every field has a default, so a row names only what differs, in the order
// of declaration. A row without .homes protects "{T}/home", while .homes = {} protects no home at
// all. A row without .isProtected expects false.
struct GuardCase {
    const char* name{};
    std::string path{};                              // "{T}" stands for the test folder
    std::vector<std::string> homes{"{T}/home"};
    std::string workingDirectory{};                  // empty: unchanged
    bool isProtected{};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class GuardTest : public testing::TestWithParam<GuardCase> {
protected:
    // Builds the tree that the "{T}" paths of the table point into. GoogleTest makes a new fixture
    // object for each row, so no row sees what another left behind.
    void SetUp() override {
        const std::string& t = root_.path();
        MakeDir(t + "/home/sub");
        WriteFile(t + "/home/canary", "home");
        MakeDir(t + "/app");
        WriteFile(t + "/app/file", "app");
        // Begins with the same letters as "home", so a guard that compared bare string prefixes
        // would wrongly protect it.
        MakeDir(t + "/homework");
        MakeSymlink(t + "/home", t + "/link-home");
        MakeSymlink(t + "/app", t + "/link-app");
        MakeSymlink("/", t + "/link-root");
        // The target is never created. Making a symbolic link does not check it, and the row
        // DanglingLink expects such a link to be removable.
        MakeSymlink(t + "/nowhere", t + "/dangling");
        // A link to itself: resolving anything through it fails with ELOOP, which the row
        // UnresolvablePath expects to be answered with "protected".
        MakeSymlink(t + "/loop", t + "/loop");
    }
    TempDir root_;
};

TEST_P(GuardTest, DecidesWhetherThePathIsProtected) {
    const GuardCase& c = GetParam();
    std::vector<std::string> homes;
    // The homes may hold "{T}" too, so they are expanded just like the path. An empty home stays
    // empty and reaches the guard as it is.
    for (const std::string& home : c.homes) homes.push_back(Expand(home, root_.path()));
    // Must live until the guard has been asked, since relative paths such as ".." are resolved
    // against it. It is a local of the test body, so the old directory is restored before the
    // fixture's root_ is destroyed.
    WorkingDirectory cwd(Expand(c.workingDirectory, root_.path()));
    // Tests the unexpanded path: "{T}/..." begins with a brace, so only rows naming a real path of
    // the machine can be skipped, such as "/usr/lib/x86_64-linux-gnu" on another architecture. A
    // missing path that is expected to be unprotected still runs, as MissingInsideSystemFolder
    // does.
    if (c.path.starts_with("/") && !cleanup_test::Exists(c.path) && c.isProtected)
        GTEST_SKIP() << c.path << " does not exist here";
    EXPECT_EQ(IsProtectedPath(Expand(c.path, root_.path()), homes), c.isProtected) << Expand(c.path, root_.path());
}

// The rows fix several rules. A path is judged by where it leads, so other spellings of a home are
// refused as the home is, and so is a folder that contains a home. A link as the last part may be
// removable ("{T}/link-app" is), but a link on the way is refused ("{T}/link-app/file"), even if
// the end is missing. What lies inside a home is removable, while existing folders inside system
// trees are not. The long runs of ".." rely on the parent of "/" being "/", so surplus steps do no
// harm.
const GuardCase kGuardCases[] = {
    {.name = "Root", .path = "/", .isProtected = true},
    {.name = "RootWithoutAnyHome", .path = "/", .homes = {}, .isProtected = true},
    {.name = "RootDoubleSlash", .path = "//", .isProtected = true},
    {.name = "RootDot", .path = "/./", .isProtected = true},
    {.name = "RootDotDot", .path = "/..", .isProtected = true},
    {.name = "RootClimbedTo", .path = "{T}/../../../../../../../../../..", .isProtected = true},
    {.name = "RootRelative", .path = "../../../../../../../../../..", .workingDirectory = "{T}", .isProtected = true},
    {.name = "LinkToRoot", .path = "{T}/link-root", .isProtected = true},
    {.name = "LinkToRootWithSlash", .path = "{T}/link-root/", .isProtected = true},
    {.name = "Home", .path = "{T}/home", .isProtected = true},
    {.name = "HomeWithSlash", .path = "{T}/home/", .isProtected = true},
    {.name = "HomeWithSlashes", .path = "{T}/home///", .isProtected = true},
    {.name = "HomeDoubleSlashInside", .path = "{T}//home", .isProtected = true},
    {.name = "HomeDot", .path = "{T}/home/.", .isProtected = true},
    {.name = "HomeFromChild", .path = "{T}/home/sub/..", .isProtected = true},
    {.name = "HomeFromSibling", .path = "{T}/app/../home", .isProtected = true},
    {.name = "LinkToHome", .path = "{T}/link-home", .isProtected = true},
    {.name = "LinkToHomeWithSlash", .path = "{T}/link-home/", .isProtected = true},
    {.name = "LinkToHomeChildParent", .path = "{T}/link-home/sub/..", .isProtected = true},
    {.name = "HomeRelative", .path = "home", .workingDirectory = "{T}", .isProtected = true},
    {.name = "HomeAsDot", .path = ".", .workingDirectory = "{T}/home", .isProtected = true},
    {.name = "HomeGivenWithSlash", .path = "{T}/home", .homes = {"{T}/home/"}, .isProtected = true},
    {.name = "HomeGivenAsLink", .path = "{T}/home", .homes = {"{T}/link-home"}, .isProtected = true},
    {.name = "SecondHome", .path = "{T}/home", .homes = {"{T}/app/file", "{T}/home"}, .isProtected = true},
    {.name = "UnresolvablePath", .path = "{T}/loop/inside", .isProtected = true},
    {.name = "Folder", .path = "{T}/app", .isProtected = false},
    {.name = "FolderWithSlash", .path = "{T}/app/", .isProtected = false},
    {.name = "FolderRelative", .path = "app", .workingDirectory = "{T}", .isProtected = false},
    {.name = "LinkToFolder", .path = "{T}/link-app", .isProtected = false},
    {.name = "InsideHome", .path = "{T}/home/sub", .isProtected = false},
    {.name = "FileInsideHome", .path = "{T}/home/canary", .isProtected = false},
    {.name = "SameNamePrefixAsHome", .path = "{T}/homework", .isProtected = false},
    {.name = "ParentOfHome", .path = "{T}", .isProtected = true},
    {.name = "ParentOfHomeWithDotDot", .path = "{T}/home/sub/../..", .isProtected = true},
    {.name = "ParentOfHomeRelative", .path = "..", .workingDirectory = "{T}/home", .isProtected = true},
    {.name = "ParentOfHomeGivenAsLink", .path = "{T}", .homes = {"{T}/link-home"}, .isProtected = true},
    {.name = "LinkOnTheWay", .path = "{T}/link-app/file", .isProtected = true},
    {.name = "LinkOnTheWayThenDotDot", .path = "{T}/link-app/../app", .isProtected = true},
    {.name = "MissingBehindALink", .path = "{T}/link-app/missing", .isProtected = true},
    {.name = "SystemFolder", .path = "/usr", .isProtected = true},
    {.name = "SystemFolderSpelledOddly", .path = "/usr/../etc/./", .isProtected = true},
    {.name = "SystemFolderAboveTheTree", .path = "/tmp", .homes = {}, .isProtected = true},
    {.name = "MissingInsideSystemFolder", .path = "/usr/share/no-such-ostrel-folder", .isProtected = false},
    {.name = "InsideUsr", .path = "/usr/share/doc", .homes = {}, .isProtected = true},
    {.name = "UsrLibMultiarch", .path = "/usr/lib/x86_64-linux-gnu", .homes = {}, .isProtected = true},
    {.name = "EtcSsl", .path = "/etc/ssl", .homes = {}, .isProtected = true},
    {.name = "VarLibDpkg", .path = "/var/lib/dpkg", .homes = {}, .isProtected = true},
    {.name = "DeepInsideVar", .path = "/var/lib/dpkg/info", .homes = {}, .isProtected = true},
    {.name = "InsideEtcSpelledOddly", .path = "/tmp/../etc//ssl/.", .homes = {}, .isProtected = true},
    {.name = "UsrLocalSrc", .path = "/usr/local/src", .homes = {}, .isProtected = true},
    {.name = "DotDotInsideTheTree", .path = "{T}/home/../app", .isProtected = false},
    {.name = "Missing", .path = "{T}/missing", .isProtected = false},
    {.name = "MissingUnderAFile", .path = "{T}/app/file/x", .isProtected = false},
    {.name = "DanglingLink", .path = "{T}/dangling", .isProtected = false},
    {.name = "HomeWhenNotAmongHomes", .path = "{T}/home", .homes = {}, .isProtected = false},
    {.name = "EmptyHomeIgnored", .path = "{T}/app", .homes = {""}, .isProtected = false},
};

// Uses the row's name as the suffix of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, GuardTest, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bind mount makes the same directory reachable under an unrelated path,
// which no comparison of path names can see.
TEST(GuardBindMountTest, HomeMountedElsewhereIsProtectedAndOtherMountsAreNot) {
    // Declared before the mounts, so it is destroyed after them: the folders are unmounted before
    // the temporary folder goes.
    TempDir root;
    const std::string& t = root.path();
    MakeDir(t + "/home");
    MakeDir(t + "/app");
    MakeDir(t + "/home-mount");
    MakeDir(t + "/app-mount");
    BindMount homeMount(t + "/home", t + "/home-mount");
    // The first mount shows whether mounting is allowed here. Once it has worked, a failure of the
    // second is an error and no reason to skip.
    if (!homeMount.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    BindMount appMount(t + "/app", t + "/app-mount");
    ASSERT_TRUE(appMount.mounted());

    EXPECT_TRUE(IsProtectedPath(t + "/home-mount", {t + "/home"}));
    // The counterpart of the check above: being a mount point alone does not make a folder
    // protected.
    EXPECT_FALSE(IsProtectedPath(t + "/app-mount", {t + "/home"}));
}

// A system tree mounted elsewhere is judged as what it is: what lies inside
// it is refused under any name.
TEST(GuardBindMountTest, SystemTreeMountedElsewhereIsProtectedInside) {
    TempDir root;
    const std::string& t = root.path();
    MakeDir(t + "/etc-view");
    MakeDir(t + "/root-view");
    BindMount etc("/etc", t + "/etc-view");
    if (!etc.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    BindMount slash("/", t + "/root-view");
    ASSERT_TRUE(slash.mounted());
    // MakeDir left etc-view empty, so finding passwd there proves that the real /etc shows through
    // before the guard is asked about it.
    ASSERT_TRUE(cleanup_test::Exists(t + "/etc-view/passwd"));

    // The list of homes is empty in all these calls, so a refusal cannot come from the protection
    // of a home.
    EXPECT_TRUE(IsProtectedPath(t + "/etc-view", {}));
    EXPECT_TRUE(IsProtectedPath(t + "/etc-view/default", {}));
    EXPECT_TRUE(IsProtectedPath(t + "/root-view/usr", {}));
    EXPECT_TRUE(IsProtectedPath(t + "/root-view/usr/share", {}));
    EXPECT_TRUE(IsProtectedPath(t + "/root-view/usr/share/doc", {}));
    EXPECT_TRUE(IsProtectedPath(t + "/root-view/etc/default", {}));
}

// Every user's home is protected: a password database of the test's own
// names two more users, whose homes are in the test folder.
TEST(GuardOtherUsersTest, HomesOfEveryUserInThePasswordDatabaseAreProtected) {
    TempDir root;
    const std::string& t = root.path();
    MakeDir(t + "/people/alice/inst");
    MakeDir(t + "/people/bob");
    // The home is the sixth field. The one of bob ends in a slash, so the checks below also cover
    // an entry whose spelling differs from the path asked about.
    WriteFile(t + "/passwd",
              "root:x:0:0:root:/root:/bin/sh\n"
              "alice:x:1001:1001::" + t + "/people/alice:/bin/sh\n"
              "bob:x:1002:1002::" + t + "/people/bob/:/bin/sh\n");
    // Covers /etc/passwd in this process's own mount namespace only. It has to stay mounted while
    // ProtectedHomes runs, and it is unmounted before root is destroyed.
    BindMount passwd(t + "/passwd", "/etc/passwd");
    if (!passwd.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";

    const std::vector<std::string> homes = cleanup::ProtectedHomes();

    // A superset is enough, because HOME and the running user's home may be listed too. The slash
    // after bob is expected to be kept as written in the database.
    EXPECT_THAT(homes, testing::IsSupersetOf({t + "/people/alice", t + "/people/bob/"}));
    EXPECT_TRUE(IsProtectedPath(t + "/people/alice", homes));
    EXPECT_TRUE(IsProtectedPath(t + "/people/bob", homes));
    // Holds both homes without being one, so it is refused as a parent.
    EXPECT_TRUE(IsProtectedPath(t + "/people", homes));
    EXPECT_FALSE(IsProtectedPath(t + "/people/alice/inst", homes));
}

// Sets or unsets HOME for one scope.
class HomeVariable {
public:
    // A null VALUE unsets HOME, while an empty string sets it to nothing. The old value is copied
    // first, because setenv may invalidate the pointer that getenv returned.
    explicit HomeVariable(const char* value) {
        if (const char* old = std::getenv("HOME")) saved_ = old;
        if (value != nullptr) ::setenv("HOME", value, 1);
        else ::unsetenv("HOME");
    }
    ~HomeVariable() {
        if (saved_) ::setenv("HOME", saved_->c_str(), 1);
        else ::unsetenv("HOME");
    }

private:
    // Empty when HOME was not set, which the destructor must tell apart from a HOME set to an
    // empty string.
    std::optional<std::string> saved_;
};

// HOME, the running user's home, and the home of each user of /etc/passwd
// (the sixth field of each line), as read here.
std::vector<std::string> Expected(const char* home) {
    std::vector<std::string> expected;
    if (home != nullptr && *home != '\0') expected.emplace_back(home);
    // Asked for separately because the running user may come from another source than /etc/passwd.
    // The result lies in static storage, so the string is copied at once.
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && *user->pw_dir != '\0')
        expected.emplace_back(user->pw_dir);
    std::ifstream database("/etc/passwd");
    for (std::string line; std::getline(database, line);) {
        std::istringstream fields(line);
        std::string field;
        int count = 0;
        while (count < 6 && std::getline(fields, field, ':')) ++count;
        // The loop stops before it reads a seventh field, so field still holds the sixth. For
        // "bob:x:1002:1002::/b:/bin/sh" the empty fifth field counts, and "/b" is taken. A line
        // with fewer fields ends with a lower count and is passed over.
        if (count == 6 && !field.empty()) expected.push_back(field);
    }
    // std::unique drops only neighbours that are equal, hence the sort. The same home often comes
    // from several sources, but "/b" and "/b/" remain two entries.
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    return expected;
}

// A null home runs the test with HOME unset, an empty one with HOME set to nothing. Both add no
// entry to the expected list.
struct HomesCase {
    const char* name;
    const char* home;
};

void PrintTo(const HomesCase& c, std::ostream* out) { *out << c.name; }

class ProtectedHomesTest : public testing::TestWithParam<HomesCase> {};

TEST_P(ProtectedHomesTest, NamesHomeVariableAndEveryPasswdHome) {
    // Has to come before both calls below, since ProtectedHomes is to be tested under this HOME.
    HomeVariable home(GetParam().home);
    const std::vector<std::string> homes = cleanup::ProtectedHomes();
    const std::vector<std::string> expected = Expected(GetParam().home);
    // Without this, two empty lists would match and the test would pass without having compared
    // anything.
    ASSERT_FALSE(expected.empty()) << "the real user has no home in the password database";
    // Matches one to one in any order, so a home listed twice fails as much as a missing or an
    // additional one.
    EXPECT_THAT(homes, testing::UnorderedElementsAreArray(expected));
}

const HomesCase kHomesCases[] = {
    {"HomeSet", "/some/where/home"},
    {"HomeUnset", nullptr},
    {"HomeEmpty", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ProtectedHomesTest, testing::ValuesIn(kHomesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
