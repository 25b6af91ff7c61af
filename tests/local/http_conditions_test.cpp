// Entity tags, If-None-Match and byte ranges of the preview servers' files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "local/http_conditions.h"

namespace ostrel {
namespace {

// Fills the four fields that the tests vary and leaves the rest zero, so two calls with equal
// arguments describe the same file.
struct stat FileStatus(ino_t inode, off_t size, time_t seconds, long nanoseconds) {
  struct stat status {};
  status.st_ino = inode;
  status.st_size = size;
  status.st_mtim.tv_sec = seconds;
  status.st_mtim.tv_nsec = nanoseconds;
  return status;
}

TEST(HttpConditionsTest, EveryChangeOfTheFileChangesItsTag) {
  const std::string tag = EntityTag(FileStatus(12, 300, 1700000000, 100));
  EXPECT_EQ(tag.front(), '"');
  EXPECT_EQ(tag.back(), '"');
  // The search starts after the opening quote, so finding the next quote at the last index proves
  // that none lies inside the tag.
  EXPECT_EQ(tag.find('"', 1), tag.size() - 1);
  EXPECT_EQ(tag, EntityTag(FileStatus(12, 300, 1700000000, 100)));
  // Saved again within the same second.
  EXPECT_NE(tag, EntityTag(FileStatus(12, 300, 1700000000, 101)));
  EXPECT_NE(tag, EntityTag(FileStatus(12, 300, 1700000001, 100)));
  EXPECT_NE(tag, EntityTag(FileStatus(12, 301, 1700000000, 100)));
  // Replaced by another file of the same size and time.
  EXPECT_NE(tag, EntityTag(FileStatus(13, 300, 1700000000, 100)));
}

TEST(HttpConditionsTest, IfNoneMatch) {
  // The literal carries the values of the tag test: in hexadecimal 12 is c, 300 is 12c and
  // 1700000000 is 6553f100, followed by 100 padded to nine digits.
  const std::string tag = "\"c-12c-6553f100.000000100\"";
  // The tag must stand as a whole quoted entry of a comma-separated list. The weak prefix W/ is
  // ignored, but only in upper case. A list that is malformed before the tag is a miss, as with
  // the missing comma in the row that has "other", a space and then the tag.
  const std::pair<std::string, bool> cases[] = {
      {tag, true},
      {"*", true},
      {" * ", true},
      {"W/" + tag, true},
      {"\"other\", " + tag, true},
      {"\"other\"," + tag + ",\"third\"", true},
      {"  " + tag + "  ", true},
      {"", false},
      {"\"other\"", false},
      {"\"c-12c-6553f100\"", false},
      {tag.substr(1, tag.size() - 2), false},
      {"w/" + tag, false},
      {"\"unclosed, " + tag, false},
      {"\"other\" " + tag, false},
      {"**", false},
  };
  for (const auto& [header, hits] : cases) EXPECT_EQ(NoneMatchHits(header, tag), hits) << header;
}

TEST(HttpConditionsTest, ByteRanges) {
  using Kind = ByteRange::Kind;
  // Both ends are inclusive and are given only for Part rows, the only kind for which they are
  // compared.
  struct Case {
    const char* header;
    std::uint64_t size;
    Kind kind;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
  };
  // With 100 bytes, "-10" means the last ten, so 100 - 10 = 90 up to 99, while "-500" is cut to
  // start at 0 and "50-500" to end at 99. A well-formed range that selects no byte, such as
  // "100-", is Unsatisfiable. Anything malformed, reversed or with several ranges falls back to
  // Whole, and so does a number too large for 64 bits.
  const Case cases[] = {
      {"bytes=0-9", 100, Kind::Part, 0, 9},
      {"bytes=10-", 100, Kind::Part, 10, 99},
      {"bytes=-10", 100, Kind::Part, 90, 99},
      {"bytes=-500", 100, Kind::Part, 0, 99},
      {"bytes=50-500", 100, Kind::Part, 50, 99},
      {"Bytes=1-1 ", 100, Kind::Part, 1, 1},
      {"bytes = 1-1", 100, Kind::Whole},
      {"bytes=99-99", 100, Kind::Part, 99, 99},
      {"bytes=100-", 100, Kind::Unsatisfiable},
      {"bytes=100-200", 100, Kind::Unsatisfiable},
      {"bytes=-0", 100, Kind::Unsatisfiable},
      {"bytes=0-", 0, Kind::Unsatisfiable},
      {"bytes=-5", 0, Kind::Unsatisfiable},
      {"bytes=9-0", 100, Kind::Whole},
      {"bytes=0-1,5-6", 100, Kind::Whole},
      {"bytes=", 100, Kind::Whole},
      {"bytes=-", 100, Kind::Whole},
      {"bytes=a-b", 100, Kind::Whole},
      {"bytes=1-2x", 100, Kind::Whole},
      {"bytes=+1-2", 100, Kind::Whole},
      {"items=0-9", 100, Kind::Whole},
      {"bytes=99999999999999999999-", 100, Kind::Whole},
      {"", 100, Kind::Whole},
  };
  for (const Case& c : cases) {
    // Names the header in each failure below, since all rows share the same expectations.
    SCOPED_TRACE(c.header);
    const ByteRange range = ParseByteRange(c.header, c.size);
    EXPECT_EQ(range.kind, c.kind);
    if (c.kind == Kind::Part) {
      EXPECT_EQ(range.first, c.first);
      EXPECT_EQ(range.last, c.last);
    }
  }
}

}  // namespace
}  // namespace ostrel
