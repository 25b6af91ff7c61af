// Applications on Linux against real files and processes: the process table
// read from a made-up /proc tree, exits of a real child heard through its
// pidfd on a real main loop, and the one-shot timer.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/linux/linux_applications.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

class ProcTreeTest : public ::testing::Test {
 protected:

  // A process entry: its executable, state letter and arguments.
  void AddProcess(int pid, const std::string& executable, char state, const std::vector<std::string>& args) {
    const fs::path dir = root / std::to_string(pid);
    fs::create_directories(dir);
    // The link's target need not exist; what matters is the path read back from the link.
    fs::create_symlink(executable, dir / "exe");
    // The name in parentheses contains a space, as in "(chromium x) S", so splitting the line at
    // spaces would take "x)" for the state. The state has to be found after the closing
    // parenthesis.
    std::ofstream(dir / "stat") << pid << " (" << fs::path(executable).filename().string() << " x) " << state
                                << " 1 2 3";
    std::ofstream cmdline(dir / "cmdline", std::ios::binary);
    for (const std::string& arg : args) cmdline << arg << '\0';
  }

  ostrel_test::TempDir temp;

  // Initialised from temp, so it must stay declared after it.
  fs::path root{temp.path()};
};

// Of the seven, 100, 102 and 104 count. 101 is a child process by its --type argument, 103 is a
// zombie, and 105 and 106 run other executables. 104 stays because Linux appends " (deleted)" to
// the link when a running program's file is removed or replaced. The folder "self" is no process
// number and must be skipped.
TEST_F(ProcTreeTest, InstancesAreTheBrowsersMainProcessesThatStillRun) {
  AddProcess(100, "/usr/lib/chromium/chromium", 'S', {"/usr/lib/chromium/chromium", "about:blank"});
  AddProcess(101, "/usr/lib/chromium/chromium", 'S', {"/usr/lib/chromium/chromium", "--type=renderer"});
  AddProcess(102, "/opt/google/chrome/chrome", 'R', {"/opt/google/chrome/chrome"});
  AddProcess(103, "/usr/lib/chromium/chromium", 'Z', {});
  AddProcess(104, "/usr/lib/chromium/chromium (deleted)", 'S', {"chromium"});
  AddProcess(105, "/usr/bin/firefox", 'S', {"firefox"});
  AddProcess(106, "/usr/lib/chromium/chrome_crashpad_handler", 'S', {"chrome_crashpad_handler"});
  fs::create_directories(root / "self");
  LinuxApplications applications(root.string());
  EXPECT_EQ(applications.RunningInstances("com.google.Chrome"), (std::vector<ApplicationInstance>{100, 102, 104}));
  EXPECT_TRUE(applications.RunningInstances("com.apple.Safari").empty());
  EXPECT_TRUE(applications.RunningInstances("org.example.Unknown").empty());
}

TEST(LinuxApplicationsTest, SafariAndUnknownIdentifiersAreNeverInstalled) {
  LinuxApplications applications;
  EXPECT_EQ(applications.InstalledApplication("com.apple.Safari"), "");
  EXPECT_EQ(applications.InstalledApplication("org.example.Unknown"), "");
  EXPECT_FALSE(applications.OpenURL("com.apple.Safari", "http://a/"));
  EXPECT_FALSE(applications.Launch("/nonexistent/program", {"x"}));
}

// Runs the default main loop until `done` or five seconds have passed.
bool RunLoopUntil(const bool& done) {
  // The monotonic clock keeps the limit right if the system time is changed. The flag is taken by
  // reference because callbacks set it while the loop turns.
  const gint64 deadline = g_get_monotonic_time() + 5 * G_TIME_SPAN_SECOND;
  while (!done && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
  return done;
}

TEST(LinuxApplicationsTest, AnExitIsHeardWhenItHappensAndNotAfterTheRegistrationEnds) {
  LinuxApplications applications;
  const pid_t child = fork();
  if (child == 0) {
    pause();
    // Leaves without returning into the test runner, which would otherwise run on in the child
    // too.
    _exit(0);
  }
  int notices = 0;
  bool heard = false;
  auto registration = applications.ObserveTermination({child}, [&] {
    ++notices;
    heard = true;
  });
  // Non-blocking turns that give a premature notice the chance to show itself.
  for (int i = 0; i < 20; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(notices, 0);
  applications.RequestQuit(child);  // SIGTERM ends pause()
  EXPECT_TRUE(RunLoopUntil(heard));
  EXPECT_EQ(notices, 1);
  // The pidfd reports the exit while the child is still a zombie, so the notice can come before
  // this call reaps it.
  waitpid(child, nullptr, 0);

  // A registration released before the exit hears nothing.
  const pid_t second = fork();
  if (second == 0) {
    pause();
    _exit(0);
  }
  bool late = false;
  auto released = applications.ObserveTermination({second}, [&] { late = true; });
  released.reset();
  kill(second, SIGTERM);
  waitpid(second, nullptr, 0);
  for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(late);
}

// The child is reaped before it is observed, so its id no longer names a process. The callback
// must still come, but from the loop and not from within ObserveTermination, so the caller holds
// the registration by then.
TEST(LinuxApplicationsTest, AProcessAlreadyGoneIsHeardOnTheNextTurn) {
  LinuxApplications applications;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  bool heard = false;
  auto registration = applications.ObserveTermination({child}, [&] { heard = true; });
  EXPECT_FALSE(heard);
  EXPECT_TRUE(RunLoopUntil(heard));
}

TEST(LinuxApplicationsTest, TheTimerFiresOnceAndMayEndItself) {
  LinuxApplications applications;
  int fired = 0;
  std::unique_ptr<Registration> timer;
  // The callback destroys its own registration while it is running, which the timer has to
  // survive.
  timer = applications.StartTimer(0.05, [&] {
    ++fired;
    timer.reset();
  });
  bool done = false;
  // Runs for six times the first interval, so a timer that repeated would have raised the count
  // above one.
  auto stop = applications.StartTimer(0.3, [&] { done = true; });
  EXPECT_TRUE(RunLoopUntil(done));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer, nullptr);
}

}  // namespace
}  // namespace ostrel
