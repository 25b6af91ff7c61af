/*
 * Handles the engine's browser events: it tracks open browsers, lets messages and commands through
 * only for the application's own documents, and reloads pages whose process ended. A command that
 * wants an answer is entered in pendingCompletions_ until the page replies, is replaced, loses its
 * process or cannot be sent to; its completion then learns the outcome. Quitting builds on this:
 * AskNextBrowserToClose asks one browser, and OnBeforeClose goes on to the next until none is left
 * or CancelQuit clears quitting_.
 */
#include "client_handler.h"

#include <optional>

#include "common/document_trust.h"
#include "common/protocol.h"
#include "about_window.h"
#include "common/startup_values.h"
#include "client/crash_page.h"
#include "page_commands.h"
#include "platform/desktop/main_thread.h"
#include "services/context_menus.h"
#include "window_title.h"

namespace ostrel {

void ClientHandler::PostLater(std::function<void()> task) {
  // With a null main thread the task is dropped, not run on the spot.
  if (mainThread_ != nullptr) mainThread_->Post(std::move(task));
}

bool ShowsTrustedDocument(const BrowserPtr& browser, const TrustedLocations& trusted) {
  // A browser without a main frame, such as a closed one, counts as not trusted.
  FramePtr frame = browser ? browser->GetMainFrame() : nullptr;
  if (!frame) return false;
  // Every message from a page asks; the answer for the last address and
  // list is kept, so that a stream of calls parses the address once.
  struct Answer {
    std::string url;
    TrustedLocations trusted;
    bool trustedDocument = false;
  };
  // Both the address and the list are compared, since a change in either can change the answer.
  // Each thread keeps its own, so no lock is needed.
  thread_local std::optional<Answer> last;
  std::string url = frame->GetURL();
  if (!last || last->url != url || last->trusted != trusted) {
    // Worked out before url is moved from on the next line.
    const bool answer = IsTrustedDocument(url, trusted);
    last = Answer{std::move(url), trusted, answer};
  }
  return last->trustedDocument;
}

ClientHandler::ClientHandler(WindowSystem& windows, ShellState& state, MainThread* mainThread, Clock clock)
    : windows_(windows), state_(state), mainThread_(mainThread), clock_(std::move(clock)) {}

void ClientHandler::AddMessageHandler(std::shared_ptr<BrowserMessageHandler> handler) {
  OSTREL_ASSERT_MAIN_THREAD();
  messageHandlers_.push_back(std::move(handler));
}

void ClientHandler::OnAfterCreated(const BrowserPtr& browser) {
  OSTREL_ASSERT_MAIN_THREAD();
  // The first browser becomes the main one. OnBeforeClose empties mainBrowser_ when it closes, so
  // a browser created after that takes its place.
  if (!mainBrowser_) {
    mainBrowser_ = browser;
    mainBrowserId_ = browser->GetIdentifier();
  }
  bool popup = false;
  if (auto host = browser->GetHost()) {
    state_.BrowsersByView()[host->GetWindowHandle()] = browser;
    popup = browser->GetIdentifier() != mainBrowserId_;
  }
  if (popup && popupWindowSetup_) {
    if (std::shared_ptr<Window> window = WindowOfBrowser(browser)) popupWindowSetup_(shared_from_this(), window);
  }
}

bool ClientHandler::OnBeforePopup(const BrowserPtr&, const FramePtr&, const std::string& targetUrl,
                                  WindowInfo& windowInfo) {
  if (IsAboutUrl(targetUrl)) {
    std::shared_ptr<Window> mainWindow = windows_.WindowForView(MainWindowView());
    const Rect mainFrame = mainWindow ? mainWindow->GetContentRect() : Rect{};
    // AboutWindowInfo returns a fresh description without the parent view, so the engine's value
    // is carried across.
    const ViewHandle parent = windowInfo.parentView;
    windowInfo = AboutWindowInfo(mainFrame, windows_.MainScreenVisibleFrame());
    windowInfo.parentView = parent;
  }
  return false;
}

bool ClientHandler::IsAboutPopup(const BrowserPtr& browser, const FramePtr& frame) const {
  if (!browser || browser->GetIdentifier() == MainBrowserId()) return false;
  // A null frame is let through as if it were the main one. A subframe is turned away, so its
  // loads neither style nor show the window.
  if (frame && !frame->IsMain()) return false;
  FramePtr main = browser->GetMainFrame();
  return main && IsAboutUrl(main->GetURL());
}

void ClientHandler::OnLoadStart(const BrowserPtr& browser, const FramePtr& frame) {
  if (!IsAboutPopup(browser, frame)) return;
  if (std::shared_ptr<Window> window = WindowOfBrowser(browser)) {
    window->SetResizable(false);
    window->SetMinimizable(false);
    window->SetClosesOnEscape(true);
  }
}

void ClientHandler::OnLoadEnd(const BrowserPtr& browser, const FramePtr& frame) {
  if (!IsAboutPopup(browser, frame)) return;
  if (std::shared_ptr<Window> window = WindowOfBrowser(browser)) {
    // The engine may not know a new popup's address yet when its first load
    // starts: the styling is made sure of before the window shows.
    window->SetResizable(false);
    window->SetMinimizable(false);
    window->SetClosesOnEscape(true);
    // AboutWindowInfo describes the window as hidden; this call brings it into view.
    window->MakeKeyAndOrderFront();
  }
}

bool ClientHandler::DoClose(const BrowserPtr& browser) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (browser->GetIdentifier() == MainBrowserId()) {
    if (auto host = browser->GetHost()) host->ParentWindowWillClose();
  }
  return false;
}

