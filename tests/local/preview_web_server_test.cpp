// The preview web servers on real civetweb servers on 127.0.0.1: files,
// the command channel, the table of servers, and what is refused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ifaddrs.h>

#include <filesystem>
#include <future>
#include <thread>

#include "local/preview_web_server.h"
#include "local_test_support.h"
#include "platform/gtk/glib_main_loop.h"

namespace ostrel {
namespace {

using namespace local_test;

std::string Body(const std::string& reply) {
  const std::size_t end = reply.find("\r\n\r\n");
  return end == std::string::npos ? "" : reply.substr(end + 4);
}

std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

class PreviewWebServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root / "index.html", "<p>preview index</p>");
    WriteFile(root / "ostrel", "a file named ostrel");
    std::filesystem::create_directory(root / "sub");
    WriteFile(root / "sub/inner.txt", "inner file");
    WriteFile(outside / "secret.txt", "outside the root");
  }

  // Starts a server on a free port and answers the port.
  int StartServer(bool localOnly, const std::string& previewId) {
    const int port = FreePort();
    servers.Start(root.path(), std::to_string(port), localOnly, previewId);
    return port;
  }

  std::string Post(int port, const std::string& query, const std::string& host = "") {
    return ExchangeWhilePumping("127.0.0.1", port, Request("POST", "/ostrel?" + query, port, host));
  }

  TempDir root;
  TempDir outside;
  GlibMainLoop loop;
  std::vector<std::string> commands;
  bool mainBrowser = true;
  PreviewWebServer servers{loop, [this](const std::string& command) {
                             if (!mainBrowser) return false;
                             commands.push_back(command);
                             return true;
                           }};
};

TEST_F(PreviewWebServerTest, ServesFilesButNoFolderListing) {
  const int port = StartServer(true, "p1");
  const std::string file = RawExchange("127.0.0.1", port, Request("GET", "/index.html", port));
  EXPECT_EQ(StatusLine(file), "HTTP/1.1 200 OK");
  EXPECT_EQ(Body(file), "<p>preview index</p>");

  const std::string folder = RawExchange("127.0.0.1", port, Request("GET", "/sub/", port));
  EXPECT_NE(StatusLine(folder), "HTTP/1.1 200 OK");
  EXPECT_EQ(folder.find("inner.txt"), std::string::npos);
}

TEST_F(PreviewWebServerTest, AcceptedCommandIsSentAndAnsweredWithTheBareReply) {
  const int port = StartServer(true, "p1");
  const std::string reply = Post(port, "previewId=p1&command=view.refresh");
  // Exactly the nine bytes, nothing before or after them.
  EXPECT_EQ(reply, "Ostrel OK");
  EXPECT_EQ(commands, std::vector<std::string>{"view.refresh"});
}

TEST_F(PreviewWebServerTest, VariablesAreDecodedAndMatchedWithoutCase) {
  const int port = StartServer(true, "p 1");
  EXPECT_EQ(Post(port, "PREVIEWID=p+1&Command=a%2Fb&command=second"), "Ostrel OK");
  EXPECT_EQ(commands, std::vector<std::string>{"a/b"});
}

