// Trailing slashes and the split of a path into folder and name.
#include "services/path_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/case_name.h"

namespace {

// One path and what both functions must answer for it: trimmed for WithoutTrailingSlashes, split
// as folder and name for SplitParent.
struct PathCase {
  std::string path;
  std::string trimmed;
  std::optional<std::pair<std::string, std::string>> split;  // nullopt: no name to replace
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class PathTextTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTextTest, TrimsAndSplits) {
  const PathCase& c = GetParam();
  EXPECT_EQ(ostrel::WithoutTrailingSlashes(c.path), c.trimmed);
  std::string folder;
  std::string name;
  const bool split = ostrel::SplitParent(c.path, folder, name);
  // ASSERT stops the test here on a mismatch, since reading an empty c.split below would be
  // undefined.
  ASSERT_EQ(split, c.split.has_value());
  if (split) {
    EXPECT_EQ(folder, c.split->first);
    EXPECT_EQ(name, c.split->second);
  }
}

// Trimming touches the end alone, while the split also drops slashes before the name: "a//b//"
// trims to "a//b" but its folder is "a". A folder that would come out empty is "." for "b" and "/"
// for "/b". Nothing but slashes, an empty path, or a last part of "." or ".." gives no split.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathTextTest,
    testing::Values(PathCase{"a/b", "a/b", std::pair{"a", "b"}},
                    PathCase{"b", "b", std::pair{".", "b"}},
                    PathCase{"/b", "/b", std::pair{"/", "b"}},
                    PathCase{"/a/b/", "/a/b", std::pair{"/a", "b"}},
                    PathCase{"a//b//", "a//b", std::pair{"a", "b"}},
                    PathCase{"//b", "//b", std::pair{"/", "b"}},
                    PathCase{"~/notes.txt", "~/notes.txt", std::pair{"~", "notes.txt"}},
                    PathCase{"/", "/", std::nullopt},
                    PathCase{"///", "/", std::nullopt},
                    PathCase{"", "", std::nullopt},
                    PathCase{"a/.", "a/.", std::nullopt},
                    PathCase{"a/..", "a/..", std::nullopt},
                    PathCase{"..", "..", std::nullopt}),
    [](const auto& info) { return ostrel_test::CaseName(info.param.path); });

}  // namespace
