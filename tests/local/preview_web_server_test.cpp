// The preview web servers on real civetweb servers on 127.0.0.1: files,
// the command channel, the table of servers, and what is refused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>
#include <ifaddrs.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <future>
#include <thread>

#include "local/preview_web_server.h"
#include "local_test_support.h"
#include "platform/gtk/glib_main_loop.h"

namespace ostrel {
namespace {

using namespace local_test;

// The head ends at the first empty line, and the body starts after its four bytes. A reply without
// that separator, such as the bare "Ostrel OK", gives "", so an empty result alone does not prove
// that a head arrived.
std::string Body(const std::string& reply) {
  const std::size_t end = reply.find("\r\n\r\n");
  return end == std::string::npos ? "" : reply.substr(end + 4);
}

// Without a line break find gives npos and substr takes the whole text, so a bare reply comes back
// as it is and an empty reply as "".
std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and plain char may be signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The value of the first header line of that name, "" when there is none.
std::string HeaderOf(const std::string& reply, const std::string& name) {
  const std::string head = reply.substr(0, reply.find("\r\n\r\n"));
  // The first line break ends the status line, so the search begins with the first header line and
  // the status line is never taken for one.
  std::size_t start = head.find("\r\n");
  while (start != std::string::npos) {
    start += 2;
    const std::size_t end = head.find("\r\n", start);
    // The head was cut before the empty line, so its last header line has no break after it. Then
    // end is npos, the line runs to the end of the head, and the loop stops after it.
    const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && Lower(line.substr(0, colon)) == Lower(name)) {
      // The value starts at the first character after the colon that is not a space: in "ETag: x"
      // the colon is at 4 and the value starts at 6.
      return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    start = end;
  }
  return "";
}

// A request with more header lines ("Name: value\r\n" each), ending the
// connection after its answer unless `keepAlive`.
std::string RequestWith(const std::string& method, const std::string& target, int port, const std::string& headers,
                        bool keepAlive = false) {
  // With `keepAlive` no Connection line is written, so HTTP/1.1 keeps the connection by default
  // and the caller may pass a Connection line of its own in `headers`. The last line break closes
  // the head; a body has to be appended by the caller.
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" +
         (keepAlive ? "" : "Connection: close\r\n") + headers + "\r\n";
}

// One answer cut out of a connection's bytes. The head keeps its closing empty line, and the
// status is the first line without its break.
struct Answer {
  std::string status;
  std::string head;
  std::string body;
};

// Answers sent one after the other on one connection, cut by their
// Content-Length; `bodiless` marks the answers to HEAD requests. Whatever
// follows the last one is an answer of its own with that as its head.
std::vector<Answer> SplitAnswers(std::string bytes, const std::vector<bool>& bodiless) {
  std::vector<Answer> answers;
  // The index counts answers, so `bodiless[i]` belongs to the request sent at that place. Each
  // pass removes at least a head or leaves the loop, so it ends for whatever bytes came.
  for (std::size_t i = 0; !bytes.empty(); ++i) {
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos) {
      // Bytes without a complete head become an answer with an empty status. That raises the
      // number of answers, so a test that checks the number notices stray bytes.
      answers.push_back({"", bytes, ""});
      break;
    }
    Answer answer{StatusLine(bytes), bytes.substr(0, end + 4), ""};
    bytes.erase(0, end + 4);
    const std::string length = HeaderOf(answer.head, "Content-Length");
    // A HEAD answer names the length of the file though no body follows. Without the flag, the 10
    // announced for sub/inner.txt would cut ten bytes off the next answer. A 304 has no body
    // either, whatever its headers say.
    const bool noBody = (i < bodiless.size() && bodiless[i]) || answer.status.find(" 304 ") != std::string::npos;
    if (!noBody && !length.empty()) {
      // A reply cut short holds fewer bytes than announced, so the body is limited to what
      // arrived.
      const std::size_t count = std::min<std::size_t>(std::stoul(length), bytes.size());
      answer.body = bytes.substr(0, count);
      bytes.erase(0, count);
    }
    answers.push_back(answer);
  }
  return answers;
}

// True when a connection to address:port is accepted.
bool Connects(const std::string& address, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &target.sin_addr);
  // A blocking connect succeeds as soon as the system completes the handshake with a listening
  // socket. This tests the address the server is bound to, not what it answers: a server that
  // would reply 403 still counts as connected.
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
  close(fd);
  return connected;
}

// Sets a file's modification time to the nanosecond.
void SetModified(const std::string& path, time_t seconds, long nanoseconds) {
  // The first entry is the access time, which UTIME_OMIT leaves as it is; the second is the
  // modification time. A failed assertion returns only from this helper, not from the test that
  // called it.
  timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The word struct is needed with the type, since stat is also the name of the function that fills
// it.
struct stat StatusOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status;
}

