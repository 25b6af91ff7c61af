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

// GLib's main loop for the child's output, with timers the test fires.
class ManualTimerLoop : public GlibMainLoop {
 public:
  WatchId RunAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
    timers_.emplace_back(delay, std::move(task));
    return 0;
  }
  std::vector<std::chrono::milliseconds> Delays() const {
    std::vector<std::chrono::milliseconds> delays;
    for (const auto& timer : timers_) delays.push_back(timer.first);
    return delays;
  }
  // Fires the timers set so far.
  void Fire() {
    auto due = std::move(timers_);
    timers_.clear();
    for (auto& timer : due) timer.second();
  }

 private:
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> timers_;
};

// Waits, without turning the main loop, until `done` answers true (at most
// 10 s); answers its last answer.
bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  return done();
}

// Reads a process id the test's node program wrote to a file.
pid_t PidFrom(const std::string& path) {
  const std::string text = ReadFile(path);
  return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
}

// A node program that starts `sleep 600` as its own child (detached: in a
// session and group of its own), writes that child's id to <folder>/grandchild
// and reports a port.
constexpr char kSpawningNodeProgram[] = R"(
const { spawn } = require("child_process");
const fs = require("fs");
const [folder, mode] = process.argv.slice(2);
const child = spawn("sleep", ["600"], { stdio: "ignore", detached: mode === "detached" });
fs.writeFileSync(folder + "/grandchild.tmp", String(child.pid));
fs.renameSync(folder + "/grandchild.tmp", folder + "/grandchild");
process.on("SIGTERM", () => process.exit(0));
process.stdout.write("x|port|7\n\n");
setInterval(() => {}, 1000);
)";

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
  ManualTimerLoop loop;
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
  // Not at once: after the first restart delay.
  ASSERT_TRUE(PumpUntil([&] { return node.Wrapper().RestartPending(); }));
  EXPECT_EQ(node.CurrentNodeState(), kStopped);
  EXPECT_EQ(loop.Delays(), std::vector<std::chrono::milliseconds>{kNodeFirstRestartDelay});
  loop.Fire();
  EXPECT_TRUE(PumpUntil([&] {
    const pid_t current = node.Wrapper().ChildPid();
    return current > 0 && current != first;
  }));
  PumpFor(200ms);
  EXPECT_EQ(node.CurrentNodeState(), kStarting);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(Alive(node.Wrapper().ChildPid()));
}

// A child that keeps ending after short but not too short runs is started
// again after 1, 2, 4 ... up to 60 s, and after kNodeMaxRestarts restarts it
// is left stopped, which the log says once.
TEST_F(NodeHostTest, RestartsBackOffAndEndAfterTheirBound) {
  NodeHost& node = Host(Script("printf 'x|port|3000\\n\\n'; exit 0"));
  const std::vector<long> expected = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000, 60000};
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kNodeMaxRestarts));
  node.StartNodeIfNeverStarted();
  for (const long delay : expected) {
    SCOPED_TRACE(delay);
    now += 6.0;
    ASSERT_TRUE(PumpUntil([&] { return node.Wrapper().RestartPending(); }));
    EXPECT_EQ(loop.Delays(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(delay)});
    EXPECT_TRUE(log.lines.empty());
    loop.Fire();
    EXPECT_EQ(node.CurrentNodeState(), kStarting);
  }
  now += 6.0;
  ASSERT_TRUE(PumpUntil([&] { return !log.lines.empty(); }));
  PumpFor(200ms);
  EXPECT_FALSE(node.Wrapper().RestartPending());
  EXPECT_TRUE(loop.Delays().empty());
  EXPECT_EQ(node.CurrentNodeState(), kStopped);
  EXPECT_EQ(log.lines, std::vector<std::string>{kNodeGaveUpLogLine});
  node.StartNodeIfNeverStarted();
  EXPECT_EQ(node.Wrapper().ChildPid(), -1);
}

