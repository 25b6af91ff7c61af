/*
 * Decides what happens when the main window is asked to close, gains or loses focus, or has a menu
 * item validated or chosen. Actions meant for the page are sent as commands through the client in
 * the shell state, which is looked up at the time of use because there may be none. Editing,
 * minimize and zoom go to the window that holds the main view instead. Without a main browser the
 * page actions do nothing, except Quit, which then terminates the application itself.
 */
#include "client_window_delegate.h"

#include "about_window.h"
#include "editing_shortcuts.h"
#include "client/client_handler.h"
#include "client/page_commands.h"
#include "platform/desktop/main_thread.h"
#include "recent_documents_menu.h"
#include "services/menu_command_registry.h"
#include "common/startup_values.h"

namespace ostrel {

BrowserPtr ClientWindowDelegate::MainBrowser() const {
  const auto& client = state_.MainClientHandler();
  return client ? client->MainBrowser() : nullptr;
}

// A non-null main browser implies a client, since MainBrowser gets it from there, so the client
// needs no check of its own.
void ClientWindowDelegate::SendToMainBrowser(const char* command) {
  if (BrowserPtr main = MainBrowser()) state_.MainClientHandler()->SendPageCommand(main, command);
}

// Windows are compared by address, so the argument must be the very object the window system
// returns for the view. Gives null when no registered view lies in it.
BrowserPtr ClientWindowDelegate::BrowserOfWindow(const Window& window) const {
  for (const auto& [view, browser] : state_.BrowsersByView()) {
    if (windows_.WindowForView(view).get() == &window) return browser;
  }
  return nullptr;
}

// The first request sends the close command and keeps the window open; the completion carries the
// client and browser along for the outcome. The browser found in this window only decides whether
// to ask, as the command goes to the main browser. After SetIsReallyClosing the same call returns
// true.
bool ClientWindowDelegate::WindowShouldClose(Window& window) {
  OSTREL_ASSERT_MAIN_THREAD();
  const BrowserPtr browser = BrowserOfWindow(window);
  const BrowserPtr main = MainBrowser();
  if (!isReallyClosing_ && browser && main) {
    const auto& client = state_.MainClientHandler();
    client->SendPageCommand(main, page_command::kCloseWindow, std::make_shared<CloseWindowCompletion>(client, main));
    return false;
  }
  // Closing the last window also ends the application, and with approval set that termination does
  // not put a second question to the page.
  state_.Startup().terminationApproved = true;
  // The delegate is let go on a later turn, after the close that is in
  // progress has finished with it.
  std::shared_ptr<ClientWindowDelegate> self = shared_from_this();
  mainThread_.Post([self] {});
  return true;
}

// The engine gets the focus first, then the page is told by command. Losing focus has no matching
// page command.
void ClientWindowDelegate::WindowDidBecomeKey(Window&) {
  OSTREL_ASSERT_MAIN_THREAD();
  const BrowserPtr main = MainBrowser();
  if (!main) return;
  if (auto host = main->GetHost()) host->SetFocus(true);
  state_.MainClientHandler()->SendPageCommand(main, page_command::kFocus);
}

void ClientWindowDelegate::WindowDidResignKey(Window& window) {
  if (const BrowserPtr main = MainBrowser()) {
    if (auto host = main->GetHost()) host->SetFocus(false);
  }
  window.ClearFirstResponder();
}

// The main page opens the about page as a popup, which gives it the about
// window's place and styling.
void ClientWindowDelegate::ShowAbout() {
  const BrowserPtr main = MainBrowser();
  // The address is built from the bundle path, so the About item does nothing until SetBundlePath
  // has been given one.
  if (!main || bundlePath_.empty()) return;
  if (FramePtr frame = main->GetMainFrame()) frame->ExecuteJavaScript(OpenAboutScript(bundlePath_), "about:blank", 0);
}

void ClientWindowDelegate::ShowHelp() { SendToMainBrowser(page_command::kShowHelp); }

void ClientWindowDelegate::HandleMenuAction(const MenuItem& item) {
  const BrowserPtr main = MainBrowser();
  if (!main) return;
  MenuCommandRegistry& registry = state_.Menus().RegistryForWindow(0);
  const std::string command = registry.CommandForTag(item.Tag());
  MenuItemPtr parent = item.ParentItem();
  const std::string parentCommand = parent ? registry.CommandForTag(parent->Tag()) : std::string();
  // A recent document is recognised by its parent item's command, not by its own tag. Its
  // represented object is read as a URL and turned into a path before it goes to the page.
  if (parentCommand == page_command::kOpenRecent) {
    DictionaryValue arguments;
    arguments.SetString("filepath", FilePathFromUrl(item.RepresentedObject()));
    state_.MainClientHandler()->SendPageCommandWithArguments(main, page_command::kOpenRecent, arguments);
    return;
  }
  state_.MainClientHandler()->SendPageCommand(main, command);
}

void ClientWindowDelegate::ClearRecentlyUsed() {
  if (recent_ != nullptr) recent_->ClearRecentDocuments();
}

// The return value is the enabled state; the check mark is set on the item along the way.
bool ClientWindowDelegate::ValidateMenuItem(MenuItem& item) {
  OSTREL_ASSERT_MAIN_THREAD();
  MenuCommandRegistry& registry = state_.Menus().RegistryForWindow(0);
  const int tag = item.Tag();
  const bool checked = registry.IsChecked(tag);
  const bool enabled = registry.IsEnabled(tag);
  if (registry.CommandForTag(tag) == page_command::kOpenRecent && menus_ != nullptr) {
    // The new submenu goes on the item registered for the tag, not on the one passed in. Without a
    // recent-documents service it is still built, from an empty list.
    if (MenuItemPtr registered = registry.MenuItemForTag(tag)) {
      const std::vector<std::string> urls = recent_ != nullptr ? recent_->RecentDocumentURLs() : std::vector<std::string>();
      registered->SetSubmenu(BuildRecentDocumentsMenu(*menus_, registered->Title(), urls, state_.NoRecentItemsTitle(),
                                                      state_.ClearRecentItemsTitle()));
    }
  }
  item.SetState(checked ? kMenuItemStateOn : kMenuItemStateOff);
  return enabled;
}

void ClientWindowDelegate::PerformMenuAction(MenuAction action, const MenuItemPtr& item) {
  OSTREL_ASSERT_MAIN_THREAD();
  switch (action) {
    case MenuAction::ShowAbout: ShowAbout(); break;
    case MenuAction::ShowHelp: ShowHelp(); break;
    case MenuAction::Quit: Quit(); break;
    case MenuAction::ClearRecentlyUsed: ClearRecentlyUsed(); break;
    case MenuAction::HandleMenuAction:
      if (item) HandleMenuAction(*item);
      break;
    case MenuAction::Cut:
    case MenuAction::Copy:
    case MenuAction::Paste:
    case MenuAction::SelectAll:
    case MenuAction::Undo:
    case MenuAction::Redo:
      // The target is the window holding the main view, whichever window is in front; if there is
      // none, the action is ignored.
      if (auto window = windows_.WindowForView(state_.MainWindowView())) {
        window->PerformEditingAction(EditingActionForMenuAction(action));
      }
      break;
    case MenuAction::Minimize:
      if (auto window = windows_.WindowForView(state_.MainWindowView())) window->PerformMiniaturize();
      break;
    case MenuAction::Zoom:
      if (auto window = windows_.WindowForView(state_.MainWindowView())) window->PerformZoom();
      break;
    case MenuAction::None: break;
  }
}

// Leaves the decision to the page when it can answer. Otherwise a command would get no reply, so
// termination is started directly.
void ClientWindowDelegate::Quit() {
  const BrowserPtr main = MainBrowser();
  if (main && state_.MainClientHandler()->PageCanAnswer(main)) {
    SendToMainBrowser(page_command::kQuit);
  } else {
    application_.Terminate();
  }
}

}  // namespace ostrel
