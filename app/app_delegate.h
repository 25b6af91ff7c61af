// The application delegate: builds the main window and its browser, hands
// documents opened from the desktop to the page, takes part in the quit
// handshake and tears the process down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/browser_message_handler.h"
#include "client/shell_state.h"
#include "client_window_delegate.h"
#include "platform/desktop/application.h"
#include "platform/desktop/window.h"
#include "platform/engine/browser_factory.h"
#include "platform/engine/engine.h"
#include "usage/usage_logger.h"
#include "window_chrome.h"

namespace ostrel {

inline constexpr char kMainWindowAutosaveName[] = "OstrelMainWindow";
inline constexpr double kMainWindowMaxWidth = 1000;
inline constexpr double kMainWindowMaxHeight = 700;
inline constexpr double kMainWindowMinWidth = 375;
inline constexpr double kMainWindowMinHeight = 200;
// rgb(59, 63, 65): the same colour fills the title bar.
inline constexpr Color kMainWindowBackground{0.23137255, 0.24705882, 0.25490195, 1.0};
// "html,body{background:rgba(109, 111, 112, 1);}"
inline constexpr char kUserStyleSheet[] =
    "data:text/css;charset=utf-8;base64,aHRtbCxib2R5e2JhY2tncm91bmQ6cmdiYSgxMDksIDExMSwgMTEyLCAxKTt9";

// The main window's first content area: the screen's usable area, at most
// 1000 × 700, keeping its top and left.
Rect MainWindowContentRect(const Rect& visibleFrame);

// The script that hands a document to the page as "file.open".
std::string OpenFileScript(const std::string& path);

// Makes a window that was kept transparent visible and brings it forward.
void ShowMainWindow(Window& window);

class ClientAppDelegate : public ApplicationDelegate {
 public:
  ClientAppDelegate(Application& application, WindowSystem& windows, BrowserFactory& browsers, Engine& engine,
                    const Environment& environment, ShellState& state, MainThread& mainThread,
                    MenuFactory* menus = nullptr, RecentDocuments* recent = nullptr)
      : application_(application), windows_(windows), browsers_(browsers), engine_(engine),
        environment_(environment), state_(state), mainThread_(mainThread), menus_(menus), recent_(recent) {}

  // The menus exist only once the toolkit is up; they are handed over
  // before `CreateApp`.
  void UseMenus(MenuFactory* menus, RecentDocuments* recent) {
    menus_ = menus;
    recent_ = recent;
  }
  // Makes the message handler the main window's client starts with (the
  // native function dispatcher).
  using MessageHandlerFactory = std::function<std::shared_ptr<BrowserMessageHandler>()>;
  void SetMessageHandlerFactory(MessageHandlerFactory factory) { messageHandlers_ = std::move(factory); }

  // Builds the main window, its client and its browser on the start URL.
  void CreateApp();
  std::shared_ptr<Window> MainWindow() const { return mainWindow_; }
  std::shared_ptr<ClientWindowDelegate> MainWindowDelegate() const { return windowDelegate_; }
  // The main window's own title bar; null where the platform keeps its own.
  WindowChrome* Chrome() const { return chrome_.get(); }

  // Usage tracking starts when the application finishes launching and
  // stops at termination; without a logger there is none.
  void SetUsageLogger(UsageLogger* usage) { usage_ = usage; }
  void ApplicationWillFinishLaunching() override;

  void OpenFiles(const std::vector<std::string>& paths) override;
  TerminateReply ApplicationShouldTerminate() override;
  // The main page was sent "file.quit" and has neither quit nor aborted.
  bool QuitQuestionWaiting() const override;
  bool ApplicationShouldTerminateAfterLastWindowClosed() override { return true; }
  void ApplicationWillTerminate() override;

 private:
  // Gives the main window the application's own title bar.
  void AddCustomDrawHook();

  Application& application_;
  WindowSystem& windows_;
  BrowserFactory& browsers_;
  Engine& engine_;
  const Environment& environment_;
  ShellState& state_;
  MainThread& mainThread_;
  MessageHandlerFactory messageHandlers_;
  MenuFactory* menus_;
  RecentDocuments* recent_;
  UsageLogger* usage_ = nullptr;
  std::shared_ptr<Window> mainWindow_;
  std::shared_ptr<ClientWindowDelegate> windowDelegate_;
  std::unique_ptr<WindowChrome> chrome_;
};

}  // namespace ostrel
