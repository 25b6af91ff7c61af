// The removal of an installation, called in the test's own process on real
// folders: what counts as an installation, what is refused and left as it
// was, and what a mount inside one does.
#include "installation_removal.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cleanup::CleanupResult;
using cleanup::RefusalKind;
using cleanup::RemoveInstallation;
using cleanup_test::BindMount;
using cleanup_test::Exists;
using cleanup_test::MakeBundle;
using cleanup_test::MakeDir;
using cleanup_test::MakeInstallFolder;
using cleanup_test::MakeSymlink;
using cleanup_test::Snapshot;
using cleanup_test::TempDir;
using cleanup_test::TmpfsMount;
using cleanup_test::Without;
using cleanup_test::WriteFile;
using Outcome = CleanupResult::Outcome;

// Puts the test folder's path in place of each "{T}", which is three characters long. The search
// goes on behind the inserted text, so a root that itself held "{T}" could not make the loop
// endless. With the root /tmp/x, "{T}/home/../inst" becomes "/tmp/x/home/../inst"; a text without
// the mark, such as the empty location, comes back unchanged.
std::string Expand(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{T}"); at != std::string::npos; at = text.find("{T}", at + root.size()))
        text.replace(at, 3, root);
    return text;
}

// Lets a failed comparison show "Refused" against "Removed" instead of two numbers. The switch has
// no default, so a compiler can warn when an outcome is added but not named here.
const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Removed: return "Removed";
        case Outcome::PartlyRemoved: return "PartlyRemoved";
        case Outcome::Refused: return "Refused";
        case Outcome::Missing: return "Missing";
    }
    return "?";
}

