/*
 * Routes a popup window's events and menu actions to a browser through the client handler's page
 * commands. The popup's own browser is not stored but found anew through the shell state's view
 * map, so it may be null at any call. Closing takes two passes: the first asks the page and
 * refuses, and the second goes through once SetIsReallyClosing has been called.
 */
#include "popup_client_window_delegate.h"

#include "client/client_handler.h"
#include "editing_shortcuts.h"
#include "client/page_commands.h"
#include "platform/desktop/main_thread.h"
#include "services/menu_command_registry.h"

namespace ostrel {

BrowserPtr PopupClientWindowDelegate::BrowserOfWindow(const Window* window) const {
  if (window == nullptr) return nullptr;
  for (const auto& [view, browser] : state_.BrowsersByView()) {
    // Windows are compared by identity, so a view that no longer resolves to a window cannot match
    // the non-null argument.
    if (windows_.WindowForView(view).get() == window) return browser;
  }
  return nullptr;
}

BrowserPtr PopupClientWindowDelegate::PopupBrowser() const { return BrowserOfWindow(window_.lock().get()); }

void PopupClientWindowDelegate::HandleMenuAction(const MenuItem& item) {
  // Without a main browser the command is dropped, even if the popup still has a browser of its
  // own.
  if (!clientHandler_ || clientHandler_->MainBrowserId() == 0) return;
  // Registry 0 is also the one ValidateMenuItem reads, so an item's tag means the same command in
  // both places.
  const std::string command = state_.Menus().RegistryForWindow(0).CommandForTag(item.Tag());
  if (const BrowserPtr browser = PopupBrowser()) clientHandler_->SendPageCommand(browser, command);
}

bool PopupClientWindowDelegate::ValidateMenuItem(MenuItem& item) {
  MenuCommandRegistry& registry = state_.Menus().RegistryForWindow(0);
  item.SetState(registry.IsChecked(item.Tag()) ? kMenuItemStateOn : kMenuItemStateOff);
  return registry.IsEnabled(item.Tag());
}

void PopupClientWindowDelegate::Quit() {
  BrowserPtr target;
  if (clientHandler_ && clientHandler_->MainBrowserId() != 0) target = clientHandler_->MainBrowser();
  if (!target) target = PopupBrowser();
  // Page commands are sent through the client handler, so a missing handler ends the application
  // just as a missing browser does.
  if (!target || !clientHandler_) {
    application_.Terminate();
    return;
  }
  clientHandler_->SendPageCommand(target, page_command::kQuit);
}

bool PopupClientWindowDelegate::WindowShouldClose(Window& window) {
  const BrowserPtr browser = BrowserOfWindow(&window);
  // The completion gets the client and the browser to finish the close later. Returning false
  // keeps the window open until then; without the flag test, each new attempt would ask the page
  // again and the window would never close.
  if (browser && clientHandler_ && !isReallyClosing_) {
    clientHandler_->SendPageCommand(browser, page_command::kCloseWindow,
                                    std::make_shared<CloseWindowCompletion>(clientHandler_, browser));
    return false;
  }
  // The delegate lets itself go on a later turn, once this close is over.
  std::shared_ptr<PopupClientWindowDelegate> self = shared_from_this();
  // The empty lambda exists only to hold a reference until the loop has run it.
  mainThread_.Post([self] {});
  return true;
}

void PopupClientWindowDelegate::WindowDidBecomeKey(Window& window) {
  if (const BrowserPtr browser = BrowserOfWindow(&window)) {
    if (auto host = browser->GetHost()) host->SetFocus(true);
  }
}

void PopupClientWindowDelegate::WindowDidResignKey(Window& window) {
  if (const BrowserPtr browser = BrowserOfWindow(&window)) {
    if (auto host = browser->GetHost()) host->SetFocus(false);
  }
  window.ClearFirstResponder();
}

void PopupClientWindowDelegate::PerformMenuAction(MenuAction action, const MenuItemPtr& item) {
  switch (action) {
    case MenuAction::HandleMenuAction:
      if (item) HandleMenuAction(*item);
      break;
    case MenuAction::Quit: Quit(); break;
    case MenuAction::ShowAbout:
      if (showAbout_) showAbout_();
      break;
    case MenuAction::ShowHelp:
      if (clientHandler_) {
        // Help goes to the main browser, not to the popup's, and nothing happens when there is
        // none.
        if (const BrowserPtr main = clientHandler_->MainBrowser()) {
          clientHandler_->SendPageCommand(main, page_command::kShowHelp);
        }
      }
      break;
    case MenuAction::Cut:
    case MenuAction::Copy:
    case MenuAction::Paste:
    case MenuAction::SelectAll:
    case MenuAction::Undo:
    case MenuAction::Redo:
      // The window is held weakly, so an action that arrives after it is gone is ignored.
      if (auto window = window_.lock()) window->PerformEditingAction(EditingActionForMenuAction(action));
      break;
    case MenuAction::Minimize:
      if (auto window = window_.lock()) window->PerformMiniaturize();
      break;
    case MenuAction::Zoom:
      if (auto window = window_.lock()) window->PerformZoom();
      break;
    // Popups have no recent-documents submenu.
    case MenuAction::ClearRecentlyUsed:
    case MenuAction::None: break;
  }
}

}  // namespace ostrel