// Each test gets a new fixture with its own folders and table of servers. `servers` is declared
// last and so destroyed first, while the loop, the folders and the members its callback uses still
// exist. Keep it last when adding members.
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
    // The port's decimal text is also the key of the entry in the table, so a test stops this
    // server with std::to_string(port). Any other spelling of the number is another key.
    const int port = FreePort();
    servers.Start(root.path(), std::to_string(port), localOnly, previewId);
    return port;
  }

  // An accepted command is run by the main loop, which belongs to the test's own thread, so the
  // exchange has to pump the loop meanwhile. A plain RawExchange would leave the request waiting
  // for a loop that nobody runs.
  std::string Post(int port, const std::string& query, const std::string& host = "") {
    return ExchangeWhilePumping("127.0.0.1", port, Request("POST", "/ostrel?" + query, port, host));
  }

  TempDir root;
  TempDir outside;
  // Stays empty unless something in a folder made by WriteRunnableFolder is run; MarkersMade reads
  // it afterwards.
  TempDir markers;
  GlibMainLoop loop;
  std::vector<std::string> commands;
  // Read by the callback at each command, so a test may change it while a server runs.
  bool mainBrowser = true;
  // Stands in for the main browser. True means the command was taken and leads to the bare reply;
  // false leaves the request to an ordinary HTTP answer. The commands are kept in the order they
  // arrive.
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
  // The exact refusal is left open here. The check for the file's name is what shows that no
  // listing got out under another status.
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
  // One query covers four rules: names match in any case, "+" is a space (so "p+1" is the id "p
  // 1"), "%2F" becomes "/", and of two command variables the first counts, so "second" is never
  // sent.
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
  // The limit applies to the decoded text too: "%41" and 63 times "c" are 66 characters that
  // decode to "A" and 63 "c", 64 bytes and one too many. The path must match exactly, so
  // "/ostrel/" is no command path.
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
    // The loop is pumped for refused requests as well. A command posted by mistake would then run
    // and show up in `commands` instead of going unnoticed.
    const std::string reply = ExchangeWhilePumping("127.0.0.1", port, c.request);
    // rfind with position 0 can match only at the start, so this asks whether the reply begins
    // with an HTTP version. The bare "Ostrel OK" fails it.
    EXPECT_EQ(reply.rfind("HTTP/1.1 ", 0), 0u) << reply;
    EXPECT_TRUE(commands.empty());
  }
  // GET of the path is an ordinary file request.
  EXPECT_EQ(Body(RawExchange("127.0.0.1", port, Request("GET", "/ostrel", port))), "a file named ostrel");
}

TEST_F(PreviewWebServerTest, CommandOf63BytesIsTheLongestAccepted) {
  const int port = StartServer(true, "p1");
  // Together with the 64-byte case above, this pins the limit from both sides.
  const std::string command(63, 'c');
  EXPECT_EQ(Post(port, "previewId=p1&command=" + command), "Ostrel OK");
  EXPECT_EQ(commands, std::vector<std::string>{command});
}

TEST_F(PreviewWebServerTest, WithoutAMainBrowserTheCommandIsLostAndTheLibraryAnswers) {
  const int port = StartServer(true, "p1");
  // Changed after the start, to show that the browser is looked for when the command arrives and
  // not when the server starts.
  mainBrowser = false;
  const std::string reply = Post(port, "previewId=p1&command=view.refresh");
  EXPECT_EQ(reply.rfind("HTTP/1.1 ", 0), 0u);
  EXPECT_TRUE(commands.empty());
}

TEST_F(PreviewWebServerTest, PreviewIdIsLookedUpAmongAllServers) {
  const int first = StartServer(true, "p1");
  const int second = StartServer(true, "p2");
  // Each id is sent to the port of the other server. The port only has to belong to a server with
  // a command channel; the id may name any such server in the table.
  EXPECT_EQ(Post(second, "previewId=p1&command=one"), "Ostrel OK");
  EXPECT_EQ(Post(first, "previewId=p2&command=two"), "Ostrel OK");
  EXPECT_EQ(commands, (std::vector<std::string>{"one", "two"}));
}

TEST_F(PreviewWebServerTest, ServerWithoutLocalOnlyHasNoCommandChannel) {
  const int port = StartServer(false, "p1");
  // The id is the right one, so the refusal comes from `localOnly` being false: a preview id alone
  // does not open the command channel.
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
    // The host is judged before the command: a POST with the right id gets 403, not the 405 that a
    // refused command gets.
    EXPECT_EQ(Post(port, "previewId=p1&command=x", host).rfind("HTTP/1.1 403", 0), 0u);
  }
  // HTTP/1.0 does not demand a Host line, so this request is well formed and still refused. The
  // answer repeats the request's version, hence "HTTP/1.0" in the check.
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
  // `localOnly` is false here, so the host check must follow from the loopback address in the
  // text. A server on every interface, as in the test above for one without local-only, takes any
  // host name.
  servers.Start(root.path(), "127.0.0.1:" + std::to_string(port), false, "");
  EXPECT_EQ(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port, "evil.example")).rfind("HTTP/1.1 403", 0),
            0u);
  EXPECT_EQ(Body(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port))), "<p>preview index</p>");
}

