// The sandbox's trial run, with stand-ins for bubblewrap and the D-Bus proxy
// on PATH: the answer follows how the trial ends, what is missing, and
// WebKit's escape hatch; a trial never waited for is ended, not left behind.
#include "platform/gtk/webkit_sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace ostrel {
namespace {

using ostrel_test::ScopedEnvironment;

void WriteProgram(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  chmod(path.c_str(), 0755);
}

struct ProbeCase {
  const char* name;
  const char* bubblewrap;  // the stand-in's script; null: none on PATH
  bool proxy;              // an xdg-dbus-proxy on PATH
  bool escapeHatch;        // WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS set
  bool canRun;
};

class SandboxProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(SandboxProbeTest, AnswersHowTheTrialRunEnds) {
  const ProbeCase& c = GetParam();
  ostrel_test::TempDir bin;
  if (c.bubblewrap != nullptr) WriteProgram(bin / "bwrap", c.bubblewrap);
  if (c.proxy) WriteProgram(bin / "xdg-dbus-proxy", "exit 0");
  ScopedEnvironment path("PATH", bin.path());
  ScopedEnvironment hatch("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS",
                          c.escapeHatch ? std::optional<std::string>("1") : std::nullopt);
  SandboxProbe probe;
  EXPECT_EQ(probe.CanRun(), c.canRun);
  EXPECT_EQ(probe.CanRun(), c.canRun) << "asked again";
}

// The trial is given the namespaces WebKit asks for and a command to run in
// them; a stand-in that gets anything else fails.
constexpr char kRunsWhenAskedForNamespaces[] =
    "[ \"$1\" = --unshare-all ] && [ \"$2\" = --die-with-parent ] && [ \"${10}\" = -- ] && [ -n \"${11}\" ] && exit 0\n"
    "exit 3";

INSTANTIATE_TEST_SUITE_P(
    Table, SandboxProbeTest,
    ::testing::Values(ProbeCase{"TrialSucceeds", kRunsWhenAskedForNamespaces, true, false, true},
                      ProbeCase{"TrialFails", "exit 1", true, false, false},
                      ProbeCase{"TrialKilled", "kill -KILL $$", true, false, false},
                      ProbeCase{"NoBubblewrap", nullptr, true, false, false},
                      ProbeCase{"NoDBusProxy", kRunsWhenAskedForNamespaces, false, false, false},
                      ProbeCase{"EscapeHatch", kRunsWhenAskedForNamespaces, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SandboxProbeEndTest, ATrialNeverWaitedForIsEndedAndReaped) {
  ostrel_test::TempDir bin;
  // A trial that would run for a long time: waiting for it would hang the
  // test, leaving it would leave a child.
  WriteProgram(bin / "bwrap", "exec /bin/sleep 100000");
  WriteProgram(bin / "xdg-dbus-proxy", "exit 0");
  ScopedEnvironment path("PATH", bin.path());
  ScopedEnvironment hatch("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", std::nullopt);
  { SandboxProbe probe; }
  // No child of this test is left, running or as a zombie.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace ostrel
