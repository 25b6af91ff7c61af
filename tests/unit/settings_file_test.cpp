// The settings file as found on disk: what is read, what is refused at once,
// and what happens to a file that cannot be used.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/linux/key_file_defaults.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Replaces earlier content. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the next step looks at it.
void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Returns the bytes unchanged, or an empty string when the file cannot be opened.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// What is at a path, without following a link or reading a pipe.
std::string Describe(const fs::path& path) {
  // The type is settled from the entry itself before anything is opened; opening a pipe that has
  // no writer would block the test.
  const fs::file_status status = fs::symlink_status(path);
  switch (status.type()) {
    case fs::file_type::not_found: return "nothing";
    case fs::file_type::symlink: return "link to " + fs::read_symlink(path).string();
    case fs::file_type::fifo: return "pipe";
    case fs::file_type::directory: return "folder";
    // A file without read permission gives "file: " and no content, so the NoAccess case compares
    // that text before and after.
    case fs::file_type::regular: return "file: " + ReadFile(path);
    default: return "other";
  }
}

// `make` is given a path where nothing exists yet and puts the unusable entry there.
// `needsUnprivileged` marks a case that depends on permission bits, which root bypasses.
struct UnusableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  bool needsUnprivileged = false;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

// Builds a valid settings file of exactly `size` bytes. The two real lines take 35 bytes and the
// rest becomes one comment line of '#', so a size of 100 gives 65 of them. A size below 35 would
// cut into the real lines.
std::string Padded(std::size_t size) {
  std::string text = "[Defaults]\ninitialUrl=http://kept/\n";
  text.resize(size, '#');
  return text;
}

// These fail for different reasons: content that is no key file, valid content that is one byte
// too long, and entries that are no readable regular file. The pipe would block a plain open and
// /dev/zero has no end, so a reader that does not check first would hang or keep growing.
const UnusableCase kUnusableCases[] = {
    {"RandomBytes", [](const fs::path& p) { WriteFile(p, std::string("\x89\x00\xff[[\x01initialUrl=x\n", 17)); }},
    {"KeyOutsideAnyGroup", [](const fs::path& p) { WriteFile(p, "initialUrl=http://kept/\n"); }},
    {"TooLarge", [](const fs::path& p) { WriteFile(p, Padded(kMaxSettingsFileSize + 1)); }},
    {"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }},
    {"NoAccess",
     [](const fs::path& p) {
       // Written while the file is still accessible; the permissions are taken away afterwards.
       WriteFile(p, "[Defaults]\ninitialUrl=http://kept/\n");
       fs::permissions(p, fs::perms::none);
     },
     true},
};

class UnusableSettingsFileTest : public testing::TestWithParam<UnusableCase> {};

// Nothing is read from it and it stays as it is; the first write sets it
// aside whole under ".bad" before a new file is made.
TEST_P(UnusableSettingsFileTest, IsLeftAloneThenSetAsideOnTheFirstWrite) {
  if (GetParam().needsUnprivileged && ::geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
  ostrel_test::TempDir temp;
  const fs::path path = fs::path(temp.path()) / "ostrel.defaults";
  GetParam().make(path);
  // Taken before the settings object exists, so that a change made by its constructor would be
  // noticed too.
  const std::string before = Describe(path);

  KeyFileDefaults defaults(path.string(), {});
  EXPECT_EQ(defaults.GetString("initialUrl"), std::nullopt);
  EXPECT_EQ(Describe(path), before);
  EXPECT_EQ(Describe(path.string() + ".bad"), "nothing");

  defaults.SetString("other", "new");

  // The entry itself has to be moved. For the link case this expects "link to /dev/zero" under the
  // new name, not a copy of what the link leads to.
  EXPECT_EQ(Describe(path.string() + ".bad"), before);
  EXPECT_EQ(defaults.GetString("other"), "new");
  // The new file starts without values from the one set aside.
  EXPECT_EQ(defaults.GetString("initialUrl"), std::nullopt);
}

// The case name becomes the last part of the test name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, UnusableSettingsFileTest, testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, UsableFileIsReadAndRewrittenInPlace) {
  ostrel_test::TempDir temp;
  const fs::path path = fs::path(temp.path()) / "ostrel.defaults";
  // The second file starts 64 bytes below the limit, which leaves room for the entry that
  // SetString adds.
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"Plain", "[Defaults]\ninitialUrl=http://kept/\n"},
      {"JustUnderTheLimit", Padded(kMaxSettingsFileSize - 64)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use one path; the file the previous case rewrote must not carry over.
    fs::remove(path);
    WriteFile(path, c.content);
    KeyFileDefaults defaults(path.string(), {});
    EXPECT_EQ(defaults.GetString("initialUrl"), "http://kept/");
    defaults.SetString("other", "new");
    EXPECT_EQ(defaults.GetString("initialUrl"), "http://kept/");
    EXPECT_EQ(defaults.GetString("other"), "new");
    // Looks at the entry without following it, so even a dangling link under this name would count
    // as a set-aside copy.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path.string() + ".bad")));
  }
}

