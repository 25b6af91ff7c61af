// The one client of every browser in the UI process: which browser is the
// main one, which views host which browsers, the routing of the page's
// messages, page commands with their completions, and the shell's half of
// the quit sequence across windows.
//
// Main thread only: every member is called on the main thread, as the
// engine calls its client there, and debug builds check it at each entry
// point. Another thread (a preview server's worker) that needs a page
// command sent posts the call to the main loop through the `MainThread` it
// was handed (platform/desktop/main_thread.h). The shell state it keeps
// (shell_state.h) is main-thread state too.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browser_message_handler.h"
#include "command_completion.h"
#include "console_log.h"
#include "shell_state.h"
#include "platform/desktop/main_thread.h"
#include "platform/desktop/window.h"
#include "platform/engine/client.h"

namespace ostrel {

class ClientHandler : public Client,
                      public LifeSpanHandler,
                      public GeolocationHandler,
                      public DragHandler,
                      public DisplayHandler,
                      public ContextMenuHandler,
                      public LoadHandler,
                      public PageProcessHandler,
                      public NavigationHandler,
                      public std::enable_shared_from_this<ClientHandler> {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // A page whose web process ends this many times within kCrashWindow is
  // not loaded again on its own: a local error page takes its place.
  static constexpr std::size_t kCrashLimit = 3;
  static constexpr std::chrono::seconds kCrashWindow{60};

  // Notices for the main window's delegate, and answers to commands a page
  // cannot give, are posted to `mainThread`; without one they are not sent.
  ClientHandler(WindowSystem& windows, ShellState& state, MainThread* mainThread = nullptr,
                Clock clock = std::chrono::steady_clock::now);

  // Client
  LifeSpanHandler* GetLifeSpanHandler() override { return this; }
  GeolocationHandler* GetGeolocationHandler() override { return this; }
  DragHandler* GetDragHandler() override { return this; }
  DisplayHandler* GetDisplayHandler() override { return this; }
  ContextMenuHandler* GetContextMenuHandler() override { return this; }
  LoadHandler* GetLoadHandler() override { return this; }
  PageProcessHandler* GetPageProcessHandler() override { return this; }
  NavigationHandler* GetNavigationHandler() override { return this; }
  bool OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                const ProcessMessagePtr& message) override;

  // LifeSpanHandler. Every popup is allowed; the about page's gets the
  // about window's place and size, hidden until its page has loaded.
  bool OnBeforePopup(const BrowserPtr& browser, const FramePtr& frame, const std::string& targetUrl,
                     WindowInfo& windowInfo) override;
  // The first browser is the main one; a later one is a popup, whose window
  // gets its delegate from the popup window set-up.
  void OnAfterCreated(const BrowserPtr& browser) override;
  bool DoClose(const BrowserPtr& browser) override;
  void OnBeforeClose(const BrowserPtr& browser) override;

  // GeolocationHandler: granted to the application's own documents only;
  // a page the user merely visits is refused without a prompt.
  bool OnRequestGeolocationPermission(const BrowserPtr& browser, const std::string& requestingUrl,
                                      std::shared_ptr<PermissionCallback> callback) override;

  // NavigationHandler: a local file that is not one of the application's
  // own documents is never shown. The application's file:// documents may
  // script any other file:// document, so a foreign file shown in one of
  // their frames, popups or windows could reach the bridge through them.
  bool OnBeforeBrowse(const BrowserPtr& browser, const std::string& url) override;

  // DragHandler: a drag of files replaces the state's DroppedFilePaths.
  bool OnDragEnter(const BrowserPtr& browser, const DragData& data, int mask) override;

  // DisplayHandler: the page's title becomes its window's title.
  void OnTitleChange(const BrowserPtr& browser, const std::string& title) override;
  // The message is appended to the console log; the client's first message
  // is told to the main window's delegate.
  bool OnConsoleMessage(const BrowserPtr& browser, const std::string& message, const std::string& source,
                        int line) override;

  // LoadHandler: the failing frame shows the error page.
  void OnLoadError(const BrowserPtr& browser, const FramePtr& frame, int errorCode, const std::string& errorText,
                   const std::string& failedUrl) override;

  // ContextMenuHandler: the page's current context menu replaces the
  // engine's on the page; a chosen item goes to the page as its command.
  void OnBeforeContextMenu(const BrowserPtr& browser, int typeFlags, ContextMenuModel& model) override;
  bool OnContextMenuCommand(const BrowserPtr& browser, int commandId) override;

  // LoadHandler: the about window loses its resize and minimize
  // controls when its page starts loading and is shown when it has loaded.
  void OnLoadStart(const BrowserPtr& browser, const FramePtr& frame) override;
  void OnLoadEnd(const BrowserPtr& browser, const FramePtr& frame) override;

  // Gives a new popup's window its delegate.
  using PopupWindowSetup = std::function<void(const std::shared_ptr<ClientHandler>& client,
                                              const std::shared_ptr<Window>& window)>;
  void SetPopupWindowSetup(PopupWindowSetup setup) { popupWindowSetup_ = std::move(setup); }

