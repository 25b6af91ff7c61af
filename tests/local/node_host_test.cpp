// The node host with real child processes (small scripts written by each
// test) on GLib's main loop, a clock the test moves, and the bundle's own
// node core on the system's node.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "local/node_host.h"
#include "local_test_support.h"
#include "platform/gtk/glib_main_loop.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_system_log.h"

namespace ostrel {
namespace {

using namespace local_test;
using namespace std::chrono_literals;

constexpr std::int32_t kNotStarted = -1, kStarting = -2, kStopped = -3;

// Running, and not a zombie waiting for its parent.
bool Alive(pid_t pid) {
  if (kill(pid, 0) != 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

class NodeHostTest : public ::testing::Test {
 protected:
  // Writes an executable shell script and answers its path.
  std::string Script(const std::string& body) {
    const std::string path = dir / ("child" + std::to_string(++scripts) + ".sh");
    WriteFile(path, "#!/bin/sh\n" + body + "\n", 0755);
    return path;
  }
  NodeHost& Host(const std::string& executable) {
    host = std::make_unique<NodeHost>(loop, log, NodeLaunch{executable, {dir.path()}}, [this] { return now; });
    return *host;
  }

  TempDir dir;
  std::string out = dir / "received";
  int scripts = 0;
  double now = 1000.0;
  GlibMainLoop loop;
  fakes::RecordingSystemLog log;
  std::unique_ptr<NodeHost> host;
};

TEST_F(NodeHostTest, PingsAreAnsweredWithACountingPongOnceThePortIsKnown) {
  NodeHost& node = Host(Script("printf '\\n\\n7|ping\\n\\n'\n"
                               "printf 'x|port|3000\\n\\n7|ping\\n\\n'\n"
                               "printf '8|ping|extra\\n\\n'\n"
                               "cat > '" + out + "'"));
  node.StartNodeIfNeverStarted();
  EXPECT_EQ(node.CurrentNodeState(), kStarting);
  const std::string expected = "\n\n1|pong|7\n\n\n\n2|pong|8\n\n";
  EXPECT_TRUE(PumpUntil([&] { return ReadFile(out) == expected; })) << ReadFile(out);
  EXPECT_EQ(node.CurrentNodeState(), 3000);
  // The ping before the port used up counter 0.
  EXPECT_EQ(node.PongCounter(), 3);
}

TEST_F(NodeHostTest, RecordSplitBetweenReadsIsHandledOnce) {
  NodeHost& node = Host(Script("printf '1|po'; sleep 0.3; printf 'rt|41\\n\\n'; cat >/dev/null"));
  node.StartNodeIfNeverStarted();
  EXPECT_TRUE(PumpUntil([&] { return node.CurrentNodeState() == 41; }));

  // The same through the reader directly: nothing until the record ends.
  NodeHost& direct = Host("/nonexistent");
  direct.FeedNodeOutput("1|po");
  EXPECT_EQ(direct.CurrentNodeState(), kNotStarted);
  direct.FeedNodeOutput("rt|41\n\n");
  EXPECT_EQ(direct.CurrentNodeState(), 41);
}

TEST_F(NodeHostTest, RecordsSetTheStateOrAreIgnored) {
  struct Case {
    const char* output;
    std::int32_t state;
    std::int32_t pongs;
  };
  const Case cases[] = {
      {"x|port|3000\n\n", 3000, 0},
      {"x|port|abc\n\n", 0, 0},
      {"x|port|\n\n", 0, 0},
      {"x|port\n\n", kNotStarted, 0},
      {"port|3000\n\n", kNotStarted, 0},
      {"3000\n\n", kNotStarted, 0},
      {"\n\n\n\n", kNotStarted, 0},
      {"x|hello|3000\n\n", kNotStarted, 0},
      {"1|ping\n\n2|ping\n\n", kNotStarted, 2},
      {"x|port|-2\n\n", 0, 0},
      {"x|port| 8080|more\n\n", 8080, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    NodeHost& node = Host("/nonexistent");
    node.FeedNodeOutput(c.output);
    EXPECT_EQ(node.CurrentNodeState(), c.state);
    EXPECT_EQ(node.PongCounter(), c.pongs);
  }
}

TEST_F(NodeHostTest, ChildEndingSoonAfterItsStartIsNotStartedAgain) {
  NodeHost& node = Host(Script("printf 'x|port|3000\\n\\n'; exit 0"));
  node.StartNodeIfNeverStarted();
  now += 2.0;
  EXPECT_TRUE(PumpUntil([&] { return node.Wrapper().ChildPid() == -1; }));
  PumpFor(200ms);
  EXPECT_EQ(node.CurrentNodeState(), kStopped);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Node process did not stay running long enough. Failing."});
}

TEST_F(NodeHostTest, ChildEndingAfterALongRunIsStartedAgain) {
  const std::string marker = dir / "ran-once";
  NodeHost& node = Host(Script("if [ -e '" + marker + "' ]; then cat >/dev/null; fi\n"
                               "touch '" + marker + "'; printf 'x|port|3000\\n\\n'; exit 0"));
  node.StartNodeIfNeverStarted();
  const pid_t first = node.Wrapper().ChildPid();
  ASSERT_GT(first, 0);
  now += 60.0;
  EXPECT_TRUE(PumpUntil([&] {
    const pid_t current = node.Wrapper().ChildPid();
    return current > 0 && current != first;
  }));
  PumpFor(200ms);
  EXPECT_EQ(node.CurrentNodeState(), kStarting);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(Alive(node.Wrapper().ChildPid()));
}

TEST_F(NodeHostTest, ProgramThatCannotRunLeavesTheHostStopped) {
  WriteFile(dir / "not-executable", "#!/bin/sh\nexit 0\n", 0644);
  for (const std::string path : {dir / "missing", dir / "not-executable", dir.path()}) {
    SCOPED_TRACE(path);
    log.lines.clear();
    NodeHost& node = Host(path);
    node.StartNodeIfNeverStarted();
    EXPECT_EQ(node.CurrentNodeState(), kStopped);
    EXPECT_EQ(node.Wrapper().ChildPid(), -1);
    EXPECT_EQ(log.lines.size(), 1u);
    // Never started again, and nothing is written to it.
    node.StartNodeIfNeverStarted();
    node.SendToNode("x");
    EXPECT_EQ(node.CurrentNodeState(), kStopped);
  }
}

TEST_F(NodeHostTest, ChildThatClosedItsInputDoesNotTakeTheShellDown) {
  NodeHost& node = Host(Script("exec 0<&-\nprintf 'x|port|5\\n\\n'; sleep 0.2\n"
                               "printf '1|ping\\n\\n2|ping\\n\\n'; exec sleep 30"));
  node.StartNodeIfNeverStarted();
  EXPECT_TRUE(PumpUntil([&] { return node.PongCounter() == 2; }));
  EXPECT_EQ(node.CurrentNodeState(), 5);
}

TEST_F(NodeHostTest, ShutdownEndsTheChildForGood) {
  NodeHost& node = Host(Script("trap '' TERM; printf 'x|port|5\\n\\n'; while :; do sleep 0.1; done"));
  node.StartNodeIfNeverStarted();
  ASSERT_TRUE(PumpUntil([&] { return node.CurrentNodeState() == 5; }));
  const pid_t child = node.Wrapper().ChildPid();
  node.Shutdown();
  EXPECT_FALSE(Alive(child));
  EXPECT_EQ(node.CurrentNodeState(), kStopped);
  EXPECT_EQ(node.Wrapper().ChildPid(), -1);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(NodeHostTest, ChildDoesNotOutliveAShellKilledWithSigkill) {
  const std::string script = Script("exec sleep 600");
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t shell = fork();
  if (shell == 0) {
    // A shell of its own: start the child, report it, wait to be killed.
    GlibMainLoop ownLoop;
    fakes::RecordingSystemLog ownLog;
    NodeHost node(ownLoop, ownLog, NodeLaunch{script, {}});
    node.StartNodeIfNeverStarted();
    const pid_t child = node.Wrapper().ChildPid();
    (void)!write(channel[1], &child, sizeof child);
    for (;;) pause();
  }
  pid_t child = -1;
  ASSERT_EQ(read(channel[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  ASSERT_GT(child, 0);
  EXPECT_TRUE(Alive(child));
  kill(shell, SIGKILL);
  waitpid(shell, nullptr, 0);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (Alive(child) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(Alive(child));
  if (Alive(child)) kill(child, SIGKILL);
}

TEST_F(NodeHostTest, WithoutAChildNothingIsWrittenAndNothingWaits) {
  fakes::FakeMainLoop quiet;
  NodeHost node(quiet, log, NodeLaunch{dir / "missing", {}}, [this] { return now; });
  node.HandleNodeMessage("x|port|3000");
  // A reply while no child runs is dropped, and its counter used up.
  node.HandleNodeMessage("1|ping");
  EXPECT_EQ(node.PongCounter(), 1);
  EXPECT_EQ(quiet.WatchCount(), 0u);
}

TEST_F(NodeHostTest, BundledNodeCoreReportsItsPortAndServesItsStatus) {
  NodeHost node(loop, log, BundledNodeLaunch(OSTREL_BUNDLE_DIR));
  node.StartNodeIfNeverStarted();
  ASSERT_TRUE(PumpUntil([&] { return node.CurrentNodeState() > 0; }, 20s)) << node.CurrentNodeState();
  const int port = node.CurrentNodeState();
  // Its first ping is answered as soon as the port is known.
  EXPECT_TRUE(PumpUntil([&] { return node.PongCounter() >= 1; }));
  std::string status;
  EXPECT_TRUE(PumpUntil([&] {
    status = RawExchange("127.0.0.1", port, Request("GET", "/status", port));
    return status.find("\"pongsReceived\":1") != std::string::npos;
  }));
  EXPECT_EQ(status.rfind("HTTP/1.1 200", 0), 0u) << status;
  EXPECT_NE(status.find("\"name\":\"ostrel-node-core\""), std::string::npos) << status;
  const std::string foreign = RawExchange("127.0.0.1", port, Request("GET", "/status", port, "evil.example"));
  EXPECT_EQ(foreign.rfind("HTTP/1.1 403", 0), 0u) << foreign;
  const pid_t child = node.Wrapper().ChildPid();
  node.Shutdown();
  EXPECT_FALSE(Alive(child));
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace ostrel
