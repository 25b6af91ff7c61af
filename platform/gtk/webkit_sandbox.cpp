#include "webkit_sandbox.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ostrel {

SandboxProbe::SandboxProbe() {
  // WebKit gives its own escape hatch; the shell honours it as well.
  if (g_getenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS") != nullptr) return;
  gchar* bwrap = g_find_program_in_path("bwrap");
  gchar* proxy = g_find_program_in_path("xdg-dbus-proxy");
  if (bwrap != nullptr && proxy != nullptr) {
    // The namespaces WebKit asks for, tried once. Started the way the C
    // library starts a program without copying this process first: the
    // shell goes on as soon as bubblewrap runs. It gets no descriptor of
    // the shell's and says nothing.
    const char* argv[] = {bwrap,   "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/", "--proc", "/proc",
                          "--dev", "/dev",          "--",                "true",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    if (posix_spawn(&pid, bwrap, &actions, nullptr, const_cast<char* const*>(argv), environ) == 0) {
      trial_ = pid;
      answer_ = Answer::Waiting;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  g_free(proxy);
  g_free(bwrap);
}

SandboxProbe::~SandboxProbe() {
  if (answer_ != Answer::Waiting) return;
  kill(trial_, SIGKILL);
  while (waitpid(trial_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

bool SandboxProbe::CanRun() {
  if (answer_ == Answer::Waiting) {
    int status = 0;
    pid_t done;
    while ((done = waitpid(trial_, &status, 0)) < 0 && errno == EINTR) {
    }
    answer_ = done == trial_ && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Answer::Yes : Answer::No;
  }
  return answer_ == Answer::Yes;
}

void EnableSandbox(WebKitWebContext* context, SandboxProbe& probe, const std::string& frameworksDirectory,
                   bool inspectorServer) {
  if (inspectorServer) {
    std::fputs("ostrel: the inspector server is on; web pages run without a sandbox\n", stderr);
    return;
  }
  if (!probe.CanRun()) {
    std::fputs("ostrel: bubblewrap cannot run here; web pages run without a sandbox\n", stderr);
    return;
  }
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  // The module and the scripts it reads live in the bundle.
  gchar* bundle = g_path_get_dirname(frameworksDirectory.c_str());
  if (g_path_is_absolute(bundle)) webkit_web_context_add_path_to_sandbox(context, bundle, TRUE);
  g_free(bundle);
}

}  // namespace ostrel