TEST(SettingsFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  ostrel_test::TempDir temp;
  const fs::path path = fs::path(temp.path()) / "ostrel.defaults";
  WriteFile(path, Padded(kMaxSettingsFileSize));
  // The limit is inclusive: exactly kMaxSettingsFileSize bytes are read, one more is not.
  EXPECT_EQ(ReadSettingsFile(path.string()).state, SettingsFile::State::Read);
  WriteFile(path, Padded(kMaxSettingsFileSize + 1));
  EXPECT_EQ(ReadSettingsFile(path.string()).state, SettingsFile::State::Unreadable);
  // mkfifo fails if the name is taken, so the file goes first.
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadSettingsFile(path.string()).state, SettingsFile::State::Unreadable);
  fs::remove(path);
  // Missing is kept apart from Unreadable because there is nothing to set aside.
  EXPECT_EQ(ReadSettingsFile(path.string()).state, SettingsFile::State::Missing);
}

TEST(SettingsFileTest, MissingFileIsCreatedOnTheFirstWrite) {
  ostrel_test::TempDir temp;
  // The folder "nested" does not exist either, so the first write has to create it as well. A
  // missing parent counts as a missing file, not as an unreadable one.
  const fs::path path = fs::path(temp.path()) / "nested/ostrel.defaults";
  KeyFileDefaults defaults(path.string(), {});
  // Checked after construction to show that creating the object makes no file.
  EXPECT_EQ(ReadSettingsFile(path.string()).state, SettingsFile::State::Missing);
  EXPECT_EQ(defaults.GetString("other"), std::nullopt);
  defaults.SetString("other", "new");
  EXPECT_EQ(defaults.GetString("other"), "new");
  EXPECT_FALSE(fs::exists(fs::symlink_status(path.string() + ".bad")));
}

