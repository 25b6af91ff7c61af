// The one client of every browser in the UI process: which browser is the
// main one, which views host which browsers, the routing of the page's
// messages, page commands with their completions, and the shell's half of
// the quit sequence across windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "browser_message_handler.h"
#include "command_completion.h"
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
                      public std::enable_shared_from_this<ClientHandler> {
 public:
  explicit ClientHandler(WindowSystem& windows);

  // Client
  LifeSpanHandler* GetLifeSpanHandler() override { return this; }
  GeolocationHandler* GetGeolocationHandler() override { return this; }
  DragHandler* GetDragHandler() override { return this; }
  DisplayHandler* GetDisplayHandler() override { return this; }
  ContextMenuHandler* GetContextMenuHandler() override { return this; }
  LoadHandler* GetLoadHandler() override { return this; }
  bool OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                const ProcessMessagePtr& message) override;

  // LifeSpanHandler
  void OnAfterCreated(const BrowserPtr& browser) override;
  bool DoClose(const BrowserPtr& browser) override;
  void OnBeforeClose(const BrowserPtr& browser) override;

  // GeolocationHandler: every request is granted.
  bool OnRequestGeolocationPermission(const BrowserPtr& browser, const std::string& requestingUrl,
                                      std::shared_ptr<PermissionCallback> callback) override;

  // DragHandler: a drag of files replaces DroppedFilePaths.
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

  void SetMainWindowView(ViewHandle view);
  ViewHandle MainWindowView() const;
  BrowserPtr MainBrowser() const;
  int MainBrowserId() const;
  bool Quitting() const { return quitting_; }

  void AddMessageHandler(std::shared_ptr<BrowserMessageHandler> handler);

  // Offers "file.close_window" to the next window: popups first, in view
  // order, the main window last.
  void AskNextBrowserToClose();
  // Has the main window's delegate run `action` on a later turn of the main
  // loop, without waiting for it.
  void NotifyMainWindowDelegate(std::function<void(WindowDelegate&)> action);
  // Ends a quit: every browser gets "app.abort_quit".
  void CancelQuit();

  // Safe from any thread without a completion; with one, main thread only.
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

  // Makes the message handlers every new client starts with (the native
  // function dispatcher); set once at start-up.
  using MessageHandlerFactory = std::function<std::shared_ptr<BrowserMessageHandler>()>;
  static void SetMessageHandlerFactory(MessageHandlerFactory factory);

 private:
  WindowSystem& windows_;
  mutable std::recursive_mutex clientLock_;
  BrowserPtr mainBrowser_;
  int mainBrowserId_ = 0;
  ViewHandle mainWindowView_ = 0;
  bool quitting_ = false;
  std::vector<std::shared_ptr<BrowserMessageHandler>> messageHandlers_;
  std::int32_t lastCompletionId_ = 0;
  std::map<std::int32_t, CommandCompletionPtr> pendingCompletions_;
  // The console log's path, fixed at the first message.
  std::string consoleLogPath_;
};

// Whether the browser's main frame shows a document that may use the
// native bridge.
bool ShowsTrustedDocument(const BrowserPtr& browser);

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
