#include "client_window_delegate.h"

#include "client/browser_registry.h"
#include "client/client_handler.h"
#include "client/page_commands.h"
#include "main_window_state.h"
#include "platform/desktop/main_thread.h"
#include "startup_values.h"

namespace ostrel {
namespace {

BrowserPtr MainBrowser() {
  const auto& client = MainClientHandler();
  return client ? client->MainBrowser() : nullptr;
}

void SendToMainBrowser(const char* command) {
  if (BrowserPtr main = MainBrowser()) MainClientHandler()->SendPageCommand(main, command);
}

}  // namespace

BrowserPtr ClientWindowDelegate::BrowserOfWindow(const Window& window) const {
  for (const auto& [view, browser] : BrowsersByView()) {
    if (windows_.WindowForView(view).get() == &window) return browser;
  }
  return nullptr;
}

bool ClientWindowDelegate::WindowShouldClose(Window& window) {
  const BrowserPtr browser = BrowserOfWindow(window);
  const BrowserPtr main = MainBrowser();
  if (!isReallyClosing_ && browser && main) {
    const auto& client = MainClientHandler();
    client->SendPageCommand(main, page_command::kCloseWindow, std::make_shared<CloseWindowCompletion>(client, main));
    return false;
  }
  Startup().terminationApproved = true;
  // The delegate is let go on a later turn, after the close that is in
  // progress has finished with it.
  std::shared_ptr<ClientWindowDelegate> self = shared_from_this();
  PostToMainThread([self] {});
  return true;
}

void ClientWindowDelegate::WindowDidBecomeKey(Window&) {
  const BrowserPtr main = MainBrowser();
  if (!main) return;
  if (auto host = main->GetHost()) host->SetFocus(true);
  MainClientHandler()->SendPageCommand(main, page_command::kFocus);
}

void ClientWindowDelegate::WindowDidResignKey(Window& window) {
  if (const BrowserPtr main = MainBrowser()) {
    if (auto host = main->GetHost()) host->SetFocus(false);
  }
  window.ClearFirstResponder();
}

void ClientWindowDelegate::ShowHelp() { SendToMainBrowser(page_command::kShowHelp); }

void ClientWindowDelegate::Quit() {
  if (MainBrowser()) {
    SendToMainBrowser(page_command::kQuit);
  } else {
    application_.Terminate();
  }
}

}  // namespace ostrel
