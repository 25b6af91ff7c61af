// Whole volumes: a full one, a read-only one, and moves between two. Each
// test mounts a small tmpfs of its own (root only).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "services/file_system.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
namespace files = ostrel::file_system;
using namespace services_test;

// Runs the file-system calls against small tmpfs volumes to see what they report and leave behind
// when the target is full, read-only or on another volume than the source. Each test mounts a
// volume on the "vol" folder of its own TempDir and skips itself when that fails. The tables
// supply the call or the starting item; the test body then compares the error and the contents of
// the volume. The folder is declared before the mount, because destruction runs in reverse and the
// mount has to end first. At 1 MiB, kBig is sixteen times the 64 KiB volume.
const std::string kBig(1024 * 1024, 'x');

// --- A full volume -------------------------------------------------------------

struct FullCase {
  std::string name;
  // Takes the folder as an argument because the table is built before any test has made one.
  std::function<BridgeError(const TempDir&)> call;  // "vol" is the 64 KiB volume
};

void PrintTo(const FullCase& c, std::ostream* out) { *out << c.name; }

class FullVolumeTest : public testing::TestWithParam<FullCase> {};

TEST_P(FullVolumeTest, IsOutOfSpaceAndLeavesWhatWasThere) {
  TempDir dir;
  MakeDir(dir / "vol");
  TmpfsMount volume(dir / "vol", "size=64k,mode=0755");
  // GTEST_SKIP returns from the test, so nothing below is written into the bare folder when there
  // is no mount.
  if (!volume.mounted()) GTEST_SKIP() << volume.whyNot();
  WriteBytes(dir / "vol/page.html", "old contents");
  WriteBytes(dir / "big", kBig);
  // One file of the tree fits on the volume and one does not, so a copy can fail with part of the
  // tree already made.
  MakeDir(dir / "big-tree");
  WriteBytes(dir / "big-tree/small", "s");
  WriteBytes(dir / "big-tree/big", kBig);

  EXPECT_EQ(GetParam().call(dir), BridgeError::OutOfSpace);
  // Tree lists everything below "vol", so a leftover temporary file or a half-copied folder fails
  // here just as a damaged page.html does.
  EXPECT_EQ(Tree(dir / "vol"), std::set<std::string>{"page.html -> file:old contents"});
  // A move that failed must not have removed its source.
  EXPECT_EQ(ReadBytes(dir / "big"), kBig);
  EXPECT_EQ(ReadBytes(dir / "big-tree/big"), kBig);
}

// The two moves cross volumes, where a rename alone cannot do the work. The data has to be copied,
// so they run out of space like the copies.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullVolumeTest,
    testing::Values(
        FullCase{"WriteNewFile", [](const TempDir& d) { return files::WriteFile(d / "vol/new", kBig, "utf8"); }},
        FullCase{"WriteOverFile",
                 [](const TempDir& d) { return files::WriteFile(d / "vol/page.html", kBig, "utf8"); }},
        FullCase{"CopyNewFile", [](const TempDir& d) { return files::CopyFile(d / "big", d / "vol/new"); }},
        FullCase{"CopyOverFile", [](const TempDir& d) { return files::CopyFile(d / "big", d / "vol/page.html"); }},
        FullCase{"CopyTree", [](const TempDir& d) { return files::CopyFile(d / "big-tree", d / "vol/tree"); }},
        FullCase{"MoveFileOntoVolume", [](const TempDir& d) { return files::RenameFile(d / "big", d / "vol/big"); }},
        FullCase{"MoveTreeOntoVolume",
                 [](const TempDir& d) { return files::RenameFile(d / "big-tree", d / "vol/tree"); }}),
    [](const testing::TestParamInfo<FullCase>& info) { return info.param.name; });

TEST(FullVolumeTest, WritingUntilFullEndsInOutOfSpace) {
  TempDir dir;
  MakeDir(dir / "vol");
  TmpfsMount volume(dir / "vol", "size=64k");
  if (!volume.mounted()) GTEST_SKIP() << volume.whyNot();
  const std::string chunk(8 * 1024, 'y');
  BridgeError error = BridgeError::None;
  int written = 0;
  // At most eight files of 8 KiB fit into 64 KiB, so the bound of 64 only stops the loop if the
  // volume does not fill up.
  while (error == BridgeError::None && written < 64) {
    error = files::WriteFile(dir / ("vol/part" + std::to_string(written)), chunk, "binary");
    // Only successful writes are counted, so this is both the next part number and the number of
    // files that must be there at the end.
    if (error == BridgeError::None) ++written;
  }
  EXPECT_EQ(error, BridgeError::OutOfSpace);
  EXPECT_GT(written, 0);
  // The refused file must not show up, neither under its own name nor, as checked next, under a
  // temporary one.
  EXPECT_EQ(NamesIn(dir / "vol").size(), static_cast<std::size_t>(written));
  EXPECT_EQ(TemporaryNamesIn(dir / "vol"), std::set<std::string>{});
}

// --- A read-only volume ---------------------------------------------------------

struct ReadOnlyCase {
  std::string name;
  std::function<BridgeError(const TempDir&)> call;  // "vol" is read-only
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class ReadOnlyVolumeTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyVolumeTest, CannotWrite) {
  TempDir dir;
  MakeDir(dir / "vol");
  // A read-only mount refuses changes even from root, whom permission bits would not stop.
  TmpfsMount volume(dir / "vol", "size=64k", /*readOnly=*/true);
  if (!volume.mounted()) GTEST_SKIP() << volume.whyNot();
  // The source lies outside the volume, so a copy or move can read it and fails only at its
  // destination.
  WriteBytes(dir / "src", "s");
  EXPECT_EQ(GetParam().call(dir), BridgeError::CannotWrite);
  EXPECT_EQ(NamesIn(dir / "vol"), std::set<std::string>{});
}