TEST_F(PreviewWebServerTest, PathsOutsideTheRootAreNotServed) {
  const int port = StartServer(true, "p1");
  // The outside folder is a sibling of the root under /tmp.
  const std::string sibling = outside.path().substr(outside.path().rfind('/') + 1);
  // The same climb in several spellings: plain, with escaped dots, with escaped slashes, from
  // inside a real subfolder, and with escaped backslashes. A check made before decoding would miss
  // some of them.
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
    // Some answer has to come, but its status is left open; what counts is that the text of the
    // outside file is not in it.
    EXPECT_FALSE(reply.empty());
    EXPECT_EQ(reply.find("outside the root"), std::string::npos) << reply;
  }
}

TEST_F(PreviewWebServerTest, StartingTwiceWithOneTextLeavesOneServer) {
  const int port = StartServer(true, "p1");
  // The same text means the same entry, so this start replaces the first server. The old one must
  // give up the port first, or the new one could not bind it and its context would be null.
  servers.Start(root.path(), std::to_string(port), true, "p2");
  auto table = servers.Servers();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_NE(table.begin()->second.context, nullptr);
  EXPECT_EQ(Post(port, "previewId=p2&command=x"), "Ostrel OK");
  // The id p1 went away with the server it belonged to, so its command is now refused.
  EXPECT_EQ(Post(port, "previewId=p1&command=y").rfind("HTTP/1.1 ", 0), 0u);

  // The same digits and a space are another text: a second entry, which
  // cannot bind the port.
  servers.Start(root.path(), std::to_string(port) + " ", true, "p3");
  // The table is fetched again because `table` is a copy, which does not show entries added after
  // it was taken.
  table = servers.Servers();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(std::to_string(port) + " ").context, nullptr);
}

TEST_F(PreviewWebServerTest, StopEndsTheServerAndIgnoresUnknownTexts) {
  const int port = StartServer(true, "p1");
  servers.Stop("12");
  // Differs from the entry's key only by the space at the end, so a match by number instead of by
  // text would stop the server here.
  servers.Stop(std::to_string(port) + " ");
  EXPECT_EQ(servers.Servers().size(), 1u);
  servers.Stop(std::to_string(port));
  EXPECT_TRUE(servers.Servers().empty());
  // An empty result means that nobody answered on the port any more.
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
  // A null context marks an entry whose server did not start. The entry stays under its text until
  // Stop is called with that text.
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
  // Gives the request time to reach the server and to post its command before the stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // This is the thread that would run the main loop, so a Stop that waited for the command would
  // wait forever.
  servers.Stop(std::to_string(port));
  // Waits for the client thread, and so also shows that the stop released the waiting request.
  const std::string answer = reply.get();
  EXPECT_NE(answer, "Ostrel OK");
  // The posted send finds its request given up and sends nothing.
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_TRUE(commands.empty());
}

