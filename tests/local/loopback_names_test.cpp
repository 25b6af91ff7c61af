// Which Host headers and listening texts name the loopback interface.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ostrel