// Rows use designated initializers, which must keep the order of these members; the empty defaults
// let a row leave out what does not apply to it.
struct LayoutCase {
    const char* name{};
    // Builds the case's items in the test folder "{T}", beside:
    //   home/            the protected home
    //   outside/         targets of links, which must survive
    std::function<void(const std::string& t)> make{};
    std::string path{};         // the location; "{T}" stands for the test folder
    Outcome outcome{};
    // Compared only when the outcome is Refused. A refused row that leaves it out would be checked
    // against the enumerator with the value zero, so it should be given.
    RefusalKind refusal{};      // when refused
    // Relative to the test folder, not to the location: BundleInsideInstallFolder removes
    // "inst/Ostrel.app" and leaves the rest of inst in place.
    std::string removed{};      // relative path that goes; empty: nothing changes
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LayoutTest : public testing::TestWithParam<LayoutCase> {
protected:
    // Runs before the row's own items are made, so a row can build inside home or point links at
    // outside. The files here have known contents, and damage to them shows up when the snapshots
    // are compared.
    void SetUp() override {
        const std::string& t = root_.path();
        MakeDir(t + "/home/sub");
        WriteFile(t + "/home/canary", "home");
        MakeDir(t + "/outside/dir");
        WriteFile(t + "/outside/keep.txt", "keep");
        WriteFile(t + "/outside/dir/inner.txt", "inner");
    }
    // GoogleTest creates a new fixture object for each row, so rows do not see each other's
    // folders.
    TempDir root_;
};

TEST_P(LayoutTest, RemovesOnlyAnInstallation) {
    const LayoutCase& c = GetParam();
    const std::string& t = root_.path();
    c.make(t);
    // Taken after the row's items are made and before the removal, so that the removal is the only
    // thing that can cause a difference.
    const auto before = Snapshot(t);

    // The second argument lists the homes to protect. Passing the test's own folder makes the home
    // rules testable without touching a real one.
    const CleanupResult result = RemoveInstallation(Expand(c.path, t), {t + "/home"});

    EXPECT_STREQ(OutcomeName(result.outcome), OutcomeName(c.outcome));
    if (c.outcome == Outcome::Refused) {
        EXPECT_EQ(result.refusal.kind, c.refusal) << result.refusal.detail;
    }
    // Holds for refused and missing locations too: items left behind are reported only for a
    // removal that was begun and not completed.
    EXPECT_TRUE(result.left.empty());
    // The expected state is worked out from the earlier snapshot instead of being listed by hand:
    // for "inst" that is the snapshot without inst, while an empty member demands that nothing
    // changed.
    const auto expected = c.removed.empty() ? before : Without(before, c.removed);
    if (!c.removed.empty()) {
        // A misspelt path would take nothing out of the snapshot, and the row would then expect an
        // unchanged folder. This stops the row with a clear message instead.
        ASSERT_NE(expected, before) << "the case names nothing that exists";
    }
    // Covers the whole test folder, not just the location, so a followed link that emptied outside
    // or a touched home would fail here.
    EXPECT_EQ(Snapshot(t), expected);
}

// The two accepted shapes: here inst is the bundle itself, in the next function it is a folder
// that holds Ostrel.app.
void Bundle(const std::string& t) { MakeBundle(t + "/inst"); }
void InstallFolder(const std::string& t) { MakeInstallFolder(t + "/inst"); }

// BundleByDotDot must resolve to inst: home/.. leads back to the test folder, and Contents/.. back
// to inst. In the two home rows the marker is present, so that the home rule and not a missing
// marker has to refuse. The /usr rows name real folders of the machine, outside the snapshot; for
// them the test checks the outcome and the kind of refusal only.
const LayoutCase kLayoutCases[] = {
    {.name = "Bundle", .make = Bundle, .path = "{T}/inst", .outcome = Outcome::Removed, .removed = "inst"},
    {.name = "BundleWithSlash", .make = Bundle, .path = "{T}/inst/", .outcome = Outcome::Removed, .removed = "inst"},
    {.name = "BundleByDotDot", .make = Bundle, .path = "{T}/home/../inst/Contents/..", .outcome = Outcome::Removed,
     .removed = "inst"},
    {.name = "InstallFolder", .make = InstallFolder, .path = "{T}/inst", .outcome = Outcome::Removed,
     .removed = "inst"},
    {.name = "InstallFolderWithoutTool",
     .make = [](const std::string& t) { MakeBundle(t + "/inst/Ostrel.app"); },
     .path = "{T}/inst", .outcome = Outcome::Removed, .removed = "inst"},
    {.name = "BundleInsideInstallFolder", .make = InstallFolder, .path = "{T}/inst/Ostrel.app",
     .outcome = Outcome::Removed, .removed = "inst/Ostrel.app"},
    {.name = "LinksInsideGoAsLinks",
     .make =
         [](const std::string& t) {
             // The links lead to a folder, to a file and to nothing. They must be deleted as
             // links, without being followed. The dangling one lies beside Contents, which also
             // shows that an extra item directly in a bundle does not cause a refusal, unlike one
             // in an install folder.
             MakeBundle(t + "/inst");
             MakeSymlink(t + "/outside/dir", t + "/inst/Contents/Resources/link-dir");
             MakeSymlink(t + "/outside/keep.txt", t + "/inst/Contents/link-file");
             MakeSymlink(t + "/nowhere", t + "/inst/dangling");
         },
     .path = "{T}/inst", .outcome = Outcome::Removed, .removed = "inst"},
    {.name = "InsideHome",
     .make = [](const std::string& t) { MakeBundle(t + "/home/sub/inst"); },
     .path = "{T}/home/sub/inst", .outcome = Outcome::Removed, .removed = "home/sub/inst"},
    {.name = "InstallFolderWithAnotherItem",
     .make =
         [](const std::string& t) {
             MakeInstallFolder(t + "/inst");
             // One item beside the bundle and the tool is enough to refuse the whole folder, since
             // removing it would take the user's file along.
             WriteFile(t + "/inst/notes.txt", "mine");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::OtherItems},
    {.name = "InstallFolderWithAnotherBundle",
     .make =
         [](const std::string& t) {
             MakeInstallFolder(t + "/inst");
             MakeBundle(t + "/inst/Other.app");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::OtherItems},
    {.name = "InstallFolderToolIsAFolder",
     .make =
         [](const std::string& t) {
             MakeBundle(t + "/inst/Ostrel.app");
             // An item named cleanup counts as the tool only if it is a regular file; a folder of
             // that name may hold anything and is treated as another item.
             MakeDir(t + "/inst/cleanup/data");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::OtherItems},
    {.name = "InstallFolderToolIsALink",
     .make =
         [](const std::string& t) {
             MakeBundle(t + "/inst/Ostrel.app");
             // The link leads to a regular file, so a check that followed links would accept it as
             // the tool.
             MakeSymlink(t + "/outside/keep.txt", t + "/inst/cleanup");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::OtherItems},
    {.name = "FolderOfOneBundleUnderAnotherName",
     .make = [](const std::string& t) { MakeBundle(t + "/apps/Other.app"); },
     .path = "{T}/apps", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "EmptyFolder",
     .make = [](const std::string& t) { MakeDir(t + "/inst"); },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "OtherProgramInMacOS",
     .make =
         [](const std::string& t) {
             MakeDir(t + "/inst/Contents/MacOS");
             // The folders are right and only the program's name differs, so the marker is the
             // file Contents/MacOS/ostrel and not the layout alone.
             WriteFile(t + "/inst/Contents/MacOS/other", "program");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "MarkerIsAFolder",
     .make = [](const std::string& t) { MakeDir(t + "/inst/Contents/MacOS/ostrel"); },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "MarkerIsALink",
     .make =
         [](const std::string& t) {
             MakeDir(t + "/inst/Contents/MacOS");
             // The target is a regular file, so the marker has to be examined without following
             // the link.
             MakeSymlink(t + "/outside/keep.txt", t + "/inst/Contents/MacOS/ostrel");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "ContentsIsALink",
     .make =
         [](const std::string& t) {
             // A real bundle stands behind the link. Following Contents would find a valid marker
             // that is not part of the tree to be removed. The next two rows repeat this with the
             // link at MacOS and at Ostrel.app, so each step on the way to the marker is covered.
             MakeBundle(t + "/outside/real");
             MakeDir(t + "/inst");
             MakeSymlink(t + "/outside/real/Contents", t + "/inst/Contents");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "MacOSIsALink",
     .make =
         [](const std::string& t) {
             MakeBundle(t + "/outside/real");
             MakeDir(t + "/inst/Contents");
             MakeSymlink(t + "/outside/real/Contents/MacOS", t + "/inst/Contents/MacOS");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "BundleInInstallFolderIsALink",
     .make =
         [](const std::string& t) {
             MakeBundle(t + "/outside/Ostrel.app");
             MakeDir(t + "/inst");
             MakeSymlink(t + "/outside/Ostrel.app", t + "/inst/Ostrel.app");
         },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotInstallation},
    {.name = "LocationIsALinkToABundle",
     .make =
         [](const std::string& t) {
             MakeBundle(t + "/inst");
             // The link's target is a valid installation, yet the location is refused and both the
             // link and the bundle must stay.
             MakeSymlink(t + "/inst", t + "/link");
         },
     .path = "{T}/link", .outcome = Outcome::Refused, .refusal = RefusalKind::Link},
    {.name = "LocationIsAFile",
     .make = [](const std::string& t) { WriteFile(t + "/inst", "file"); },
     .path = "{T}/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::NotFolder},
    {.name = "ThroughALink",
     .make =
         [](const std::string& t) {
             MakeBundle(t + "/outside/inst");
             // Here the link is in the middle of the path and inst itself is a real folder.
             // Checking only the last component would miss it, hence a refusal kind of its own.
             MakeSymlink(t + "/outside", t + "/link");
         },
     .path = "{T}/link/inst", .outcome = Outcome::Refused, .refusal = RefusalKind::ThroughLink},
    {.name = "HomeHoldingTheMarker",
     .make = [](const std::string& t) { MakeBundle(t + "/home"); },
     .path = "{T}/home", .outcome = Outcome::Refused, .refusal = RefusalKind::Home},
    {.name = "ParentOfHomeHoldingTheMarker",
     .make = [](const std::string& t) { MakeBundle(t); },
     .path = "{T}", .outcome = Outcome::Refused, .refusal = RefusalKind::HoldsHome},
    {.name = "Empty", .make = [](const std::string&) {}, .path = "", .outcome = Outcome::Refused,
     .refusal = RefusalKind::EmptyPath},
    {.name = "Missing", .make = [](const std::string&) {}, .path = "{T}/missing", .outcome = Outcome::Missing},
    {.name = "SystemFolder", .make = [](const std::string&) {}, .path = "/usr/share", .outcome = Outcome::Refused,
     .refusal = RefusalKind::SystemFolder},
    {.name = "SystemTree", .make = [](const std::string&) {}, .path = "/usr/share/doc", .outcome = Outcome::Refused,
     .refusal = RefusalKind::SystemTree},
};

INSTANTIATE_TEST_SUITE_P(Table, LayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mounts inside an installation, in a mount namespace of the test's own.
class MountedInstallationTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string& t = root_.path();
        MakeInstallFolder(t + "/inst");
        // The mount point lies deep in the bundle and away from the marker, so a run has to keep
        // the folders leading to it while it removes what is around them.
        MakeDir(t + "/inst/Ostrel.app/Contents/Resources/mnt");
        MakeDir(t + "/outside/dir");
        WriteFile(t + "/outside/keep.txt", "keep");
        WriteFile(t + "/outside/dir/inner.txt", "inner");
    }
    std::string Location() const { return root_.path() + "/inst"; }
    std::string MountPoint() const { return Location() + "/Ostrel.app/Contents/Resources/mnt"; }

    // After the run: the way to the mount point and the marker's chain stay,
    // nothing else of the installation.
    void ExpectOnlyTheWayAndTheMarkerLeft() {
        // Whatever is mounted shows up in the snapshot under mnt/ and differs between the tests,
        // so it is left out. The slash at the end of the prefix keeps the entry for mnt itself in
        // the comparison.
        std::map<std::string, std::string> left;
        for (const auto& [path, kind] : Snapshot(Location()))
            if (!path.starts_with("Ostrel.app/Contents/Resources/mnt/")) left[path] = kind;
        // The folders above mnt cannot go while it exists. The marker and its folders stay on
        // purpose: without them the next run would not recognise the installation and would refuse
        // to finish the work. The tool beside the bundle is not needed for that and is gone.
        const std::map<std::string, std::string> expected{
            {"Ostrel.app", "dir"},
            {"Ostrel.app/Contents", "dir"},
            {"Ostrel.app/Contents/MacOS", "dir"},
            {"Ostrel.app/Contents/MacOS/ostrel", "file: program"},
            {"Ostrel.app/Contents/Resources", "dir"},
            {"Ostrel.app/Contents/Resources/mnt", "dir"},
        };
        EXPECT_EQ(left, expected);
    }

    TempDir root_;
};

TEST_F(MountedInstallationTest, BindMountOfTheSameFileSystemIsSkippedAndTheRestGoes) {
    // Read before the mount exists, from the source's own path, so it can be compared again after
    // each of the two removals.
    const auto outside = Snapshot(root_.path() + "/outside");
    // Held by a pointer so that the mount can be ended in the middle of the test, before the
    // second removal.
    auto mount = std::make_unique<BindMount>(root_.path() + "/outside", MountPoint());
    // Mounting needs rights that a build machine or container may not give, so the test is skipped
    // there instead of failing.
    if (!mount->mounted()) GTEST_SKIP() << "bind mounts are not allowed here";

    const CleanupResult result = RemoveInstallation(Location(), {});

    EXPECT_STREQ(OutcomeName(result.outcome), "PartlyRemoved");
    ASSERT_EQ(result.left.size(), 1u);
    EXPECT_EQ(result.left[0].path, MountPoint());
    // A bind mount from the same file system has the same device number as its surroundings, so
    // comparing device numbers alone would miss it. EXDEV is expected all the same.
    EXPECT_EQ(result.left[0].error, EXDEV);
    EXPECT_EQ(Snapshot(root_.path() + "/outside"), outside);
    ExpectOnlyTheWayAndTheMarkerLeft();

    // Once the mount is gone, the installation can go.
    mount.reset();
    // Works only because the first run kept the marker. The installation is complete again in the
    // sense of the check, though the tool is already gone.
    EXPECT_STREQ(OutcomeName(RemoveInstallation(Location(), {}).outcome), "Removed");
    EXPECT_FALSE(Exists(Location()));
    EXPECT_EQ(Snapshot(root_.path() + "/outside"), outside);
}

TEST_F(MountedInstallationTest, TmpfsIsSkippedAndTheRestGoes) {
    TmpfsMount mount(MountPoint());
    if (!mount.mounted()) GTEST_SKIP() << "mounts are not allowed here";
    // Written after mounting, so the file lies on the tmpfs and not in the folder hidden beneath
    // it.
    WriteFile(MountPoint() + "/on-tmpfs", "tmpfs");

    const CleanupResult result = RemoveInstallation(Location(), {});

    EXPECT_STREQ(OutcomeName(result.outcome), "PartlyRemoved");
    ASSERT_EQ(result.left.size(), 1u);
    EXPECT_EQ(result.left[0].path, MountPoint());
    EXPECT_EQ(result.left[0].error, EXDEV);
    EXPECT_TRUE(Exists(MountPoint() + "/on-tmpfs"));
    ExpectOnlyTheWayAndTheMarkerLeft();
}

// The marker must be part of the tree that is removed: a bundle whose MacOS
// folder is another file system is not this installation's.
TEST_F(MountedInstallationTest, MarkerOnAnotherFileSystemIsRefused) {
    const std::string macos = Location() + "/Ostrel.app/Contents/MacOS";
    TmpfsMount mount(macos);
    if (!mount.mounted()) GTEST_SKIP() << "mounts are not allowed here";
    // The mount hides the bundle's own marker, so one with the same name and content is written on
    // the tmpfs. Name, kind and content then fit, and the file system is the only ground left for
    // refusing.
    WriteFile(macos + "/ostrel", "program");
    const auto before = Snapshot(Location());

    const CleanupResult result = RemoveInstallation(Location(), {});

    EXPECT_STREQ(OutcomeName(result.outcome), "Refused");
    EXPECT_EQ(result.refusal.kind, RefusalKind::NotInstallation);
    EXPECT_EQ(Snapshot(Location()), before);
}

// The same for the marker file itself, mounted from elsewhere on the same
// file system.
TEST_F(MountedInstallationTest, MarkerFileMountedFromElsewhereIsRefused) {
    WriteFile(root_.path() + "/outside/ostrel", "program");
    // Source and target are regular files on one file system, so neither the file's kind nor its
    // device number gives the mount away; the check has to notice the mount itself.
    BindMount mount(root_.path() + "/outside/ostrel", Location() + "/Ostrel.app/Contents/MacOS/ostrel");
    if (!mount.mounted()) GTEST_SKIP() << "bind mounts are not allowed here";
    // Includes the outside folder, so the source of the mount is checked for changes along with
    // the installation.
    const auto before = Snapshot(root_.path());

    const CleanupResult result = RemoveInstallation(Location(), {});

    EXPECT_STREQ(OutcomeName(result.outcome), "Refused");
    EXPECT_EQ(result.refusal.kind, RefusalKind::NotInstallation);
    EXPECT_EQ(Snapshot(root_.path()), before);
}

// A location that is a mount point itself: everything in it goes, the
// mount point stays and is named.
TEST_F(MountedInstallationTest, LocationThatIsAMountPointIsEmptied) {
    const std::string location = root_.path() + "/mounted";
    MakeDir(location);
    TmpfsMount mount(location);
    if (!mount.mounted()) GTEST_SKIP() << "mounts are not allowed here";
    // Must come after the mount, so that the marker is on the same file system as the location.
    // That is what separates this case from the refused ones above.
    MakeInstallFolder(location);

    const CleanupResult result = RemoveInstallation(location, {});

    EXPECT_STREQ(OutcomeName(result.outcome), "PartlyRemoved");
    ASSERT_EQ(result.left.size(), 1u);
    EXPECT_EQ(result.left[0].path, location);
    // The kernel refuses to remove a folder that something is mounted on, with EBUSY. EXDEV would
    // be wrong here, as the location was entered and emptied, not skipped.
    EXPECT_EQ(result.left[0].error, EBUSY);
    // A snapshot lists what is in a folder, not the folder itself, so an empty one means that the
    // marker went too; nothing is kept for a second run.
    EXPECT_TRUE(Snapshot(location).empty());
}

}  // namespace
