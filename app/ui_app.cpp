/*
 * Passes the http and https schemes to the cookie store once the engine's context exists, and
 * appends fixed flags to a child process's command line before its launch.
 */
#include "app/ui_app.h"

namespace ostrel {

void UiApp::OnContextInitialized() { cookies_.SetCookieSupportedSchemes(cookieSchemes_); }

void UiApp::OnBeforeChildProcessLaunch(CommandLine& commandLine) {
  commandLine.AppendArgument("--enable-experimental-webkit-features");
  commandLine.AppendArgument("--disable-fixed-position-compositing");
  commandLine.AppendArgument("--force-compositing-mode");
}

}  // namespace ostrel