void ClientHandler::OnBeforeClose(const BrowserPtr& browser) {
  OSTREL_ASSERT_MAIN_THREAD();
  {
    if (browser->GetIdentifier() == mainBrowserId_) mainBrowser_.reset();
  }
  auto& browsers = state_.BrowsersByView();
  for (auto it = browsers.begin(); it != browsers.end(); ++it) {
    if (it->second->IsSame(*browser)) {
      // The erase invalidates the iterator, so the loop has to stop here.
      browsers.erase(it);
      break;
    }
  }
  // Comes after the erase, or the browser that is closing could be chosen again.
  if (quitting_) AskNextBrowserToClose();
}

bool ClientHandler::OnProcessMessageReceived(const BrowserPtr& browser, ProcessId source,
                                             const ProcessMessagePtr& message) {
  OSTREL_ASSERT_MAIN_THREAD();
  // The web process gives other documents no bindings; should it send for
  // one anyway, the message is dropped here without effect.
  if (!ShowsTrustedDocument(browser, state_.Startup().trustedDocuments)) return true;
  if (message->GetName() == protocol::kExecuteCommandCallback) {
    const ListValue& list = message->GetArgumentList();
    // An id that is not in the map has been answered already, for instance because its page was
    // replaced; the late reply is swallowed.
    auto pending = pendingCompletions_.find(list.GetInt(0));
    if (pending != pendingCompletions_.end()) {
      CommandCompletionPtr completion = pending->second.completion;
      // Erased before the call, because the completion can close a window and so lead to changes
      // in the map. The local copy keeps the completion alive meanwhile.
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

bool ClientHandler::OnRequestGeolocationPermission(const BrowserPtr& browser, const std::string&,
                                                   std::shared_ptr<PermissionCallback> callback) {
  // Decided at once, without asking the user: yes for the application's own documents, no for
  // others.
  if (callback) callback->Continue(ShowsTrustedDocument(browser, state_.Startup().trustedDocuments));
  return true;
}

bool ClientHandler::OnBeforeBrowse(const BrowserPtr&, const std::string& url) {
  // Only file addresses are held against the list; for a web address the result is false whatever
  // the list holds.
  return IsFileUrl(url) && !IsTrustedDocument(url, state_.Startup().trustedDocuments);
}

bool ClientHandler::OnDragEnter(const BrowserPtr&, const DragData& data, int) {
  OSTREL_ASSERT_MAIN_THREAD();
  // Replaces the paths of the previous drag; a drag without files leaves them as they are.
  if (data.isFile) state_.DroppedFilePaths() = data.fileNames;
  return false;
}

void ClientHandler::OnTitleChange(const BrowserPtr& browser, const std::string& title) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (std::shared_ptr<Window> window = WindowOfBrowser(browser)) window->SetTitle(WindowTitleForPageTitle(title));
}

void ClientHandler::OnBeforeContextMenu(const BrowserPtr&, int typeFlags, ContextMenuModel& model) {
  context_menus::BuildContextMenu(state_.Menus(), model, typeFlags);
}

bool ClientHandler::OnContextMenuCommand(const BrowserPtr& browser, int commandId) {
  OSTREL_ASSERT_MAIN_THREAD();
  const std::string command = context_menus::CommandForContextItem(state_.Menus(), commandId);
  if (!command.empty()) SendPageCommand(browser, command);
  return false;
}

void ClientHandler::OnRenderProcessTerminated(const BrowserPtr& browser) {
  OSTREL_ASSERT_MAIN_THREAD();
  const int id = browser->GetIdentifier();
  // From here on PageCanAnswer is false for this browser, so a command that wants an answer is not
  // left waiting for a page that is gone.
  pagesGone_.insert(id);
  errorPageLoading_.erase(id);
  // The mark is still there only if neither CancelQuit nor a finished page load has cleared it
  // since the quit was sent, so the quit went down with the page.
  if (quitSent_.erase(id) != 0 && quitLost_) PostLater(quitLost_);

  // What the page was asked will never be answered: "not handled", so that
  // a close or a quit waiting on it goes ahead.
  DropPendingCompletions(id, [](std::uint64_t) { return true; });

  FramePtr frame = browser->GetMainFrame();  // null once the browser is closed
  if (!frame) return;
  const auto now = clock_();
  // Times are kept per browser and added in order, so the outdated ones are at the front. Crashes
  // further apart than kCrashWindow therefore do not add up to the limit.
  auto& times = crashTimes_[id];
  times.push_back(now);
  while (!times.empty() && now - times.front() >= kCrashWindow) times.pop_front();
  // The main browser returns to its start page if one is set; other browsers get the address they
  // were showing.
  const std::string url = id == MainBrowserId() && !startPage_.empty() ? startPage_ : frame->GetURL();
  if (times.size() >= kCrashLimit) {
    // Marked before the load starts, so that OnPageLoaded can tell the error page from a working
    // one and leaves the browser in pagesGone_.
    errorPageLoading_.insert(id);
    frame->LoadString(CrashPageHtml(url), url);
  } else {
    frame->LoadURL(url);
  }
}

// The filter goes by page generation: a crash accepts every generation, a finished load only those
// other than the current one. Entries leave the map now although their answers come later, so a
// reply arriving in between finds nothing and the completion is not answered twice.
void ClientHandler::DropPendingCompletions(int id, const std::function<bool(std::uint64_t)>& dropped) {
  std::vector<CommandCompletionPtr> answered;
  for (auto it = pendingCompletions_.begin(); it != pendingCompletions_.end();) {
    if (it->second.browserId == id && dropped(it->second.pageGeneration)) {
      answered.push_back(std::move(it->second.completion));
      it = pendingCompletions_.erase(it);
    } else {
      ++it;
    }
  }
  if (answered.empty()) return;
  // Answered on a later turn: a "not handled" close closes the window,
  // which is not done from inside the engine's own notice.
  PostLater([answered] {
    for (const CommandCompletionPtr& completion : answered) completion->OnCommandResult(false);
  });
}

void ClientHandler::OnPageLoaded(const BrowserPtr& browser) {
  OSTREL_ASSERT_MAIN_THREAD();
  const int id = browser->GetIdentifier();
  // A page that was replaced (a reload, a navigation) before it answered
  // never will: what it was asked is "not handled", as for a page whose
  // process ended.
  const std::uint64_t generation = browser->GetPageGeneration();
  // With generation 5 loaded, a completion sent to generation 4 is dropped, while one already sent
  // to 5 goes on waiting.
  DropPendingCompletions(id, [generation](std::uint64_t sentTo) { return sentTo != generation; });
  // The error page answers nothing; the page after it (its Reload) does.
  if (errorPageLoading_.erase(id) != 0) return;
  // A working page is back: it can be asked again, and if its process ends later, that no longer
  // counts as a lost quit.
  pagesGone_.erase(id);
  quitSent_.erase(id);
}

bool ClientHandler::PageCanAnswer(const BrowserPtr& browser) const {
  OSTREL_ASSERT_MAIN_THREAD();
  return browser && !pagesGone_.contains(browser->GetIdentifier());
}

void ClientHandler::SetMainWindowView(ViewHandle view) {
  OSTREL_ASSERT_MAIN_THREAD();
  mainWindowView_ = view;
}

ViewHandle ClientHandler::MainWindowView() const {
  return mainWindowView_;
}

BrowserPtr ClientHandler::MainBrowser() const {
  OSTREL_ASSERT_MAIN_THREAD();
  return mainBrowser_;
}

int ClientHandler::MainBrowserId() const {
  return mainBrowserId_;
}

void ClientHandler::AskNextBrowserToClose() {
  OSTREL_ASSERT_MAIN_THREAD();
  auto& browsers = state_.BrowsersByView();
  if (browsers.empty()) return;
  const BrowserPtr main = MainBrowser();
  // While others are open the main browser is passed over, so it is asked last. With main and A in
  // the map, A is chosen in either order; once main is alone, skipMain starts false and main is
  // chosen.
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
  // Set before sending, because SendPageCommand can answer on the spot and close the window, and
  // OnBeforeClose continues the quit only while this is set.
  quitting_ = true;
  SendPageCommand(chosen, page_command::kCloseWindow,
                  std::make_shared<CloseWindowCompletion>(weak_from_this(), chosen));
}

void ClientHandler::CancelQuit() {
  OSTREL_ASSERT_MAIN_THREAD();
  // Windows closed from now on no longer cause the next browser to be asked.
  quitting_ = false;
  // The pages have answered: a page that ends later did not take a quit
  // with it.
  quitSent_.clear();
  // A copy: sending may run a nested main loop that changes the map.
  const auto browsers = state_.BrowsersByView();
  for (const auto& [view, browser] : browsers) SendPageCommand(browser, page_command::kAbortQuit);
}

void ClientHandler::SendPageCommand(const BrowserPtr& browser, const std::string& name,
                                    CommandCompletionPtr completion) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (!browser) return;
  // Only the application's own documents take commands; for any other the
  // command is not handled.
  if (!ShowsTrustedDocument(browser, state_.Startup().trustedDocuments)) {
    if (completion) completion->OnCommandResult(false);
    return;
  }
  auto message = ProcessMessage::Create(protocol::kExecuteCommand);
  message->GetArgumentList().SetString(0, name);
  // Remembered so that OnRenderProcessTerminated can report the quit as lost if the page ends
  // first.
  if (name == page_command::kQuit) quitSent_.insert(browser->GetIdentifier());
  // Only a command that wants an answer stops here, and its answer is posted for a later turn. One
  // without a completion is still sent.
  if (completion && !PageCanAnswer(browser)) {
    PostLater([completion] { completion->OnCommandResult(false); });
    return;
  }
  std::int32_t id = protocol::kNoCallback;
  if (completion) {
    // A fresh id for each command keeps a late reply from reaching the completion of another.
    id = ++lastCompletionId_;
    // Entered before the send, so that a reply finds its entry however soon it comes. The
    // generation stored here is what OnPageLoaded compares.
    pendingCompletions_[id] = PendingCompletion{browser->GetIdentifier(), browser->GetPageGeneration(), completion};
    message->GetArgumentList().SetInt(1, id);
  }
  // A command that was not sent (beyond what the page's process takes, or
  // the browser is gone) is never answered: "not handled" now.
  if (!browser->SendProcessMessage(ProcessId::Renderer, message) && completion) {
    pendingCompletions_.erase(id);
    completion->OnCommandResult(false);
  }
}

void ClientHandler::SendPageCommandWithArguments(const BrowserPtr& browser, const std::string& name,
                                                 const DictionaryValue& arguments) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (!browser) return;
  // There is no completion to inform, so the command is dropped silently.
  if (!ShowsTrustedDocument(browser, state_.Startup().trustedDocuments)) return;
  auto message = ProcessMessage::Create(protocol::kExecuteCommand);
  message->GetArgumentList().SetString(0, name);
  // The arguments sit at index 2, so index 1 is filled with the value that means no reply is
  // expected.
  message->GetArgumentList().SetInt(1, protocol::kNoCallback);
  message->GetArgumentList().SetDictionary(2, arguments);
  browser->SendProcessMessage(ProcessId::Renderer, message);
}

std::shared_ptr<Window> ClientHandler::WindowOfBrowser(const BrowserPtr& browser) const {
  // The result is null without a browser or a host, as well as when no window is found, so callers
  // test it.
  auto host = browser ? browser->GetHost() : nullptr;
  return host ? windows_.WindowForView(host->GetWindowHandle()) : nullptr;
}

void ClientHandler::CloseBrowserWindow(const BrowserPtr& browser) {
  OSTREL_ASSERT_MAIN_THREAD();
  // Looked up first, as the browser may no longer lead to its window once CloseBrowser has run.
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

// Only "not handled" makes the client close the window; a page that handled the command is left to
// it. The client is held weakly, so an answer that arrives after it is gone does nothing.
void CloseWindowCompletion::OnCommandResult(bool handled) {
  if (handled) return;
  if (auto client = client_.lock()) client->CloseBrowserWindow(browser_);
}

}  // namespace ostrel
