// The ostrel executable: puts the real platform together and runs the
// start-up sequence.
#include <memory>

#include "app/startup_sequence.h"
#include "app/startup_values.h"
#include "bridge/shell_app.h"
#include "platform/gtk/browser_window.h"
#include "platform/gtk/gtk_application.h"
#include "platform/gtk/gtk_keyboard.h"
#include "platform/gtk/webkit_engine.h"
#include "platform/linux/key_file_defaults.h"
#include "platform/linux/linux_environment.h"

namespace {

using namespace ostrel;

// Until the page has its client handler, the main window's browser answers
// no native call; closing the window ends the main loop.
class MainWindowClient : public Client {
 public:
  explicit MainWindowClient(Engine& engine) : engine_(engine) {}
  bool OnProcessMessageReceived(const BrowserPtr&, ProcessId, const ProcessMessagePtr&) override { return false; }
  void OnBeforeClose(const BrowserPtr&) override { engine_.QuitMessageLoop(); }

 private:
  Engine& engine_;
};

}  // namespace

int main(int argc, char** argv) {
  LinuxEnvironment environment;
  KeyFileDefaults defaults("ostrel", argc, argv);
  GtkKeyboard keyboard;
  GtkApplicationObject application;
  WebKitEngine engine(environment.BundlePath() + "/Contents/Frameworks", environment.ExecutablePath());
  application.SetTerminationHandler([&engine] { engine.Shutdown(); });

  std::shared_ptr<WebKitBrowser> mainBrowser;
  MainPlatform platform{environment, defaults, keyboard, application, engine};
  platform.createShellApp = [] { return std::make_shared<ShellApp>(); };
  platform.createApp = [&] {
    BrowserWindowOptions options;
    options.title = "Zell Ostrel";
    mainBrowser = BrowserWindow::Open(std::make_shared<MainWindowClient>(engine), *Startup().startUrl, options);
  };
  return RunMain(argc, argv, platform);
}
