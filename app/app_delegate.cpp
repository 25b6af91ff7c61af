/*
 * Carries the main window from launch to shutdown. CreateApp builds the window, its delegate, its
 * client and then its browser, and leaves the window transparent for ShowMainWindow to reveal.
 * Opened files and quit requests go to the page as scripts and page commands, but only while the
 * main browser shows a trusted document. The approval flag in the startup state links the parts:
 * once it is set, a termination goes ahead without asking the page.
 */
#include "app_delegate.h"

#include "popup_client_window_delegate.h"

#include <clocale>
#include <cmath>

#include "client/client_handler.h"
#include "client/page_commands.h"
#include "javascript_literal.h"
#include "platform/desktop/main_thread.h"
#include "services/menu_command_registry.h"
#include "common/startup_values.h"
#include "usage_start.h"

namespace ostrel {

// Only the size is clamped, each side on its own: 1440 × 875 gives 1000 × 700, and 800 × 900 gives
// 800 × 700.
Rect MainWindowContentRect(const Rect& visibleFrame) {
  Rect content = visibleFrame;
  if (content.height > kMainWindowMaxHeight) content.height = kMainWindowMaxHeight;
  if (content.width > kMainWindowMaxWidth) content.width = kMainWindowMaxWidth;
  return content;
}

// Both values are written as string literals, so a quote in the path cannot end the string early:
// a"b.html goes in as "a\"b.html".
std::string OpenFileScript(const std::string& path) {
  return std::string("window.ostrel.shellAPI.executeCommand(") + JavaScriptStringLiteral(page_command::kOpen) +
         ", {filepath: " + JavaScriptStringLiteral(path) + "});";
}

// Undoes the steps by which CreateApp keeps the window out of sight, zero alpha and a hidden
// content view, and withdraws the attention request made there.
void ShowMainWindow(Window& window) {
  window.SetAlphaValue(1);
  window.SetContentViewHidden(false);
  window.MakeKeyAndOrderFront();
  window.CancelUserAttention();
}

void ClientAppDelegate::CreateApp() {
  OSTREL_ASSERT_MAIN_THREAD();
  std::string resources;
  if (menus_ != nullptr && ResourcesDirectory(environment_, resources)) menus_->LoadMainMenu(resources + "/MainMenu.ui");
  // The menu and recent-document pointers are copied here, so UseMenus has to run first; a later
  // call would not reach this delegate.
  windowDelegate_ = std::make_shared<ClientWindowDelegate>(windows_, application_, state_, mainThread_, menus_, recent_);
  mainWindow_ = windows_.CreateMainWindow(MainWindowContentRect(windows_.MainScreenVisibleFrame()));
  mainWindow_->SetDelegate(windowDelegate_);
  mainWindow_->SetMinSize(kMainWindowMinWidth, kMainWindowMinHeight);
  mainWindow_->SetBackgroundColor(kMainWindowBackground);
  mainWindow_->SetFrameAutosaveName(kMainWindowAutosaveName);
  // The Help menu is reached by the page through the command id "help".
  MenuCommandRegistry& registry = state_.Menus().RegistryForWindow(0);
  registry.RegisterCommand("help", kHelpMenuTag);
  if (MenuPtr mainMenu = menus_ != nullptr ? menus_->MainMenu() : nullptr) {
    registry.SetMenuItem(kHelpMenuTag, mainMenu->ItemAt(mainMenu->IndexOfItemWithTag(kHelpMenuTag)));
  }
  // Measured before AddCustomDrawHook, which may install a title bar; the browser's size below
  // comes from this earlier measurement.
  const Rect content = mainWindow_->GetContentRect();
  mainWindow_->SetContentViewHidden(true);
  AddCustomDrawHook();

  auto client = std::make_shared<ClientHandler>(windows_, state_, &mainThread_);
  if (messageHandlers_) client->AddMessageHandler(messageHandlers_());
  // From here on the quit, file and menu paths find the client through the shell state.
  state_.MainClientHandler() = client;
  client->SetStartPage(state_.Startup().startUrl.value_or(""));
  // A quit the page was asked for but could not carry out before its web
  // process ended goes ahead.
  client->SetQuitLostHandler([&state = state_, &application = application_] {
    // Approval has to be set before Terminate, because ApplicationShouldTerminate reads it and
    // then answers Now without asking the page.
    state.Startup().terminationApproved = true;
    application.Terminate();
  });
  client->SetMainWindowView(mainWindow_->ContentView());
  // Popup windows route their menus, quit, focus and close to their own
  // browser; their About item opens the about page as the main window's does.
  std::weak_ptr<ClientWindowDelegate> mainDelegate = windowDelegate_;
  // The main delegate is held weakly, so an open popup does not keep it alive; once it is gone,
  // the popup's About item does nothing. The setup also captures this, so it must not run after
  // the ClientAppDelegate is destroyed.
  client->SetPopupWindowSetup([this, mainDelegate](const std::shared_ptr<ClientHandler>& owner,
                                                   const std::shared_ptr<Window>& window) {
    auto popupDelegate = std::make_shared<PopupClientWindowDelegate>(windows_, application_, state_, mainThread_);
    popupDelegate->SetClientHandler(owner);
    popupDelegate->SetWindow(window);
    popupDelegate->SetShowAbout([mainDelegate] {
      if (auto delegate = mainDelegate.lock()) delegate->ShowAbout();
    });
    window->SetDelegate(popupDelegate);
  });

  WindowInfo windowInfo;
  windowInfo.parentView = mainWindow_->ContentView();
  // Fractions are cut off, not rounded: a width of 999.6 becomes 999.
  windowInfo.width = static_cast<int>(std::trunc(content.width));
  windowInfo.height = static_cast<int>(std::trunc(content.height));
  BrowserSettings settings;
  settings.webSecurityDisabled = true;
  settings.userStyleSheetLocation = kUserStyleSheet;
  // The shell's background belongs to its own pages; a previewed site
  // renders as a browser renders it.
  settings.userStyleSheetDocuments = state_.Startup().trustedDocuments;
  // Alpha drops to zero before the window is ordered to the front below, so it comes forward
  // unseen.
  mainWindow_->SetAlphaValue(0);
  browsers_.CreateBrowserSync(windowInfo, client, state_.Startup().startUrl.value_or(""), settings);

  mainWindow_->RequestUserAttention();
  mainWindow_->MakeKeyAndOrderFront();
}

// Leaves chrome_ null when there is no resources directory or the window returns no title bar, so
// users of Chrome() must check it.
void ClientAppDelegate::AddCustomDrawHook() {
  std::string resources;
  if (!ResourcesDirectory(environment_, resources)) return;
  if (auto titleBar = mainWindow_->InstallCustomTitleBar(resources)) {
    chrome_ = std::make_unique<WindowChrome>(*mainWindow_, std::move(titleBar));
  }
}

// Takes the first path only. Before the page is ready the path is parked in the shell state, where
// a later call replaces an earlier one: a.html and then b.html leaves b.html. Once the page is
// ready, the path is dropped if there is no main frame or the document shown is not a trusted one.
void ClientAppDelegate::OpenFiles(const std::vector<std::string>& paths) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (paths.empty()) return;
  const std::string& path = paths.front();
  if (!state_.PageReadyForFiles()) {
    state_.PendingOpenPath() = path;
    return;
  }
  const auto& client = state_.MainClientHandler();
  BrowserPtr main = client ? client->MainBrowser() : nullptr;
  FramePtr frame = main ? main->GetMainFrame() : nullptr;
  if (frame && ShowsTrustedDocument(main, state_.Startup().trustedDocuments)) frame->ExecuteJavaScript(OpenFileScript(path), "about:blank", 0);
}