// A steady run between two ends starts the count over.
TEST_F(NodeHostTest, SteadyRunStartsTheBackOffOver) {
  NodeHost& node = Host(Script("printf 'x|port|3000\\n\\n'; exit 0"));
  node.StartNodeIfNeverStarted();
  const double runs[] = {6.0, 6.0, 6.0, kNodeSteadyRunSeconds, 6.0};
  const long delays[] = {1000, 2000, 4000, 1000, 2000};
  for (std::size_t k = 0; k < std::size(runs); ++k) {
    SCOPED_TRACE(k);
    now += runs[k];
    ASSERT_TRUE(PumpUntil([&] { return node.Wrapper().RestartPending(); }));
    EXPECT_EQ(loop.Delays(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(delays[k])});
    loop.Fire();
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST(NodeRestartDelayTest, DoublesUpToTheLongest) {
  const struct {
    int restart;
    long milliseconds;
  } cases[] = {{0, 1000}, {1, 2000}, {5, 32000}, {6, 60000}, {9, 60000}, {40, 60000}, {1000, 60000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.restart);
    EXPECT_EQ(NodeRestartDelay(c.restart).count(), c.milliseconds);
  }
}

TEST_F(NodeHostTest, ShutdownCancelsAWaitingRestart) {
  NodeHost& node = Host(Script("printf 'x|port|3000\\n\\n'; exit 0"));
  node.StartNodeIfNeverStarted();
  now += 6.0;
  ASSERT_TRUE(PumpUntil([&] { return node.Wrapper().RestartPending(); }));
  node.Shutdown();
  EXPECT_FALSE(node.Wrapper().RestartPending());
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

// The node program's own children, in its process group or detached from
// it, end with the shell: when it quits, when it is killed with SIGKILL, and
// when the node program ends by itself.
class NodeChildrenTest : public NodeHostTest, public ::testing::WithParamInterface<const char*> {
 protected:
  NodeLaunch SpawningNode() {
    const std::string program = dir / "spawning.js";
    WriteFile(program, kSpawningNodeProgram);
    return NodeLaunch{"/usr/bin/env", {"node", program, dir.path(), GetParam()}};
  }
  std::string Grandchild() const { return dir / "grandchild"; }
  // Waits until the process is gone; kills it when it is not, for the next
  // test's sake.
  static bool EndsSoon(pid_t pid) {
    if (WaitUntil([pid] { return !Alive(pid); })) return true;
    kill(pid, SIGKILL);
    return false;
  }
};

TEST_P(NodeChildrenTest, EndWithAShellKilledWithSigkill) {
  const NodeLaunch launch = SpawningNode();
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t shell = fork();
  if (shell == 0) {
    GlibMainLoop ownLoop;
    fakes::RecordingSystemLog ownLog;
    NodeHost node(ownLoop, ownLog, launch);
    node.StartNodeIfNeverStarted();
    const pid_t child = node.Wrapper().ChildPid();
    (void)!write(channel[1], &child, sizeof child);
    for (;;) pause();
  }
  pid_t child = -1;
  ASSERT_EQ(read(channel[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  ASSERT_GT(child, 0);
  ASSERT_TRUE(WaitUntil([&] { return PidFrom(Grandchild()) > 0; }));
  const pid_t grandchild = PidFrom(Grandchild());
  EXPECT_TRUE(Alive(grandchild));
  kill(shell, SIGKILL);
  waitpid(shell, nullptr, 0);
  EXPECT_TRUE(EndsSoon(grandchild));
  EXPECT_TRUE(EndsSoon(child));
}

TEST_P(NodeChildrenTest, EndWhenTheShellQuits) {
  NodeHost node(loop, log, SpawningNode());
  node.StartNodeIfNeverStarted();
  ASSERT_TRUE(PumpUntil([&] { return node.CurrentNodeState() == 7 && PidFrom(Grandchild()) > 0; }));
  const pid_t grandchild = PidFrom(Grandchild());
  EXPECT_TRUE(Alive(grandchild));
  node.Shutdown();
  EXPECT_TRUE(EndsSoon(grandchild));
}

TEST_P(NodeChildrenTest, EndWhenTheNodeProgramEnds) {
  NodeHost node(loop, log, SpawningNode());
  node.StartNodeIfNeverStarted();
  ASSERT_TRUE(PumpUntil([&] { return node.CurrentNodeState() == 7 && PidFrom(Grandchild()) > 0; }));
  const pid_t grandchild = PidFrom(Grandchild());
  kill(node.Wrapper().ChildPid(), SIGKILL);
  // Its output closes only once nothing that holds it is left.
  EXPECT_TRUE(PumpUntil([&] { return node.Wrapper().ChildPid() == -1; }));
  EXPECT_TRUE(EndsSoon(grandchild));
}

INSTANTIATE_TEST_SUITE_P(Table, NodeChildrenTest, ::testing::Values("attached", "detached"),
                         [](const auto& info) { return std::string(info.param); });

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