TEST_F(PreviewWebServerTest, RequestsThatFailATestAreServedByTheLibrary) {
  const int port = StartServer(true, "p1");
  struct Case {
    const char* name;
    std::string request;
  };
  const std::string longCommand(64, 'c');
  const Case cases[] = {
      {"wrong preview id", Request("POST", "/ostrel?previewId=p2&command=x", port)},
      {"no preview id", Request("POST", "/ostrel?command=x", port)},
      {"no query", Request("POST", "/ostrel", port)},
      {"no command", Request("POST", "/ostrel?previewId=p1", port)},
      {"empty command", Request("POST", "/ostrel?previewId=p1&command=", port)},
      {"64-byte command", Request("POST", "/ostrel?previewId=p1&command=" + longCommand, port)},
      {"64 bytes after decoding", Request("POST", "/ostrel?previewId=p1&command=%41" + std::string(63, 'c'), port)},
      {"other path", Request("POST", "/ostrel/?previewId=p1&command=x", port)},
      {"GET", Request("GET", "/ostrel?previewId=p1&command=x", port)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reply = ExchangeWhilePumping("127.0.0.1", port, c.request);
    EXPECT_EQ(reply.rfind("HTTP/1.1 ", 0), 0u) << reply;
    EXPECT_TRUE(commands.empty());
  }
  // GET of the path is an ordinary file request.
  EXPECT_EQ(Body(RawExchange("127.0.0.1", port, Request("GET", "/ostrel", port))), "a file named ostrel");
}

TEST_F(PreviewWebServerTest, CommandOf63BytesIsTheLongestAccepted) {
  const int port = StartServer(true, "p1");
  const std::string command(63, 'c');
  EXPECT_EQ(Post(port, "previewId=p1&command=" + command), "Ostrel OK");
  EXPECT_EQ(commands, std::vector<std::string>{command});
}

TEST_F(PreviewWebServerTest, WithoutAMainBrowserTheCommandIsLostAndTheLibraryAnswers) {
  const int port = StartServer(true, "p1");
  mainBrowser = false;
  const std::string reply = Post(port, "previewId=p1&command=view.refresh");
  EXPECT_EQ(reply.rfind("HTTP/1.1 ", 0), 0u);
  EXPECT_TRUE(commands.empty());
}

TEST_F(PreviewWebServerTest, PreviewIdIsLookedUpAmongAllServers) {
  const int first = StartServer(true, "p1");
  const int second = StartServer(true, "p2");
  EXPECT_EQ(Post(second, "previewId=p1&command=one"), "Ostrel OK");
  EXPECT_EQ(Post(first, "previewId=p2&command=two"), "Ostrel OK");
  EXPECT_EQ(commands, (std::vector<std::string>{"one", "two"}));
}

TEST_F(PreviewWebServerTest, ServerWithoutLocalOnlyHasNoCommandChannel) {
  const int port = StartServer(false, "p1");
  const std::string reply = Post(port, "previewId=p1&command=x");
  EXPECT_EQ(reply.rfind("HTTP/1.1 ", 0), 0u);
  EXPECT_TRUE(commands.empty());
  // It serves every interface, and any host name.
  EXPECT_EQ(Body(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port, "example.com"))),
            "<p>preview index</p>");
}

TEST_F(PreviewWebServerTest, ForeignHostNamesAreRefusedWithoutTheFile) {
  const int port = StartServer(true, "p1");
  const std::string p = std::to_string(port);
  for (const std::string& host : std::vector<std::string>{"evil.example:" + p, "evil.example", "127.0.0.1.evil.example", "localhost.:" + p}) {
    SCOPED_TRACE(host);
    const std::string reply = RawExchange("127.0.0.1", port, Request("GET", "/index.html", port, host));
    EXPECT_EQ(reply.rfind("HTTP/1.1 403", 0), 0u) << reply;
    EXPECT_EQ(reply.find("preview index"), std::string::npos);
    EXPECT_EQ(Post(port, "previewId=p1&command=x", host).rfind("HTTP/1.1 403", 0), 0u);
  }
  const std::string noHost = RawExchange("127.0.0.1", port, "GET /index.html HTTP/1.0\r\n\r\n");
  EXPECT_EQ(noHost.rfind("HTTP/1.0 403", 0), 0u) << noHost;
  EXPECT_TRUE(commands.empty());
  for (const std::string& host : std::vector<std::string>{"localhost:" + p, "LOCALHOST", "127.0.0.1:" + p, "127.1.2.3"}) {
    SCOPED_TRACE(host);
    EXPECT_EQ(Body(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port, host))), "<p>preview index</p>");
  }
}

TEST_F(PreviewWebServerTest, ServerBoundToLoopbackChecksHostNamesToo) {
  const int port = FreePort();
  servers.Start(root.path(), "127.0.0.1:" + std::to_string(port), false, "");
  EXPECT_EQ(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port, "evil.example")).rfind("HTTP/1.1 403", 0),
            0u);
  EXPECT_EQ(Body(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port))), "<p>preview index</p>");
}

