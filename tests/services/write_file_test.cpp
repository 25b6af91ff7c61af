// WriteFile on real files: encodings, the atomic replacement and what it
// keeps, refused targets, and the leading tilde.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "services/file_system.h"
#include "services/temporary_name.h"
#include "test_support.h"

namespace {

using ostrel::BridgeError;
using ostrel::file_system::ReadFile;
using ostrel::file_system::WriteFile;
using namespace services_test;
using namespace std::string_literals;

// --- Encodings -------------------------------------------------------------

struct EncodingCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores.
  std::string name;
  std::string text;
  // A string and not a TextEncoding, so that names the service does not know can be passed too.
  std::string encoding;
  BridgeError error;
  std::optional<std::string> bytes;  // nullopt: no file is made
};

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class WriteEncodingTest : public testing::TestWithParam<EncodingCase> {};

// For a refused case ReadBytes must give nullopt and the folder must be empty. For the others the
// listing shows that no temporary file stays beside the result.
TEST_P(WriteEncodingTest, WritesTheBytesOfTheEncoding) {
  const EncodingCase& c = GetParam();
  TempDir dir;
  EXPECT_EQ(WriteFile(dir / "out", c.text, c.encoding), c.error);
  EXPECT_EQ(ReadBytes(dir / "out"), c.bytes);
  EXPECT_EQ(NamesIn(dir.path()), c.bytes ? std::set<std::string>{"out"} : std::set<std::string>{});
}

// UnsupportedEncoding stands for two things here: an encoding name that is not known, and text
// that the named encoding cannot hold, such as a lone surrogate. Utf8Empty must still make a file,
// which is why its bytes are an empty string and not nullopt.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteEncodingTest,
    testing::Values(
        EncodingCase{"Utf8Text", "h\xC3\xA9llo", "utf8", BridgeError::None, "h\xC3\xA9llo"},
        EncodingCase{"Utf8Empty", "", "utf8", BridgeError::None, ""},
        EncodingCase{"Utf8Nul", "a\0b"s, "utf8", BridgeError::None, "a\0b"s},
        EncodingCase{"BinaryU0141", "\xC5\x81", "binary", BridgeError::None, "\x41"},
        EncodingCase{"BinaryZeroAndFF", "\x00\xC3\xBF"s, "binary", BridgeError::None, "\x00\xFF"s},
        EncodingCase{"BinaryOutsideBmp", "\xF0\x9F\x98\x80", "binary", BridgeError::None, "\x3D\x00"s},
        EncodingCase{"UpperCaseName", "abc", "UTF8", BridgeError::UnsupportedEncoding, std::nullopt},
        EncodingCase{"EmptyName", "abc", "", BridgeError::UnsupportedEncoding, std::nullopt},
        EncodingCase{"Utf8LoneSurrogate", "\xED\xA0\x80", "utf8", BridgeError::UnsupportedEncoding,
                     std::nullopt}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

// --- What a replacement keeps ------------------------------------------------

struct ModeCase {
  mode_t before;
  mode_t after;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << std::oct << c.before << " -> " << c.after; }

class KeepModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(KeepModeTest, ReplacedFileKeepsItsPermissionBits) {
  TempDir dir;
  // The old contents are longer than the new ones, so a tail left over from them would show in the
  // comparison below.
  WriteBytes(dir / "script.sh", "#!/bin/sh\necho old contents that are longer\n", GetParam().before);
  ASSERT_EQ(WriteFile(dir / "script.sh", "#!/bin/sh\necho new\n", "utf8"), BridgeError::None);
  EXPECT_EQ(ReadBytes(dir / "script.sh"), "#!/bin/sh\necho new\n");
  EXPECT_EQ(ModeOf(dir / "script.sh"), GetParam().after);
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"script.sh"});
}

// Makes names such as Mode755 or Umask22. std::oct prints no leading zero, and the result holds
// only characters that GoogleTest allows in a test name.
std::string OctalName(const char* prefix, mode_t value) {
  std::ostringstream name;
  name << prefix << std::oct << value;
  return name.str();
}

// Mode 0444 shows that a file without write bits can be replaced: renaming over it needs write
// permission on the folder, not on the file. The last two cases lose the set-user-ID and
// set-group-ID bits and keep the rest, so 04755 becomes 0755.
INSTANTIATE_TEST_SUITE_P(Modes, KeepModeTest,
                         testing::Values(ModeCase{0755, 0755}, ModeCase{0700, 0700}, ModeCase{0640, 0640},
                                         ModeCase{0600, 0600}, ModeCase{0444, 0444},
                                         // New contents do not inherit privileges.
                                         ModeCase{04755, 0755}, ModeCase{02775, 0775}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                           return OctalName("Mode", info.param.before);
                         });

