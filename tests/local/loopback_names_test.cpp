// Which Host headers and listening texts name the loopback interface.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "local/loopback_names.h"

namespace ostrel {
namespace {

TEST(LoopbackNamesTest, HostHeaders) {
  const std::pair<const char*, bool> cases[] = {
      {"localhost", true},
      {"localhost:8123", true},
      {"LocalHost:1", true},
      {"127.0.0.1", true},
      {"127.0.0.1:8123", true},
      {"127.255.1.2:80", true},
      {"[::1]", true},
      {"[::1]:8123", true},
      {"[0:0:0:0:0:0:0:1]:80", true},
      {"", false},
      {"evil.example", false},
      {"evil.example:8123", false},
      {"localhost.", false},
      {"localhost.evil.example", false},
      {"sub.localhost", false},
      {"127.0.0.1.evil.example", false},
      {"128.0.0.1", false},
      {"127.1", false},
      {"0x7f.0.0.1", false},
      {"0.0.0.0:8123", false},
      {"[::2]:80", false},
      {"[::1", false},
      {"localhost:", false},
      {"localhost:80:80", false},
      {"localhost:123456", false},
      {"localhost:8a", false},
      {"localhost 8123", false},
  };
  for (const auto& [host, loopback] : cases) EXPECT_EQ(IsLoopbackHostHeader(host), loopback) << '"' << host << '"';
  // A null header counts as not loopback, like the empty one in the table.
  EXPECT_FALSE(IsLoopbackHostHeader(nullptr));
}

TEST(LoopbackNamesTest, ListeningTexts) {
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1:8123", true},
      {"127.0.0.1:8123,[::1]:8124", true},
      {"127.0.0.1:443s", true},
      {"8123", false},
      {"+8123", false},
      {"127.0.0.1:8123,8124", false},
      {"0.0.0.0:8123", false},
      {"192.0.2.2:8123", false},
      {"", false},
  };
  for (const auto& [ports, loopback] : cases) EXPECT_EQ(BindsLoopbackOnly(ports), loopback) << '"' << ports << '"';
}

TEST(LoopbackNamesTest, LocalOnlyListeningTexts) {
  struct Case {
    const char* ports;
    // Decides whether "+8123" gets a second entry for [::1]; "[::]:8123" becomes [::1] even when
    // this is false.
    bool ipv6;
    // No value means the whole text is refused: "8123," yields nothing, not the one good entry
    // before the comma.
    std::optional<std::string> loopback;
  };
  const Case cases[] = {
      {"8123", false, "127.0.0.1:8123"},
      {" 8123 ", false, "127.0.0.1:8123"},
      {"0.0.0.0:8123", false, "127.0.0.1:8123"},
      {"192.0.2.2:8123", false, "127.0.0.1:8123"},
      {"127.0.0.1:8123", false, "127.0.0.1:8123"},
      {"8123,8124", false, "127.0.0.1:8123,127.0.0.1:8124"},
      {"8443s", false, "127.0.0.1:8443s"},
      {"8080r,8443s", false, "127.0.0.1:8080r,127.0.0.1:8443s"},
      {"+8123", false, "127.0.0.1:8123"},
      {"+8123", true, "127.0.0.1:8123,[::1]:8123"},
      {"[::]:8123", false, "[::1]:8123"},
      {"[2001:db8::1]:8123", true, "[::1]:8123"},
      {"65535", false, "127.0.0.1:65535"},
      {"", false, std::nullopt},
      {"8123,", false, std::nullopt},
      {"65536", false, std::nullopt},
      {"123456", false, std::nullopt},
      {"localhost:8123", false, std::nullopt},
      {"example.com:8123", false, std::nullopt},
      {"[::1:8123", false, std::nullopt},
      {"[nothing]:8123", false, std::nullopt},
      {"+", false, std::nullopt},
      {"8123x", false, std::nullopt},
      {"127.0.0.1:", false, std::nullopt},
      {"8 123", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoopbackListeningPorts(c.ports, c.ipv6), c.loopback) << '"' << c.ports << '"' << (c.ipv6 ? " ipv6" : "");
  }
}

// Scheme, host and port must match as written, more strictly than for Host headers: upper case, a
// trailing slash and [::1] are refused here.
TEST(LoopbackNamesTest, OwnOrigins) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8123", true},
      {"http://localhost:8123", true},
      {"http://127.0.0.1:8124", false},
      {"http://127.0.0.1", false},
      {"https://127.0.0.1:8123", false},
      {"http://127.0.0.1:8123/", false},
      {"http://127.0.0.2:8123", false},
      {"http://localhost.:8123", false},
      {"http://LOCALHOST:8123", false},
      {"http://evil.example", false},
      {"http://evil.example:8123", false},
      {"http://[::1]:8123", false},
      {"null", false},
      {"file://", false},
      {"", false},
  };
  for (const auto& [origin, own] : cases) EXPECT_EQ(IsOwnLoopbackOrigin(origin, 8123), own) << '"' << origin << '"';
  // Browsers leave http's default port 80 out of an origin, so on that port the short form is the
  // server's own and ":80" is not.
  EXPECT_TRUE(IsOwnLoopbackOrigin("http://localhost", 80));
  EXPECT_FALSE(IsOwnLoopbackOrigin("http://localhost:80", 80));
}

}  // namespace
}  // namespace ostrel