TEST_F(PreviewWebServerTest, PathsOutsideTheRootAreNotServed) {
  const int port = StartServer(true, "p1");
  // The outside folder is a sibling of the root under /tmp.
  const std::string sibling = outside.path().substr(outside.path().rfind('/') + 1);
  const std::string targets[] = {
      "/../" + sibling + "/secret.txt",
      "/%2e%2e/" + sibling + "/secret.txt",
      "/sub/..%2f..%2f" + sibling + "%2fsecret.txt",
      "/sub/%2e%2e/%2e%2e/" + sibling + "/secret.txt",
      "/..%5c" + sibling + "%5csecret.txt",
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const std::string reply = RawExchange("127.0.0.1", port, Request("GET", target, port));
    EXPECT_FALSE(reply.empty());
    EXPECT_EQ(reply.find("outside the root"), std::string::npos) << reply;
  }
}

TEST_F(PreviewWebServerTest, StartingTwiceWithOneTextLeavesOneServer) {
  const int port = StartServer(true, "p1");
  servers.Start(root.path(), std::to_string(port), true, "p2");
  auto table = servers.Servers();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_NE(table.begin()->second.context, nullptr);
  EXPECT_EQ(Post(port, "previewId=p2&command=x"), "Ostrel OK");
  EXPECT_EQ(Post(port, "previewId=p1&command=y").rfind("HTTP/1.1 ", 0), 0u);

  // The same digits and a space are another text: a second entry, which
  // cannot bind the port.
  servers.Start(root.path(), std::to_string(port) + " ", true, "p3");
  table = servers.Servers();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(std::to_string(port) + " ").context, nullptr);
}

TEST_F(PreviewWebServerTest, StopEndsTheServerAndIgnoresUnknownTexts) {
  const int port = StartServer(true, "p1");
  servers.Stop("12");
  servers.Stop(std::to_string(port) + " ");
  EXPECT_EQ(servers.Servers().size(), 1u);
  servers.Stop(std::to_string(port));
  EXPECT_TRUE(servers.Servers().empty());
  EXPECT_EQ(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port)), "");
}

TEST_F(PreviewWebServerTest, PortInUseKeepsAnEntryWithoutAServer) {
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  socklen_t length = sizeof address;
  getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string ports = std::to_string(ntohs(address.sin_port));

  servers.Start(root.path(), ports, true, "p1");
  const auto table = servers.Servers();
  ASSERT_EQ(table.count(ports), 1u);
  EXPECT_EQ(table.at(ports).context, nullptr);
  // A later stop removes the entry.
  servers.Stop(ports);
  EXPECT_TRUE(servers.Servers().empty());
  close(taken);
}

TEST_F(PreviewWebServerTest, StopDoesNotWaitForACommandTheMainThreadCannotRun) {
  const int port = StartServer(true, "p1");
  // Nobody runs the main loop while the request waits for it.
  auto reply = std::async(std::launch::async, [&] {
    return RawExchange("127.0.0.1", port, Request("POST", "/ostrel?previewId=p1&command=late", port));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  servers.Stop(std::to_string(port));
  const std::string answer = reply.get();
  EXPECT_NE(answer, "Ostrel OK");
  // The posted send finds its request given up and sends nothing.
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_TRUE(commands.empty());
}

// An address of this machine that is not the loopback interface, or "".
std::string OtherLocalAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "";
  std::string found;
  for (ifaddrs* entry = list; entry != nullptr && found.empty(); entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if ((ntohl(address->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    found = text;
  }
  freeifaddrs(list);
  return found;
}

TEST_F(PreviewWebServerTest, LocalOnlyServerRefusesOtherAddresses) {
  const std::string other = OtherLocalAddress();
  if (other.empty()) GTEST_SKIP() << "this machine has no address besides the loopback interface";
  const int localPort = StartServer(true, "p1");
  const int openPort = StartServer(false, "p2");
  const std::string refused = RawExchange(other, localPort, Request("GET", "/index.html", localPort, other));
  EXPECT_EQ(refused.find("preview index"), std::string::npos) << refused;
  EXPECT_EQ(Body(RawExchange(other, openPort, Request("GET", "/index.html", openPort, other))), "<p>preview index</p>");
}

}  // namespace
}  // namespace ostrel