// What a request for a script or an include page gets: the file as it is,
// or a refusal; in no case does anything in the folder run.
TEST_F(PreviewWebServerTest, ServersRunNothingTheFolderHolds) {
  WriteRunnableFolder(root.path(), markers.path(), outside / "secret.txt");
  // Both kinds of server are tried, since the rules about what may run must not depend on
  // `localOnly`.
  for (const bool localOnly : {true, false}) {
    SCOPED_TRACE(localOnly ? "local-only" : "open");
    const int port = StartServer(localOnly, "p1");
    for (const std::string file : {"t.cgi", "t.pl", "x.shtml", "sub/index.shtml"}) {
      // With a dot or a query at the end the target no longer ends in the extension. All three
      // forms must give the bytes of the plain file.
      for (const std::string& target : {"/" + file, "/" + file + ".", "/" + file + "?a=b"}) {
        SCOPED_TRACE(target);
        const std::string reply = RawExchange("127.0.0.1", port, Request("GET", target, port));
        EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
        // Compared with the bytes on disk: a script that ran or an include page that was expanded
        // would give other text.
        EXPECT_EQ(Body(reply), ReadFile(root / file));
        const std::string head = RawExchange("127.0.0.1", port, Request("HEAD", target, port));
        EXPECT_EQ(StatusLine(head), "HTTP/1.1 200 OK");
        EXPECT_EQ(Body(head), "");
      }
    }
    // The folder's only index is an include page: no index, no listing.
    const std::string folder = RawExchange("127.0.0.1", port, Request("GET", "/sub/", port));
    EXPECT_EQ(StatusLine(folder), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(folder.find("before"), std::string::npos);

    // The length of 4 is that of "body", the text sent with each request that uses these headers.
    const std::string body = "Content-Type: text/plain\r\nContent-Length: 4\r\n";
    struct Case {
      const char* method;
      const char* target;
      std::string headers;
      std::string body;
      // The usual refusal, used by the rows that name no status of their own.
      const char* status = "405 Method Not Allowed";
    };
    const Case refused[] = {
        {"PUT", "/new.txt", body, "body"},
        {"DELETE", "/index.html", "", ""},
        {"MKCOL", "/made", "", ""},
        {"POST", "/t.cgi", body, "body"},
        {"POST", "/x.shtml", body, "body"},
        {"POST", "/sub/", body, "body"},
        {"PROPFIND", "/", "Depth: 1\r\n", ""},
        {"PATCH", "/index.html", body, "body"},
        // Methods the library does not know it refuses itself.
        {"COPY", "/index.html", "Destination: /copy.html\r\n", "", "400 Bad Request"},
        {"MOVE", "/index.html", "Destination: /moved.html\r\n", "", "400 Bad Request"},
        {"CONNECT", "127.0.0.1:22", "", "", "400 Bad Request"},
        {"TRACE", "/", "", "", "400 Bad Request"},
    };
    for (const Case& c : refused) {
      SCOPED_TRACE(std::string(c.method) + " " + c.target);
      const std::string reply =
          RawExchange("127.0.0.1", port, RequestWith(c.method, c.target, port, c.headers) + c.body);
      EXPECT_EQ(StatusLine(reply), std::string("HTTP/1.1 ") + c.status);
      // Allow belongs to the 405 answers; the 400 answers come from the library and are not
      // checked for it.
      if (StatusLine(reply) == "HTTP/1.1 405 Method Not Allowed") {
        EXPECT_EQ(HeaderOf(reply, "Allow"), "GET, HEAD, OPTIONS");
      }
      EXPECT_EQ(HeaderOf(reply, "Connection"), "close");
      // Catches a PROPFIND that lists the folder, and also a refusal that repeats the requested
      // name.
      EXPECT_EQ(reply.find("index.html"), std::string::npos);
    }
    const std::string options = RawExchange("127.0.0.1", port, Request("OPTIONS", "/index.html", port));
    EXPECT_EQ(StatusLine(options), "HTTP/1.1 200 OK");
    EXPECT_EQ(HeaderOf(options, "Allow"), "GET, HEAD, OPTIONS");
    // A DAV header would tell clients that the server offers WebDAV.
    EXPECT_EQ(HeaderOf(options, "DAV"), "");

    // There are no WebSockets: a handshake is refused, and nothing follows.
    const std::string handshake =
        "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        "Sec-WebSocket-Version: 13\r\n";
    // `keepAlive` is true so that RequestWith writes no "Connection: close" beside the handshake's
    // own "Connection: Upgrade".
    const std::string upgrade = RawExchange("127.0.0.1", port, RequestWith("GET", "/t.cgi", port, handshake, true));
    // The whole reply is compared, so a single byte sent after the refusal would fail the test.
    EXPECT_EQ(upgrade, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");

    // The status lines alone do not show that nothing happened, so the folder is checked as well:
    // nothing uploaded, made or copied, and the index still there after DELETE and MOVE.
    EXPECT_FALSE(std::filesystem::exists(root / "new.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "made"));
    EXPECT_FALSE(std::filesystem::exists(root / "copy.html"));
    EXPECT_TRUE(std::filesystem::exists(root / "index.html"));
    EXPECT_EQ(MarkersMade(markers.path()), std::vector<std::string>{});
    // Takes the entry out of the table, so the id p1 is free again for the second round.
    servers.Stop(std::to_string(port));
  }
}

TEST_F(PreviewWebServerTest, OtherSitesMayNotReadTheFiles) {
  const int port = StartServer(true, "p1");
  // The server does send the file. It is the browser that keeps it from a page of another site, as
  // long as the answer has no header allowing that page to read it.
  const std::string plain =
      RawExchange("127.0.0.1", port, RequestWith("GET", "/index.html", port, "Origin: http://evil.example\r\n"));
  EXPECT_EQ(Body(plain), "<p>preview index</p>");
  const std::string preflight = RawExchange(
      "127.0.0.1", port,
      RequestWith("OPTIONS", "/index.html", port,
                  "Origin: http://evil.example\r\nAccess-Control-Request-Method: GET\r\n"));
  for (const std::string& reply : {plain, preflight}) {
    // The common beginning covers Allow-Origin, Allow-Methods and the rest. The reply is put in
    // lower case first because header names have no fixed case.
    EXPECT_EQ(Lower(reply).find("access-control-allow"), std::string::npos) << reply;
  }
}

// A saved file shows at the next load: the browser must ask every time, and
// the entity tag it asks with changes with every save.
TEST_F(PreviewWebServerTest, EverySaveIsSeenAtTheNextRequest) {
  const int port = StartServer(true, "p1");
  const std::string path = root / "style.css";
  // An empty tag sends no If-None-Match line, which makes a plain request, as at a first load.
  const auto get = [&](const std::string& tag) {
    return RawExchange("127.0.0.1", port,
                       RequestWith("GET", "/style.css", port, tag.empty() ? "" : "If-None-Match: " + tag + "\r\n"));
  };
  // A fixed whole second, so that the two saves below can fall into it at .1 and .9 and differ
  // only in the fraction.
  const time_t second = 1700000000;

  WriteFile(path, "p { color: red; }");
  SetModified(path, second, 100000000);
  const std::string first = get("");
  EXPECT_EQ(StatusLine(first), "HTTP/1.1 200 OK");
  // no-cache lets the browser keep the file but makes it ask before each use, which is what brings
  // the tag back to the server.
  EXPECT_EQ(HeaderOf(first, "Cache-Control"), "no-cache");
  EXPECT_EQ(HeaderOf(first, "Content-Type"), "text/css");
  EXPECT_EQ(Body(first), "p { color: red; }");
  const std::string firstTag = HeaderOf(first, "ETag");
  // Has to end the test: with an empty tag the next request would carry no condition and could not
  // be answered with 304.
  ASSERT_FALSE(firstTag.empty());

  // Unchanged: not modified, without the body.
  const std::string unchanged = get(firstTag);
  EXPECT_EQ(StatusLine(unchanged), "HTTP/1.1 304 Not Modified");
  EXPECT_EQ(HeaderOf(unchanged, "ETag"), firstTag);
  EXPECT_EQ(HeaderOf(unchanged, "Cache-Control"), "no-cache");
  EXPECT_EQ(Body(unchanged), "");

  // Saved in place again within the same second, at the same size.
  const ino_t inode = StatusOf(path).st_ino;
  WriteFile(path, "p { color: tan; }");
  SetModified(path, second, 900000000);
  // The same inode proves that the file was rewritten and not replaced. As "red" and "tan" are
  // equally long, only the fraction of the second is left to tell the two saves apart by size and
  // time.
  ASSERT_EQ(StatusOf(path).st_ino, inode);
  const std::string second1 = get(firstTag);
  EXPECT_EQ(StatusLine(second1), "HTTP/1.1 200 OK");
  EXPECT_EQ(Body(second1), "p { color: tan; }");
  const std::string secondTag = HeaderOf(second1, "ETag");
  EXPECT_NE(secondTag, firstTag);
  EXPECT_EQ(StatusLine(get(secondTag)), "HTTP/1.1 304 Not Modified");
  // If-None-Match compares weakly, so a tag marked W/ still matches. The next line shows that one
  // match anywhere in a list is enough.
  EXPECT_EQ(StatusLine(get("W/" + secondTag)), "HTTP/1.1 304 Not Modified");
  EXPECT_EQ(StatusLine(get("\"other\", " + secondTag)), "HTTP/1.1 304 Not Modified");

  // Replaced by another file of the same size and the same time to the
  // nanosecond, as an editor that saves through a new file may.
  WriteFile(root / "style.css.new", "p { color: red; }");
  SetModified(root / "style.css.new", second, 900000000);
  // The rename puts another inode under the name, while size and modification time equal those of
  // the "tan" version. A tag made of these two alone would match and hide the new content.
  ASSERT_EQ(std::rename((root / "style.css.new").c_str(), path.c_str()), 0);
  const std::string third = get(secondTag);
  EXPECT_EQ(StatusLine(third), "HTTP/1.1 200 OK");
  EXPECT_EQ(Body(third), "p { color: red; }");

  // The date alone decides nothing: it counts whole seconds.
  const std::string byDate = RawExchange(
      "127.0.0.1", port,
      RequestWith("GET", "/style.css", port, "If-Modified-Since: " + HeaderOf(first, "Last-Modified") + "\r\n"));
  // The first save and the current file share the second 1700000000, so by date alone the file
  // would count as unchanged. The answer is still the full file.
  EXPECT_EQ(StatusLine(byDate), "HTTP/1.1 200 OK");
  EXPECT_EQ(HeaderOf(first, "Last-Modified"), "Tue, 14 Nov 2023 22:13:20 GMT");
}

TEST_F(PreviewWebServerTest, FoldersRangesAndWhatIsNoFile) {
  WriteFile(root / "sub/index.html", "<p>sub index</p>");
  // The name needs decoding, as "%20" is the space and "%25" the percent sign. Each digit equals
  // its own offset, so a range can be read off the body.
  WriteFile(root / "a b%.txt", "0123456789");
  ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(root / "empty");
  const int port = StartServer(true, "p1");
  struct Case {
    std::string target;
    std::string headers;
    std::string status;
    std::string body;
    // Empty also means that no Location may be sent, since HeaderOf gives "" for a missing header.
    std::string location = "";
  };
  // The file has offsets 0 to 9: "2-4" gives "234", "-3" the last three bytes "789", and "10-"
  // starts behind the end and gets 416. Several ranges at once, or an If-Range tag that does not
  // match, get the whole file. The redirect to the name with a slash keeps the query.
  const Case cases[] = {
      {"/", "", "200 OK", "<p>preview index</p>"},
      {"/sub/", "", "200 OK", "<p>sub index</p>"},
      {"/sub", "", "301 Moved Permanently", "Moved Permanently\n", "/sub/"},
      {"/sub?x=1", "", "301 Moved Permanently", "Moved Permanently\n", "/sub/?x=1"},
      {"/empty/", "", "403 Forbidden", "Error 403: Directory Listing Denied\n"},
      {"/a%20b%25.txt", "", "200 OK", "0123456789"},
      {"/a%20b%25.txt", "Range: bytes=2-4\r\n", "206 Partial Content", "234"},
      {"/a%20b%25.txt", "Range: bytes=-3\r\n", "206 Partial Content", "789"},
      {"/a%20b%25.txt", "Range: bytes=10-\r\n", "416 Requested range not satisfiable",
       "Error 416: Range Not Satisfiable\n"},
      {"/a%20b%25.txt", "Range: bytes=0-1,4-5\r\n", "200 OK", "0123456789"},
      {"/a%20b%25.txt", "Range: bytes=2-4\r\nIf-Range: \"old\"\r\n", "200 OK", "0123456789"},
      {"/missing.txt", "", "404 Not Found", "Error 404: Not Found\n"},
      {"/index.html/", "", "404 Not Found", "Error 404: Not Found\n"},
      // A pipe would hold the worker until someone wrote to it.
      {"/pipe", "", "404 Not Found", "Error 404: Not Found\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " " + c.headers);
    const std::string reply = RawExchange("127.0.0.1", port, RequestWith("GET", c.target, port, c.headers));
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 " + c.status);
    EXPECT_EQ(Body(reply), c.body);
    EXPECT_EQ(HeaderOf(reply, "Location"), c.location);
  }
  const std::string part =
      RawExchange("127.0.0.1", port, RequestWith("GET", "/a%20b%25.txt", port, "Range: bytes=2-4\r\n"));
  // The number after the slash is the size of the whole file, not of the part sent.
  EXPECT_EQ(HeaderOf(part, "Content-Range"), "bytes 2-4/10");
  // A folder named with what a header must not hold is redirected to its
  // escaped name.
  std::filesystem::create_directory(root / "x\r\nSet-Cookie: a=b");
  // The folder's name holds a real line break. Written unescaped into Location, it would end that
  // line and make the rest of the name a Set-Cookie header of its own.
  const std::string odd = RawExchange("127.0.0.1", port, Request("GET", "/x%0d%0aSet-Cookie:%20a=b", port));
  EXPECT_EQ(HeaderOf(odd, "Location"), "/x%0D%0ASet-Cookie:%20a=b/");
  EXPECT_EQ(HeaderOf(odd, "Set-Cookie"), "");
}

// A browser loads a page's files over one connection; the command reply,
// which is no HTTP answer, ends its connection.
TEST_F(PreviewWebServerTest, FileRequestsShareAConnectionAndACommandEndsIt) {
  const int port = StartServer(true, "p1");
  // Fetched over a connection of its own beforehand, because the third request below has to carry
  // the tag already when all five are sent together.
  const std::string tag = HeaderOf(RawExchange("127.0.0.1", port, Request("GET", "/index.html", port)), "ETag");
  // Only the last request asks to close, so the connection must last through the four before it
  // and end after the fifth.
  const std::string pipelined = RequestWith("GET", "/index.html", port, "", true) +
                                RequestWith("HEAD", "/sub/inner.txt", port, "", true) +
                                RequestWith("GET", "/index.html", port, "If-None-Match: " + tag + "\r\n", true) +
                                RequestWith("GET", "/missing", port, "", true) +
                                RequestWith("GET", "/sub/inner.txt", port, "");
  // The flags stand in the order of the requests; the second is the HEAD.
  const auto answers = SplitAnswers(RawExchange("127.0.0.1", port, pipelined), {false, true, false, false, false});
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0].status, "HTTP/1.1 200 OK");
  EXPECT_EQ(answers[0].body, "<p>preview index</p>");
  EXPECT_EQ(HeaderOf(answers[0].head, "Connection"), "keep-alive");
  EXPECT_EQ(answers[1].status, "HTTP/1.1 200 OK");
  // The length of "inner file", announced although a HEAD answer brings no body.
  EXPECT_EQ(HeaderOf(answers[1].head, "Content-Length"), "10");
  EXPECT_EQ(answers[2].status, "HTTP/1.1 304 Not Modified");
  EXPECT_EQ(answers[3].status, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(answers[4].status, "HTTP/1.1 200 OK");
  EXPECT_EQ(answers[4].body, "inner file");

  // The command does not ask to close, and a valid GET follows it. The bare reply has no length,
  // so only the end of the connection shows the client where it stops; the GET must stay
  // unanswered.
  const std::string afterCommand =
      RequestWith("POST", "/ostrel?previewId=p1&command=view.refresh", port, "", true) +
      RequestWith("GET", "/index.html", port, "");
  EXPECT_EQ(ExchangeWhilePumping("127.0.0.1", port, afterCommand), "Ostrel OK");
  EXPECT_EQ(commands, std::vector<std::string>{"view.refresh"});
}

// The answer's Connection header tells the client what happens to the
// connection, and it does: a second request on it is answered only when
// the first answer said keep-alive.
TEST_F(PreviewWebServerTest, ConnectionHeaderSaysWhetherTheConnectionStays) {
  const int port = StartServer(true, "p1");
  // The first requests are written out by hand because RequestWith is fixed to HTTP/1.1 and to its
  // own Connection line.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  struct Case {
    std::string firstRequest;
    std::string connection;
    std::size_t answers;
  };
  // HTTP/1.1 stays open unless a Connection line says otherwise, HTTP/1.0 closes unless keep-alive
  // is asked for. The word is found in a list and in any case; a line holding only "foo" closes.
  // An error such as 404 does not end the connection.
  const Case cases[] = {
      {"GET /index.html HTTP/1.1\r\n" + host + "\r\n", "keep-alive", 2},
      {"GET /index.html HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", "close", 1},
      {"GET /index.html HTTP/1.1\r\n" + host + "Connection: Keep-Alive, Foo\r\n\r\n", "keep-alive", 2},
      {"GET /index.html HTTP/1.1\r\n" + host + "Connection: foo\r\n\r\n", "close", 1},
      {"GET /index.html HTTP/1.0\r\n" + host + "\r\n", "close", 1},
      {"GET /index.html HTTP/1.0\r\n" + host + "Connection: keep-alive\r\n\r\n", "keep-alive", 2},
      {"HEAD /index.html HTTP/1.0\r\n" + host + "Connection: keep-alive\r\n\r\n", "keep-alive", 2},
      {"GET /missing HTTP/1.1\r\n" + host + "\r\n", "keep-alive", 2},
      {"OPTIONS /index.html HTTP/1.1\r\n" + host + "\r\n", "keep-alive", 2},
      // A method that may bring a body ends the connection whatever the client asks.
      {"PUT /index.html HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n", "close", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstRequest);
    const bool head = c.firstRequest.rfind("HEAD", 0) == 0;
    // The second request is sent right behind the first without waiting. If the server closes
    // after the first answer, the second gets none and only one answer is found.
    const auto answers = SplitAnswers(
        RawExchange("127.0.0.1", port, c.firstRequest + RequestWith("GET", "/sub/inner.txt", port, "")),
        {head, false});
    // Stops the test before the answers are indexed below, should there be fewer than expected.
    ASSERT_EQ(answers.size(), c.answers);
    EXPECT_EQ(HeaderOf(answers[0].head, "Connection"), c.connection);
    if (c.answers == 2) EXPECT_EQ(answers[1].body, "inner file");
  }
}

TEST_F(PreviewWebServerTest, OnlyPagesOfTheServerItselfMaySendCommands) {
  const int port = StartServer(true, "p1");
  const std::string p = std::to_string(port);
  // A neighbouring port that is valid and surely not the server's own; 65535 has none above it, so
  // 1 is used there.
  const std::string other = std::to_string(port == 65535 ? 1 : port + 1);
  // Scheme, host and port must all be the server's own: https or another port is refused. No
  // Origin at all is accepted. Two Origin lines are refused in both orders, so neither the first
  // nor the last of them decides alone.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"Origin: http://127.0.0.1:" + p + "\r\n", true},
      {"Origin: http://localhost:" + p + "\r\n", true},
      {"origin: http://localhost:" + p + "\r\n", true},
      {"Origin: http://evil.example\r\n", false},
      {"Origin: null\r\n", false},
      {"Origin: file://\r\n", false},
      {"Origin: http://127.0.0.1:" + other + "\r\n", false},
      {"Origin: https://127.0.0.1:" + p + "\r\n", false},
      {"Origin: http://127.0.0.1:" + p + "\r\nOrigin: http://evil.example\r\n", false},
      {"Origin: http://evil.example\r\nOrigin: http://127.0.0.1:" + p + "\r\n", false},
  };
  for (const auto& [headers, accepted] : cases) {
    SCOPED_TRACE(headers);
    // All rows share one fixture, so a command accepted in an earlier row must not count for this
    // one.
    commands.clear();
    const std::string reply = ExchangeWhilePumping(
        "127.0.0.1", port, RequestWith("POST", "/ostrel?previewId=p1&command=from.page", port, headers));
    if (accepted) {
      EXPECT_EQ(reply, "Ostrel OK");
      EXPECT_EQ(commands, std::vector<std::string>{"from.page"});
    } else {
      // A refused command is treated as an ordinary POST, which these servers do not allow.
      EXPECT_EQ(StatusLine(reply), "HTTP/1.1 405 Method Not Allowed");
      EXPECT_TRUE(commands.empty());
    }
  }
}

TEST_F(PreviewWebServerTest, CommandsOfAnotherUserAreRefused) {
  if (getuid() != 0) GTEST_SKIP() << "acting as another user takes root";
  const int port = StartServer(true, "p1");
  // Built before the fork: the child of a process with threads must not allocate memory, as
  // another thread may have held the allocator's lock.
  const std::string request = Request("POST", "/ostrel?previewId=p1&command=from.other", port);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only calls that are safe after fork in a process with threads.
    close(out[0]);
    // The group goes first, since after giving up root the process may no longer change it. Real,
    // effective and saved ids are all set, so nothing of root remains.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(2);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Each step that fails ends the child with its own number from 2 to 5, so the parent's check
    // of the exit status tells which step it was.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(3);
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) _exit(4);
    char buffer[4096];
    ssize_t n;
    // Reads until the server closes the connection and passes the bytes to the parent. The parent
    // reads only after the child has ended, so the reply has to fit into the pipe's buffer.
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
      if (write(out[1], buffer, static_cast<std::size_t>(n)) != n) _exit(5);
    }
    _exit(0);
  }
  // The parent must close its own writing end, or its read loop below would never see the end of
  // the pipe.
  close(out[1]);
  int status = 0;
  // The main loop runs meanwhile, as it would for a command that got in.
  ASSERT_TRUE(PumpUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(20)));
  std::string reply;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(StatusLine(reply), "HTTP/1.1 405 Method Not Allowed");
  EXPECT_TRUE(commands.empty());
  // The same request of this user is a command.
  EXPECT_EQ(ExchangeWhilePumping("127.0.0.1", port, request), "Ostrel OK");
  EXPECT_EQ(commands, std::vector<std::string>{"from.other"});
}

