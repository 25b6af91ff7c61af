// The home directory and the expansion of a leading tilde.
#include "services/home_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "test_support.h"

namespace {

using services_test::ScopedEnvironment;

// Checks HomeDirectory and ExpandLeadingTilde while ScopedEnvironment controls the HOME variable.
// Expected values that depend on the machine are written as {PW} or {ROOT} and filled in at run
// time by PasswordHome, which reads the password database and gives an empty string where there is
// no entry or no directory. The first table varies HOME itself; the second keeps it fixed and
// varies the path.
std::string PasswordHome(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

struct HomeCase {
  std::string name;
  std::optional<std::string> home;  // $HOME; nullopt: unset
  std::string expected;             // "{PW}" stands for the password entry's home
};

void PrintTo(const HomeCase& c, std::ostream* out) { *out << c.name; }

class HomeDirectoryTest : public testing::TestWithParam<HomeCase> {};

TEST_P(HomeDirectoryTest, PrefersAnAbsoluteHomeVariable) {
  const HomeCase& c = GetParam();
  ScopedEnvironment home("HOME", c.home);
  const std::string expected = c.expected == "{PW}" ? PasswordHome(::getuid()) : c.expected;
  // Without this stop, an account with no password entry would give an empty expectation, and an
  // empty answer from HomeDirectory would then pass.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ostrel::HomeDirectory(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HomeDirectoryTest,
                         testing::Values(HomeCase{"Absolute", "/srv/someone", "/srv/someone"},
                                         HomeCase{"TrailingSlash", "/srv/someone/", "/srv/someone"},
                                         HomeCase{"Relative", "relative/home", "{PW}"},
                                         HomeCase{"Empty", "", "{PW}"},
                                         HomeCase{"Unset", std::nullopt, "{PW}"}),
                         [](const testing::TestParamInfo<HomeCase>& info) { return info.param.name; });

struct TildeCase {
  std::string name;
  std::string path;
  std::string expected;  // "{ROOT}" stands for root's home in the password database
};

void PrintTo(const TildeCase& c, std::ostream* out) { *out << c.name; }

class TildeTest : public testing::TestWithParam<TildeCase> {};

TEST_P(TildeTest, ExpandsOnlyALeadingTilde) {
  const TildeCase& c = GetParam();
  // A fixed HOME makes the result the same for whoever runs the test: "~/notes.txt" becomes
  // "/srv/me/notes.txt".
  ScopedEnvironment home("HOME", "/srv/me");
  std::string expected = c.expected;
  if (const std::size_t at = expected.find("{ROOT}"); at != std::string::npos) {
    // The 6 is the length of "{ROOT}", and user id 0 is root. If root's home is /root,
    // "{ROOT}/site/index.html" becomes "/root/site/index.html".
    expected.replace(at, 6, PasswordHome(0));
  }
  EXPECT_EQ(ostrel::ExpandLeadingTilde(c.path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TildeTest,
    testing::Values(TildeCase{"Alone", "~", "/srv/me"},
                    TildeCase{"WithRest", "~/notes.txt", "/srv/me/notes.txt"},
                    TildeCase{"WithSlashOnly", "~/", "/srv/me/"},
                    TildeCase{"OtherUser", "~root/site/index.html", "{ROOT}/site/index.html"},
                    TildeCase{"OtherUserAlone", "~root", "{ROOT}"},
                    TildeCase{"UnknownUserUnchanged", "~no-such-user-here/x", "~no-such-user-here/x"},
                    TildeCase{"NotLeading", "site/~/x", "site/~/x"},
                    TildeCase{"Absolute", "/tmp/~x", "/tmp/~x"},
                    TildeCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<TildeCase>& info) { return info.param.name; });

}  // namespace
