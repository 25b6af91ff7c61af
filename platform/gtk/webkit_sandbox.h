// The web processes' sandbox: WebKit runs each web process in bubblewrap
// when the machine lets it.
#pragma once

#include <sys/types.h>
#include <webkit2/webkit2.h>

#include <string>

namespace ostrel {

// Whether bubblewrap can make the namespaces WebKit's sandbox needs here
// (it cannot where user namespaces are off, in some containers). The trial
// run is started at construction and its answer waited for by `CanRun`, so
// that it runs while the shell starts its toolkit rather than after.
class SandboxProbe {
 public:
  SandboxProbe();
  ~SandboxProbe();
  SandboxProbe(const SandboxProbe&) = delete;
  SandboxProbe& operator=(const SandboxProbe&) = delete;

  // Waits for the trial run the first time; the same answer after.
  bool CanRun();

 private:
  enum class Answer { Waiting, Yes, No };
  Answer answer_ = Answer::No;
  pid_t trial_ = -1;
};

// Turns the sandbox on for `context`'s web processes, with the bundle that
// holds `frameworksDirectory` readable inside it, or says on standard error
// that pages run without it. With `inspectorServer` it stays off: sandboxed
// web processes have no network to reach the inspector server with. Call
// before the context's first view.
void EnableSandbox(WebKitWebContext* context, SandboxProbe& probe, const std::string& frameworksDirectory,
                   bool inspectorServer);

}  // namespace ostrel