  // PageProcessHandler: the page's pending commands are answered "not
  // handled" and the page is loaded again (the start page in the main
  // window, the same page in a popup), or, after kCrashLimit ends within
  // kCrashWindow, the error page. Until a page has loaded again, the page
  // cannot answer (PageCanAnswer).
  void OnRenderProcessTerminated(const BrowserPtr& browser) override;
  void OnPageLoaded(const BrowserPtr& browser) override;

  // The page the main window loads again after its web process ended.
  void SetStartPage(std::string url) { startPage_ = std::move(url); }
  // Runs, on a later turn of the main loop, when a page that was sent
  // "file.quit" since it loaded ends before it quit: the request died with
  // it, and the quit goes ahead.
  void SetQuitLostHandler(std::function<void()> handler) { quitLost_ = std::move(handler); }
  // False while the browser's web process is gone and no page has loaded
  // since (or only the error page): a command sent there would never be
  // answered.
  bool PageCanAnswer(const BrowserPtr& browser) const;

  void SetMainWindowView(ViewHandle view);
  ViewHandle MainWindowView() const;
  BrowserPtr MainBrowser() const;
  int MainBrowserId() const;
  bool Quitting() const { return quitting_; }
  // A page was sent "file.quit" and has not answered it: it has neither
  // quit, nor aborted the quit, nor gone.
  bool QuitQuestionWaiting() const { return !quitSent_.empty() && !quitting_; }

  void AddMessageHandler(std::shared_ptr<BrowserMessageHandler> handler);

  // Offers "file.close_window" to the next window: popups first, in view
  // order, the main window last.
  void AskNextBrowserToClose();
  // Has the main window's delegate run `action` on a later turn of the main
  // loop, without waiting for it.
  void NotifyMainWindowDelegate(std::function<void(WindowDelegate&)> action);
  // Ends a quit: every browser gets "app.abort_quit".
  void CancelQuit();

  // A command with a completion to a page that cannot answer is answered
  // "not handled" on a later turn of the main loop.
  void SendPageCommand(const BrowserPtr& browser, const std::string& name, CommandCompletionPtr completion = nullptr);
  void SendPageCommandWithArguments(const BrowserPtr& browser, const std::string& name,
                                    const DictionaryValue& arguments);

  // Closes the browser's window for good, without asking the page.
  void CloseBrowserWindow(const BrowserPtr& browser);
  void BringBrowserWindowToFront(const BrowserPtr& browser);

  std::size_t PendingCompletionCount() const { return pendingCompletions_.size(); }
  WindowSystem& Windows() const { return windows_; }
  // The top-level window that holds the browser's view, or null.
  std::shared_ptr<Window> WindowOfBrowser(const BrowserPtr& browser) const;

 private:
  WindowSystem& windows_;
  ShellState& state_;
  MainThread* mainThread_;
  // Runs `task` on a later turn of the main loop; nothing without a main
  // thread.
  void PostLater(std::function<void()> task);
  BrowserPtr mainBrowser_;
  int mainBrowserId_ = 0;
  ViewHandle mainWindowView_ = 0;
  bool quitting_ = false;
  std::vector<std::shared_ptr<BrowserMessageHandler>> messageHandlers_;
  std::int32_t lastCompletionId_ = 0;
  struct PendingCompletion {
    int browserId = 0;
    // The page the command went to (Browser::GetPageGeneration).
    std::uint64_t pageGeneration = 0;
    CommandCompletionPtr completion;
  };
  // Answers "not handled", on a later turn of the main loop, every command
  // of the browser `id` that `dropped` picks (by its page generation).
  void DropPendingCompletions(int id, const std::function<bool(std::uint64_t)>& dropped);
  std::map<std::int32_t, PendingCompletion> pendingCompletions_;
  // The console log's path, fixed at the first message.
  std::string consoleLogPath_;
  ConsoleLog consoleLog_;

  PopupWindowSetup popupWindowSetup_;

  // Whether `browser` is a popup whose main frame shows the about page.
  bool IsAboutPopup(const BrowserPtr& browser, const FramePtr& frame) const;

  Clock clock_;
  std::string startPage_;
  // Browsers whose web process ended and that have loaded no page since.
  std::set<int> pagesGone_;
  // Browsers whose page was sent "file.quit" since it loaded.
  std::set<int> quitSent_;
  std::function<void()> quitLost_;
  // Browsers showing the error page, whose next load is that page's own.
  std::set<int> errorPageLoading_;
  // When each browser's web process ended, within the last kCrashWindow.
  std::map<int, std::deque<std::chrono::steady_clock::time_point>> crashTimes_;
};

// Whether the browser's main frame shows a document that may use the
// native bridge.
bool ShowsTrustedDocument(const BrowserPtr& browser, const TrustedLocations& trusted);

// A close request's completion: a page that does not handle
// "file.close_window" gets its window closed for real.
class CloseWindowCompletion : public CommandCompletion {
 public:
  CloseWindowCompletion(std::weak_ptr<ClientHandler> client, BrowserPtr browser)
      : client_(std::move(client)), browser_(std::move(browser)) {}
  void OnCommandResult(bool handled) override;

 private:
  std::weak_ptr<ClientHandler> client_;
  BrowserPtr browser_;
};

}  // namespace ostrel