struct UmaskCase {
  mode_t umask;
  mode_t mode;
};

void PrintTo(const UmaskCase& c, std::ostream* out) { *out << "umask " << std::oct << c.umask; }

class NewFileModeTest : public testing::TestWithParam<UmaskCase> {};

TEST_P(NewFileModeTest, NewFileHasTheUsualPermissions) {
  TempDir dir;
  // The umask belongs to the whole process, so it is set only for this scope, after the folder has
  // been made.
  ScopedUmask mask(GetParam().umask);
  ASSERT_EQ(WriteFile(dir / "new.txt", "x", "utf8"), BridgeError::None);
  EXPECT_EQ(ModeOf(dir / "new.txt"), GetParam().mode);
}

// The expected mode is 0666 without the bits of the mask: 022 gives 0644, 077 gives 0600 and 002
// gives 0664.
INSTANTIATE_TEST_SUITE_P(Masks, NewFileModeTest,
                         testing::Values(UmaskCase{022, 0644}, UmaskCase{077, 0600}, UmaskCase{002, 0664}),
                         [](const testing::TestParamInfo<UmaskCase>& info) {
                           return OctalName("Umask", info.param.umask);
                         });

TEST(WriteFileTest, ReplacedFileKeepsItsOwner) {
  // PermissionBitsApply is false for root, so the rest runs only as root.
  if (PermissionBitsApply()) GTEST_SKIP() << "giving a file to another user needs root";
  TempDir dir;
  WriteBytes(dir / "owned", "old");
  // The file goes to another user first, because a replacement made by root would belong to root
  // unless the owner is carried over.
  ASSERT_EQ(::chown((dir / "owned").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(WriteFile(dir / "owned", "new", "utf8"), BridgeError::None);
  EXPECT_EQ(OwnerOf(dir / "owned"), kNobody);
  EXPECT_EQ(ReadBytes(dir / "owned"), "new");
}

// Renaming over the path as given would put a plain file where the link stands, so the link has to
// be resolved first. Leftovers are looked for both beside the link and beside its file.
TEST(WriteFileTest, LinkStaysALinkAndItsFileIsReplaced) {
  TempDir dir;
  MakeDir(dir / "real");
  WriteBytes(dir / "real/page.html", "old", 0640);
  MakeLink("real/page.html", dir / "page.html");
  ASSERT_EQ(WriteFile(dir / "page.html", "new", "utf8"), BridgeError::None);
  EXPECT_TRUE(IsLink(dir / "page.html"));
  EXPECT_EQ(ReadBytes(dir / "real/page.html"), "new");
  EXPECT_EQ(ModeOf(dir / "real/page.html"), 0640u);
  EXPECT_EQ(TemporaryNamesIn(dir.path()), std::set<std::string>{});
  EXPECT_EQ(TemporaryNamesIn(dir / "real"), std::set<std::string>{});
}

TEST(WriteFileTest, DanglingLinkGetsItsFileMade) {
  TempDir dir;
  // Nothing exists under this name yet. The link text is relative to the folder that holds the
  // link, so the new file must appear there.
  MakeLink("made.txt", dir / "link");
  ASSERT_EQ(WriteFile(dir / "link", "new", "utf8"), BridgeError::None);
  EXPECT_TRUE(IsLink(dir / "link"));
  EXPECT_EQ(ReadBytes(dir / "made.txt"), "new");
}

// --- Targets that are refused --------------------------------------------------

struct RefusedCase {
  std::string name;
  // May be nullptr, which makes an empty std::function; the test calls it only when it is set.
  std::function<void(const TempDir&)> setUp;
  std::string path;  // relative to the folder; "" stays ""
  BridgeError error;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedTargetTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTargetTest, LeavesEverythingAsItWas) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  MakeDir(dir / "folder");
  WriteBytes(dir / "folder/inside", "kept");
  if (c.setUp) c.setUp(dir);
  // Taken after setUp, so the comparison covers the case's own items as well. A new, changed or
  // missing item anywhere below the folder makes it fail.
  const std::set<std::string> before = Tree(dir.path());
  // The empty path is passed as it is; joined to the folder it would no longer be empty.
  EXPECT_EQ(WriteFile(c.path.empty() ? "" : dir / c.path, "new", "utf8"), c.error);
  EXPECT_EQ(Tree(dir.path()), before);
}

// NotFound is for an empty path and for parents that are missing or, as in BelowAFile, are not
// folders. A target that is a folder, ends in a slash or is a link to itself gives Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTargetTest,
    testing::Values(RefusedCase{"Folder", nullptr, "folder", BridgeError::Unknown},
                    RefusedCase{"LinkToFolder", [](const TempDir& d) { MakeLink("folder", d / "link"); }, "link",
                                BridgeError::Unknown},
                    RefusedCase{"TrailingSlash", nullptr, "new/", BridgeError::Unknown},
                    RefusedCase{"MissingParent", nullptr, "missing/new", BridgeError::NotFound},
                    RefusedCase{"BelowAFile", nullptr, "folder/inside/new", BridgeError::NotFound},
                    RefusedCase{"EmptyPath", nullptr, "", BridgeError::NotFound},
                    RefusedCase{"LinkLoop", [](const TempDir& d) { MakeLink("loop", d / "loop"); }, "loop",
                                BridgeError::Unknown}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Renaming a file over the pipe would silently take its place, and opening it for writing in the
// usual way would wait for a reader that does not come.
TEST(WriteFileTest, PipeIsNotReplacedByAFile) {
  TempDir dir;
  MakeFifo(dir / "pipe");
  EXPECT_EQ(WriteFile(dir / "pipe", "new", "utf8"), BridgeError::Unknown);
  struct stat info {};
  ASSERT_EQ(::lstat((dir / "pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"pipe"});
}

// A write cut off halfway (here by a file-size limit) leaves the old
// contents and no temporary file.
TEST(WriteFileTest, FailedWriteLeavesTheOldContentsAndNoTemporaryFile) {
  TempDir dir;
  WriteBytes(dir / "page.html", "old contents");
  // The size limit and the signal setting hold for a whole process, so they are confined to a
  // child. The files on disk are shared, so the parent can check them afterwards.
  const ChildResult result = RunInChild(
      [&] {
        // The data is four times the limit, so the write cannot finish. The error travels back as
        // the int result of the child.
        return static_cast<int>(WriteFile(dir / "page.html", std::string(256 * 1024, 'x'), "utf8"));
      },
      [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        // Ignoring SIGXFSZ is needed: by default it ends the process, but when ignored, the write
        // fails with an error that WriteFile can handle.
        return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      });
  ASSERT_TRUE(result.ran) << result.whyNot;
  EXPECT_EQ(static_cast<BridgeError>(result.value), BridgeError::Unknown);  // EFBIG
  EXPECT_EQ(ReadBytes(dir / "page.html"), "old contents");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"page.html"});
}

// A save killed halfway (SIGKILL, raised by the child itself when its write
// crosses a file-size limit, so the cut always falls inside the data) leaves
// the old contents, and the file it left is open to no one the target is
// not open to. The next save of the same file removes it.
TEST(WriteFileTest, SaveKilledHalfwayLeavesTheOriginalAndNothingWider) {
  TempDir dir;
  // With this mask a file made with the usual permissions would be 0644, wider than the 0600 of
  // the target, and the mode check below would catch it.
  ScopedUmask mask(022);
  const std::string original = "private original";
  WriteBytes(dir / "secret.txt", original, 0600);

  // A bare fork, because the parent has to read from the wait status which signal ended the child,
  // and ChildResult has no field for that.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    // The limit is 1 MiB and the data 8 MiB, so the signal comes while the file is being filled.
    const rlimit limit{1 << 20, 1 << 20};
    // An exit code instead of a signal fails the parent's check, which prints the status. Using
    // _exit keeps the child from running exit handlers and flushing buffers inherited from the
    // test.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    WriteFile(dir / "secret.txt", std::string(8 << 20, 'x'), "utf8");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not cut short: " << status;

  EXPECT_EQ(ReadBytes(dir / "secret.txt"), original);
  const std::set<std::string> left = TemporaryNamesIn(dir.path());
  // Exactly one file must be left: the checks below need it, and the next save has to be seen
  // removing it.
  ASSERT_EQ(left.size(), 1u);
  const std::string leftover = dir / *left.begin();
  struct stat info {};
  ASSERT_EQ(::lstat(leftover.c_str(), &info), 0);
  EXPECT_GT(info.st_size, 0) << "the cut did not fall inside the data";
  // Once the owner's read and write bits are cleared nothing may remain: 0600 and 0400 pass, while
  // 0644 leaves 0044 and fails.
  EXPECT_EQ(ModeOf(leftover) & ~mode_t{0600}, 0u) << std::oct << ModeOf(leftover);

  // A flock ends with the process that held it, so the killed child keeps no hold on its file when
  // this save runs.
  ASSERT_EQ(WriteFile(dir / "secret.txt", "new", "utf8"), BridgeError::None);
  EXPECT_EQ(ReadBytes(dir / "secret.txt"), "new");
  EXPECT_EQ(ModeOf(dir / "secret.txt"), 0600u);
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"secret.txt"});
}

// Only what a dead save of the same file left is removed: a file another
// writer still holds, one of another file's saves, and anything that is not
// a plain file stay.
TEST(WriteFileTest, NextSaveRemovesOnlyWhatADeadSaveOfTheSameFileLeft) {
  TempDir dir;
  WriteBytes(dir / "page.html", "old");
  // Four of the names are for page.html and one for other.html. Only the first becomes an unlocked
  // plain file for the right target; each of the others differs from it in one respect and must
  // stay.
  const std::string abandoned = ostrel::NewTemporaryName("page.html");
  const std::string held = ostrel::NewTemporaryName("page.html");
  const std::string otherFiles = ostrel::NewTemporaryName("other.html");
  const std::string folder = ostrel::NewTemporaryName("page.html");
  const std::string link = ostrel::NewTemporaryName("page.html");
  WriteBytes(dir / abandoned, "cut short");
  WriteBytes(dir / held, "being written");
  WriteBytes(dir / otherFiles, "another file's");
  MakeDir(dir / folder);
  // The link leads to a plain file, so a check that followed links would take it for a leftover.
  MakeLink(dir / "page.html", dir / link);
  // flock locks belong to the open file description, so this one conflicts with a lock taken
  // through another open, even in the same process. The descriptor stays open until the save is
  // over, as closing it would release the lock.
  const int holder = ::open((dir / held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  ASSERT_EQ(WriteFile(dir / "page.html", "new", "utf8"), BridgeError::None);
  ::close(holder);

  // Everything but the abandoned file is expected. The extra parentheses keep the macro from
  // splitting the braced list at its commas.
  EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"page.html", held, otherFiles, folder, link}));
  EXPECT_EQ(ReadBytes(dir / "page.html"), "new");
}