TEST_F(PreviewWebServerTest, OnlyIdsOfListeningLocalOnlyServersAreCommandIds) {
  const int port = StartServer(true, "p1");
  StartServer(false, "open-id");
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick one, which is then held so that the server with the id "failed-id"
  // cannot start on it.
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  socklen_t length = sizeof address;
  getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
  servers.Start(root.path(), std::to_string(ntohs(address.sin_port)), true, "failed-id");
  servers.Start(root.path(), "not a port", true, "unreadable-id");
  // Makes sure that this server really failed to start; otherwise the refusal of its id below
  // would prove nothing about failed servers.
  ASSERT_EQ(servers.Servers().at(std::to_string(ntohs(address.sin_port))).context, nullptr);

  for (const char* id : {"open-id", "failed-id", "unreadable-id"}) {
    SCOPED_TRACE(id);
    // Sent to the port of p1, which does take commands, so the refusal can only come from the id.
    EXPECT_EQ(StatusLine(Post(port, std::string("previewId=") + id + "&command=x")), "HTTP/1.1 405 Method Not Allowed");
  }
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(Post(port, "previewId=p1&command=x"), "Ostrel OK");
  close(taken);
}

TEST_F(PreviewWebServerTest, LocalOnlyServersListenOnTheLoopbackAddressOnly) {
  const int localPort = StartServer(true, "p1");
  const int openPort = StartServer(false, "p2");
  EXPECT_TRUE(Connects("127.0.0.1", localPort));
  // Another address of the loopback interface reaches a server on every
  // interface, but not one on 127.0.0.1.
  if (!Connects("127.0.0.2", openPort)) GTEST_SKIP() << "127.0.0.2 does not reach this machine";
  EXPECT_FALSE(Connects("127.0.0.2", localPort));
  // The same for a text that names every interface.
  const int port = FreePort();
  servers.Start(root.path(), "0.0.0.0:" + std::to_string(port), true, "p3");
  EXPECT_TRUE(Connects("127.0.0.1", port));
  EXPECT_FALSE(Connects("127.0.0.2", port));
}

