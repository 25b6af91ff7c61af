// The web processes' sandbox: WebKit runs each web process in bubblewrap
// when the machine lets it.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace ostrel {

// Whether bubblewrap can make the namespaces WebKit's sandbox needs here
// (it cannot where user namespaces are off, in some containers).
bool SandboxCanRun();

// Turns the sandbox on for `context`'s web processes, with the bundle that
// holds `frameworksDirectory` readable inside it, or says on standard error
// that pages run without it. With `inspectorServer` it stays off: sandboxed
// web processes have no network to reach the inspector server with. Call
// before the context's first view.
void EnableSandbox(WebKitWebContext* context, const std::string& frameworksDirectory, bool inspectorServer);

}  // namespace ostrel