// The file is replaced (a new inode, by rename) only when a value changes:
// setting what is already stored leaves the file untouched.
TEST(SettingsFileTest, UnchangedValueIsNotWrittenAgain) {
  ostrel_test::TempDir temp;
  const fs::path path = fs::path(temp.path()) / "ostrel.defaults";
  // A replaced file has another inode number, which shows a rewrite without depending on timestamp
  // resolution. A failed stat gives 0, which the assertion below rules out for the starting state.
  const auto inode = [&path] {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  KeyFileDefaults defaults(path.string(), {});
  defaults.SetString("flag", "1");
  const auto first = inode();
  ASSERT_NE(first, 0u);
  // The steps build on each other: "SameValueWithEscapes" repeats what "NewKey" stored, and
  // "RemovingAKey" takes it away. The newline in that value has to survive storing, or the repeat
  // would look like a change and rewrite the file.
  const struct {
    const char* name;
    std::function<void()> change;
    bool rewritten;
  } steps[] = {
      {"SameValue", [&] { defaults.SetString("flag", "1"); }, false},
      {"RemovingAMissingKey", [&] { defaults.Remove("absent"); }, false},
      {"OtherValue", [&] { defaults.SetString("flag", "2"); }, true},
      {"NewKey", [&] { defaults.SetString("other", "a b\nc"); }, true},
      {"SameValueWithEscapes", [&] { defaults.SetString("other", "a b\nc"); }, false},
      {"RemovingAKey", [&] { defaults.Remove("other"); }, true},
  };
  auto before = first;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Another file takes the old inode number's place otherwise.
    const fs::path keep = fs::path(temp.path()) / (std::string("keep-") + step.name);
    // The link keeps the old inode in use after the rename, so its number cannot be given to a new
    // file and make a rewrite look like none.
    fs::create_hard_link(path, keep);
    step.change();
    EXPECT_EQ(inode() != before, step.rewritten);
    // Moves the reference on, so that a step is compared with the state just before it and not
    // with the first file.
    before = inode();
  }
  EXPECT_EQ(defaults.GetString("flag"), "2");
  EXPECT_EQ(defaults.GetString("other"), std::nullopt);
}

// Each unusable file found in turn is kept under a name of its own; none
// replaces an earlier copy.
TEST(SettingsFileTest, SetAsideCopiesNeverReplaceEachOther) {
  ostrel_test::TempDir temp;
  const fs::path path = fs::path(temp.path()) / "ostrel.defaults";
  const std::string bad[] = {"first unusable", "second unusable", "third unusable"};
  const std::string expected[] = {path.string() + ".bad", path.string() + ".2.bad", path.string() + ".3.bad"};
  for (std::size_t k = 0; k < std::size(bad); ++k) {
    SCOPED_TRACE(bad[k]);
    // From the second round on this overwrites the good file that the previous round's SetString
    // made. The text has no group header, so it is unusable again.
    WriteFile(path, bad[k]);
    KeyFileDefaults defaults(path.string(), {});
    defaults.SetString("other", "new");
    EXPECT_EQ(defaults.GetString("other"), "new");
    // Copy numbers start at 1, and the first has no number in its name: k = 0 gives ".bad", k = 1
    // gives ".2.bad".
    EXPECT_EQ(SetAsideName(path.string(), static_cast<int>(k + 1)), expected[k]);
    // Goes over the earlier copies again, as a later round could have replaced one of them.
    for (std::size_t j = 0; j <= k; ++j) EXPECT_EQ(Describe(expected[j]), "file: " + bad[j]);
  }
}

// With every set-aside name taken, the unusable file stays where it is and
// nothing is written over it.
TEST(SettingsFileTest, UnusableFileStaysWhenEveryAsideNameIsTaken) {
  ostrel_test::TempDir temp;
  const fs::path path = fs::path(temp.path()) / "ostrel.defaults";
  // Fills copies 1 to kMaxSetAsideCopies inclusive, leaving no free name.
  for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) WriteFile(SetAsideName(path.string(), copy), "older");
  WriteFile(path, "unusable");
  KeyFileDefaults defaults(path.string(), {});
  defaults.SetString("other", "new");
  EXPECT_EQ(Describe(path), "file: unusable");
  // The refused value is not kept in memory either, so a caller does not read back something that
  // was not stored.
  EXPECT_EQ(defaults.GetString("other"), std::nullopt);
  for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
    EXPECT_EQ(Describe(SetAsideName(path.string(), copy)), "file: older");
  }
}

// With an empty path a write is dropped without an error, and the same object does not return the
// value.
TEST(SettingsFileTest, NoPathStoresNothing) {
  KeyFileDefaults defaults("", {});
  defaults.SetString("other", "new");
  EXPECT_EQ(defaults.GetString("other"), std::nullopt);
}

}  // namespace
}  // namespace ostrel