// Cancel is returned only when every condition below holds, and the page has then been sent the
// quit command. If one fails, such as approval already given, no window left or a client already
// quitting, the answer is Now. The tests run left to right, so client is known to be non-null
// before it is used.
TerminateReply ClientAppDelegate::ApplicationShouldTerminate() {
  OSTREL_ASSERT_MAIN_THREAD();
  const auto& client = state_.MainClientHandler();
  // A page that cannot answer (its web process ended and no page has loaded
  // since) is not asked: the termination goes ahead.
  if (!state_.Startup().terminationApproved && windows_.HasWindows() && client && !client->Quitting() &&
      client->MainBrowserId() != 0 && client->PageCanAnswer(client->MainBrowser()) &&
      ShowsTrustedDocument(client->MainBrowser(), state_.Startup().trustedDocuments)) {
    client->SendPageCommand(client->MainBrowser(), page_command::kQuit);
    return TerminateReply::Cancel;
  }
  // Recorded here too, so that a further call during the same shutdown also gets Now.
  state_.Startup().terminationApproved = true;
  return TerminateReply::Now;
}

bool ClientAppDelegate::QuitQuestionWaiting() const {
  const auto& client = state_.MainClientHandler();
  return client && client->QuitQuestionWaiting();
}

void ClientAppDelegate::ApplicationWillFinishLaunching() {
  OSTREL_ASSERT_MAIN_THREAD();
  if (usage_ == nullptr) return;
  // A null second argument reads the current locale without changing it. The result can itself be
  // null, which is passed on as empty text.
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  usage_->Initialize(ShellUsageProduct(OSTREL_VERSION, LocaleIdentifier(locale != nullptr ? locale : "")));
}

void ClientAppDelegate::ApplicationWillTerminate() {
  OSTREL_ASSERT_MAIN_THREAD();
  // The engine shuts down while the client is still held; the client is released next, and the
  // usage logger stops last.
  engine_.Shutdown();
  state_.MainClientHandler().reset();
  if (usage_ != nullptr) usage_->Terminate();
}

}  // namespace ostrel
