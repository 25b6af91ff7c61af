#include "client_handler.h"

#include "common/document_trust.h"
#include "common/protocol.h"
#include "common/startup_values.h"
#include "browser_registry.h"
#include "page_commands.h"
#include "services/context_menus.h"
#include "window_title.h"

namespace ostrel {

namespace {
ClientHandler::MessageHandlerFactory& HandlerFactory() {
  static ClientHandler::MessageHandlerFactory factory;
  return factory;
}
}  // namespace

bool ShowsTrustedDocument(const BrowserPtr& browser) {
  FramePtr frame = browser ? browser->GetMainFrame() : nullptr;
  return frame && IsTrustedDocument(frame->GetURL(), Startup().trustedDocuments);
}

void ClientHandler::SetMessageHandlerFactory(MessageHandlerFactory factory) { HandlerFactory() = std::move(factory); }

ClientHandler::ClientHandler(WindowSystem& windows) : windows_(windows) {
  if (HandlerFactory()) messageHandlers_.push_back(HandlerFactory()());
}

void ClientHandler::AddMessageHandler(std::shared_ptr<BrowserMessageHandler> handler) {
  messageHandlers_.push_back(std::move(handler));
}

void ClientHandler::OnAfterCreated(const BrowserPtr& browser) {
  std::lock_guard lock(clientLock_);
  if (!mainBrowser_) {
    mainBrowser_ = browser;
    mainBrowserId_ = browser->GetIdentifier();
  }
  // A popup's own window set-up belongs to the popup windows.
  if (auto host = browser->GetHost()) BrowsersByView()[host->GetWindowHandle()] = browser;
}

bool ClientHandler::DoClose(const BrowserPtr& browser) {
  if (browser->GetIdentifier() == MainBrowserId()) {
    if (auto host = browser->GetHost()) host->ParentWindowWillClose();
  }
  return false;
}

void ClientHandler::OnBeforeClose(const BrowserPtr& browser) {
  {
    std::lock_guard lock(clientLock_);
    if (browser->GetIdentifier() == mainBrowserId_) mainBrowser_.reset();
  }
  auto& browsers = BrowsersByView();
  for (auto it = browsers.begin(); it != browsers.end(); ++it) {
    if (it->second->IsSame(*browser)) {
      browsers.erase(it);
      break;
    }
  }
  if (quitting_) AskNextBrowserToClose();
}

bool ClientHandler::OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                             const ProcessMessagePtr& message) {
  // The web process gives other documents no bindings; should it send for
  // one anyway, the message is dropped here without effect.
  if (!ShowsTrustedDocument(browser)) return true;
  if (message->GetName() == protocol::kExecuteCommandCallback) {
    const ListValue& list = message->GetArgumentList();
    auto pending = pendingCompletions_.find(list.GetInt(0));
    if (pending != pendingCompletions_.end()) {
      CommandCompletionPtr completion = pending->second;
      pendingCompletions_.erase(pending);
      completion->OnCommandResult(list.GetBool(1));
    }
    return true;
  }
  // A copy: a handler may add handlers while it runs.
  const auto handlers = messageHandlers_;
  for (const auto& handler : handlers) {
    if (handler->HandleMessage(*this, browser, source, message)) return true;
  }
  return false;
}

bool ClientHandler::OnRequestGeolocationPermission(const BrowserPtr&, const std::string&,
                                                   std::shared_ptr<PermissionCallback> callback) {
  if (callback) callback->Continue(true);
  return true;
}

bool ClientHandler::OnDragEnter(const BrowserPtr&, const DragData& data, int) {
  if (data.isFile) DroppedFilePaths() = data.fileNames;
  return false;
}

void ClientHandler::OnTitleChange(const BrowserPtr& browser, const std::string& title) {
  if (std::shared_ptr<Window> window = WindowOfBrowser(browser)) window->SetTitle(WindowTitleForPageTitle(title));
}

void ClientHandler::OnBeforeContextMenu(const BrowserPtr&, int typeFlags, ContextMenuModel& model) {
  context_menus::BuildContextMenu(model, typeFlags);
}