TEST(TemporaryNameTest, NamesCarryTheirTargetWhenItFits) {
  const std::string named = ostrel::NewTemporaryName("page.html");
  EXPECT_TRUE(named.starts_with(".page.html.ostrel-")) << named;
  EXPECT_TRUE(ostrel::IsTemporaryName(named));
  EXPECT_TRUE(ostrel::IsTemporaryNameFor(named, "page.html"));
  // The whole target name must match: one that lacks the last letter or the first is refused.
  EXPECT_FALSE(ostrel::IsTemporaryNameFor(named, "page.htm"));
  EXPECT_FALSE(ostrel::IsTemporaryNameFor(named, "age.html"));
  const std::string plain = ostrel::NewTemporaryName();
  EXPECT_TRUE(ostrel::IsTemporaryName(plain));
  // A name made without a target belongs to none, not even to an empty one.
  EXPECT_FALSE(ostrel::IsTemporaryNameFor(plain, ""));
  // The leading dot and ".ostrel-" alone add nine characters, and 250 plus 9 is 259, above the
  // limit of 255. The name must then leave its target out, so it still counts as temporary but
  // matches no file.
  const std::string longName(250, 'n');
  const std::string fallback = ostrel::NewTemporaryName(longName);
  EXPECT_LE(fallback.size(), 255u);
  EXPECT_TRUE(ostrel::IsTemporaryName(fallback));
  EXPECT_FALSE(ostrel::IsTemporaryNameFor(fallback, longName));
  // The first lacks the leading dot; the second has a hyphen inside the part that follows
  // "ostrel-".
  EXPECT_FALSE(ostrel::IsTemporaryName("page.html.ostrel-abcdefghijkl.tmp"));
  EXPECT_FALSE(ostrel::IsTemporaryName(".page.ostrel-abc-efghijkl.tmp"));
}

// --- The leading tilde -----------------------------------------------------------

TEST(WriteFileTest, TildeIsTheHomeDirectoryForWritingOnly) {
  TempDir dir;
  MakeDir(dir / "home");
  MakeDir(dir / "work");
  ScopedEnvironment home("HOME", dir / "home");
  // An empty working directory shows whether the tilde was taken literally: an item made under
  // that name would turn up in the last check.
  ScopedWorkingDirectory work(dir / "work");

  ASSERT_EQ(WriteFile("~/notes.txt", "remember", "utf8"), BridgeError::None);
  EXPECT_EQ(ReadBytes(dir / "home/notes.txt"), "remember");

  std::string contents;
  // Reading takes the tilde as an ordinary name, and "work" holds no such folder, so the file just
  // written under "home" is not found.
  EXPECT_EQ(ReadFile("~/notes.txt", "utf8", contents), BridgeError::NotFound);
  EXPECT_EQ(contents, "");
  EXPECT_EQ(NamesIn(dir / "work"), std::set<std::string>{});
}

}  // namespace