// An address of this machine that is not the loopback interface, or "".
std::string OtherLocalAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "";
  std::string found;
  for (ifaddrs* entry = list; entry != nullptr && found.empty(); entry = entry->ifa_next) {
    // An interface may be listed without an address, so the pointer is checked before the family
    // is read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    if ((ntohl(address->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    found = text;
  }
  // `found` holds its own copy of the text, so the list can be freed before returning.
  freeifaddrs(list);
  return found;
}

TEST_F(PreviewWebServerTest, LocalOnlyServerRefusesOtherAddresses) {
  const std::string other = OtherLocalAddress();
  if (other.empty()) GTEST_SKIP() << "this machine has no address besides the loopback interface";
  const int localPort = StartServer(true, "p1");
  const int openPort = StartServer(false, "p2");
  EXPECT_FALSE(Connects(other, localPort));
  const std::string refused = RawExchange(other, localPort, Request("GET", "/index.html", localPort, other));
  EXPECT_EQ(refused.find("preview index"), std::string::npos) << refused;
  // The open server answers at the same address, which shows that the address works and that the
  // refusal above comes from `localOnly`.
  EXPECT_EQ(Body(RawExchange(other, openPort, Request("GET", "/index.html", openPort, other))), "<p>preview index</p>");
}

}  // namespace
}  // namespace ostrel