bool ClientHandler::OnContextMenuCommand(const BrowserPtr& browser, int commandId) {
  const std::string command = context_menus::CommandForContextItem(commandId);
  if (!command.empty()) SendPageCommand(browser, command);
  return false;
}

void ClientHandler::SetMainWindowView(ViewHandle view) {
  std::lock_guard lock(clientLock_);
  mainWindowView_ = view;
}

ViewHandle ClientHandler::MainWindowView() const {
  std::lock_guard lock(clientLock_);
  return mainWindowView_;
}

BrowserPtr ClientHandler::MainBrowser() const {
  std::lock_guard lock(clientLock_);
  return mainBrowser_;
}

int ClientHandler::MainBrowserId() const {
  std::lock_guard lock(clientLock_);
  return mainBrowserId_;
}

void ClientHandler::AskNextBrowserToClose() {
  auto& browsers = BrowsersByView();
  if (browsers.empty()) return;
  const BrowserPtr main = MainBrowser();
  bool skipMain = browsers.size() > 1;
  BrowserPtr chosen;
  for (const auto& [view, browser] : browsers) {
    if (skipMain && main && browser->IsSame(*main)) {
      skipMain = false;
      continue;
    }
    chosen = browser;
    break;
  }
  if (!chosen) return;
  BringBrowserWindowToFront(chosen);
  quitting_ = true;
  SendPageCommand(chosen, page_command::kCloseWindow,
                  std::make_shared<CloseWindowCompletion>(weak_from_this(), chosen));
}

void ClientHandler::CancelQuit() {
  quitting_ = false;
  // A copy: sending may run a nested main loop that changes the map.
  const auto browsers = BrowsersByView();
  for (const auto& [view, browser] : browsers) SendPageCommand(browser, page_command::kAbortQuit);
}

void ClientHandler::SendPageCommand(const BrowserPtr& browser, const std::string& name,
                                    CommandCompletionPtr completion) {
  if (!browser) return;
  // Only the application's own documents take commands; for any other the
  // command is not handled.
  if (!ShowsTrustedDocument(browser)) {
    if (completion) completion->OnCommandResult(false);
    return;
  }
  auto message = ProcessMessage::Create(protocol::kExecuteCommand);
  message->GetArgumentList().SetString(0, name);
  if (completion) {
    const std::int32_t id = ++lastCompletionId_;
    pendingCompletions_[id] = std::move(completion);
    message->GetArgumentList().SetInt(1, id);
  }
  browser->SendProcessMessage(ProcessId::Renderer, message);
}

void ClientHandler::SendPageCommandWithArguments(const BrowserPtr& browser, const std::string& name,
                                                 const DictionaryValue& arguments) {
  if (!ShowsTrustedDocument(browser)) return;
  auto message = ProcessMessage::Create(protocol::kExecuteCommand);
  message->GetArgumentList().SetString(0, name);
  message->GetArgumentList().SetInt(1, protocol::kNoCallback);
  message->GetArgumentList().SetDictionary(2, arguments);
  browser->SendProcessMessage(ProcessId::Renderer, message);
}

std::shared_ptr<Window> ClientHandler::WindowOfBrowser(const BrowserPtr& browser) const {
  auto host = browser ? browser->GetHost() : nullptr;
  return host ? windows_.WindowForView(host->GetWindowHandle()) : nullptr;
}

void ClientHandler::CloseBrowserWindow(const BrowserPtr& browser) {
  std::shared_ptr<Window> window = WindowOfBrowser(browser);
  if (window) {
    if (auto delegate = window->GetDelegate()) delegate->SetIsReallyClosing();
  }
  if (auto host = browser->GetHost()) host->CloseBrowser(true);
  if (window) window->PerformClose();
}

void ClientHandler::BringBrowserWindowToFront(const BrowserPtr& browser) {
  if (std::shared_ptr<Window> window = WindowOfBrowser(browser)) window->MakeKeyAndOrderFront();
}

void CloseWindowCompletion::OnCommandResult(bool handled) {
  if (handled) return;
  if (auto client = client_.lock()) client->CloseBrowserWindow(browser_);
}

}  // namespace ostrel