// SetPermissions aims at the root of the volume, as the volume is empty; the other cases try to
// add an item.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyVolumeTest,
    testing::Values(
        ReadOnlyCase{"WriteFile", [](const TempDir& d) { return files::WriteFile(d / "vol/new", "n", "utf8"); }},
        ReadOnlyCase{"CreateDir", [](const TempDir& d) { return files::CreateDir(d / "vol/new"); }},
        ReadOnlyCase{"CopyFile", [](const TempDir& d) { return files::CopyFile(d / "src", d / "vol/copy"); }},
        ReadOnlyCase{"MoveOntoVolume", [](const TempDir& d) { return files::RenameFile(d / "src", d / "vol/src"); }},
        ReadOnlyCase{"SetPermissions",
                     [](const TempDir& d) { return files::SetPosixPermissions(d / "vol", 0700); }}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// --- Moves between volumes -------------------------------------------------------

struct MoveCase {
  std::string name;
  std::function<void(const TempDir&)> setUp;  // makes "item"
  std::set<std::string> moved;                // the tree of "vol" afterwards
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveAcrossVolumesTest : public testing::TestWithParam<MoveCase> {};

// Looks at both ends of the move: the original must be gone, and the volume must hold exactly the
// expected tree.
TEST_P(MoveAcrossVolumesTest, CopiesThenRemovesTheOriginal) {
  const MoveCase& c = GetParam();
  TempDir dir;
  MakeDir(dir / "vol");
  TmpfsMount volume(dir / "vol", "size=1m");
  if (!volume.mounted()) GTEST_SKIP() << volume.whyNot();
  c.setUp(dir);
  ASSERT_EQ(files::RenameFile(dir / "item", dir / "vol/item"), BridgeError::None);
  EXPECT_FALSE(Exists(dir / "item"));
  EXPECT_EQ(Tree(dir / "vol"), c.moved);
}

// The target "somewhere/else" is not made by the test, so a move that followed the link would find
// nothing to copy. The link text itself must arrive unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveAcrossVolumesTest,
    testing::Values(MoveCase{"File", [](const TempDir& d) { WriteBytes(d / "item", "moved"); },
                             {"item -> file:moved"}},
                    MoveCase{"Link", [](const TempDir& d) { MakeLink("somewhere/else", d / "item"); },
                             {"item -> link:somewhere/else"}},
                    MoveCase{"Tree",
                             [](const TempDir& d) {
                               MakeDir(d / "item");
                               WriteBytes(d / "item/.hidden", "h");
                               MakeDir(d / "item/sub");
                               WriteBytes(d / "item/sub/b", "b");
                               // The link text is relative to the folder "item", so it still leads
                               // to sub/b after the whole tree has moved.
                               MakeLink("sub/b", d / "item/link");
                             },
                             {"item -> dir", "item/.hidden -> file:h", "item/sub -> dir", "item/sub/b -> file:b",
                              "item/link -> link:sub/b"}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// A copy on another volume is a new file with a mode, time and owner of its own, so the move has
// to carry all three over.
TEST(MoveAcrossVolumesTest, KeepsModeTimeAndOwner) {
  TempDir dir;
  MakeDir(dir / "vol");
  TmpfsMount volume(dir / "vol", "size=1m");
  if (!volume.mounted()) GTEST_SKIP() << volume.whyNot();
  WriteBytes(dir / "script.sh", "#!/bin/sh\n", 0751);
  // A fixed time in January 1970 cannot be mistaken for the moment of the copy.
  SetModificationTime(dir / "script.sh", 1'234'567, 0);
  ASSERT_EQ(::chown((dir / "script.sh").c_str(), kNobody, kNobody), 0);

  ASSERT_EQ(files::RenameFile(dir / "script.sh", dir / "vol/script.sh"), BridgeError::None);
  EXPECT_EQ(ModeOf(dir / "vol/script.sh"), 0751u);
  EXPECT_EQ(OwnerOf(dir / "vol/script.sh"), kNobody);
  std::int32_t time = 0;
  std::int32_t size = 0;
  bool isDirectory = true;
  ASSERT_EQ(files::GetFileModificationTime(dir / "vol/script.sh", time, isDirectory, size), BridgeError::None);
  EXPECT_EQ(time, 1'234'567);
}

// A plain rename within one volume would replace the target. The two files differ in contents, so
// an overwritten target or a lost source would show.
TEST(MoveAcrossVolumesTest, OntoAnExistingItemMovesNothing) {
  TempDir dir;
  MakeDir(dir / "vol");
  TmpfsMount volume(dir / "vol", "size=1m");
  if (!volume.mounted()) GTEST_SKIP() << volume.whyNot();
  WriteBytes(dir / "item", "moving");
  WriteBytes(dir / "vol/item", "kept");
  EXPECT_EQ(files::RenameFile(dir / "item", dir / "vol/item"), BridgeError::FileExists);
  EXPECT_EQ(ReadBytes(dir / "item"), "moving");
  EXPECT_EQ(Tree(dir / "vol"), std::set<std::string>{"item -> file:kept"});
}

}  // namespace
