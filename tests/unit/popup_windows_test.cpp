// Popup windows: the about window's place and the rule that names it, and
// the popup delegate's routing of menus, quit, focus and close requests.
#include <gtest/gtest.h>

#include "app/about_window.h"
#include "app/client_window_delegate.h"
#include "app/popup_client_window_delegate.h"
#include "client/shell_state.h"
#include "client/client_handler.h"
#include "common/startup_values.h"
#include "services/menu_command_registry.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_menus.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

TEST(AboutWindow, PlacedBesideTheMainWindowInSinglePrecision) {
  struct Case {
    Rect frame;
    Rect screen;
    int x;
    int y;
  } cases[] = {
      {{100, 200, 1000, 700}, {0, 0, 1440, 900}, 450, 475},
      // No main window and no screen: both count as all zero.
      {{}, {}, -150, 125},
      {{0, 0, 0, 0}, {0, 0, 1920, 1080}, -150, 1205},
      // Halves are truncated toward zero, also below zero.
      {{0.5, 0, 301, 0}, {0, 0, 0, 0}, 1, 125},
      {{-10, 1000, 99, 501}, {0, 0, 0, 0}, -110, -1125},
      // Single precision: 16777217 is not a float, so the sum rounds.
      {{16777217, 0, 0, 0}, {}, 16777066, 125},
  };
  for (const Case& c : cases) {
    const WindowInfo info = AboutWindowInfo(c.frame, c.screen);
    EXPECT_EQ(info.x, c.x) << c.frame.x << "," << c.frame.y;
    EXPECT_EQ(info.y, c.y) << c.frame.x << "," << c.frame.y;
    // Size and hidden state do not depend on the frame or the screen, so they are the same for
    // each row.
    EXPECT_EQ(info.width, 600);
    EXPECT_EQ(info.height, 420);
    EXPECT_TRUE(info.hidden);
  }
}

// The test is a plain, case-sensitive substring search over the whole address, so a query or a
// fragment that contains the name matches too.
TEST(AboutWindow, NamedByTheAboutPageAnywhereInTheAddress) {
  const std::pair<const char*, bool> cases[] = {
      {"file:///opt/Ostrel.app/Contents/www/ostrel/about.html", true},
      {"file:///x/index.html?next=about.html", true},
      {"http://example.com/#about.html", true},
      {"file:///x/About.html", false},
      {"file:///x/about.htm", false},
      {"", false},
  };
  for (const auto& [url, about] : cases) EXPECT_EQ(IsAboutUrl(url), about) << url;
}

TEST(AboutWindow, OpenedThroughWindowOpenWithAnEscapedAddress) {
  EXPECT_EQ(OpenAboutScript("/opt/Ostrel.app"),
            "window.open(\"file:///opt/Ostrel.app/Contents/www/ostrel/about.html\");");
  // The path holds a single quote, a double quote, a backslash and a newline. The script puts it
  // between double quotes, so the last three would end or change the string if copied as they are.
  const std::string script = OpenAboutScript("/home/o'\"\\\n/Ostrel.app");
  // A raw line break inside a quoted JavaScript string is a syntax error, and the window would not
  // open.
  EXPECT_EQ(script.find('\n'), std::string::npos);
  EXPECT_NE(script.find("\\\""), std::string::npos);
  EXPECT_NE(script.find("\\\\"), std::string::npos);
}

// Sets up a main browser and two popups, each tied to its window by view: 50, 70 and 80. The
// delegate under test belongs to the popup at 70; the other popup is there to show that nothing
// reaches it by mistake.
class PopupWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    // The popup's delegate is given its own handler below, while the state holds the one that
    // leads to the main page.
    state.MainClientHandler() = client;
    windows.windows[50] = mainWindow;
    windows.windows[70] = popupWindow;
    windows.windows[80] = otherPopupWindow;
    // The main browser is announced first, which makes it the main one; the two after it are
    // popups.
    client->OnAfterCreated(main);
    client->OnAfterCreated(popup);
    client->OnAfterCreated(otherPopup);
    delegate->SetClientHandler(client);
    delegate->SetWindow(popupWindow);
    // With the delegate attached, PerformClose on the fake window asks it whether the window may
    // close.
    popupWindow->SetDelegate(delegate);
  }
  void TearDown() override { mainThread.RunPosted(); }
  static std::string Command(const fakes::FakeHostedBrowser& browser, std::size_t i) {
    return i < browser.sent.size() ? browser.sent[i]->GetArgumentList().GetString(0) : "<none>";
  }
  // Answers the newest command as its page would. The id sits at index 1 in the command and at
  // index 0 in the answer. At least one command must have been sent, as back() is not guarded.
  void AnswerLast(fakes::FakeHostedBrowser& browser, bool handled) {
    auto answer = ProcessMessage::Create("executeCommandCallback");
    const ListValue& sent = browser.sent.back()->GetArgumentList();
    answer->GetArgumentList().SetInt(0, sent.GetInt(1));
    answer->GetArgumentList().SetBool(1, handled);
    client->OnProcessMessageReceived(browser.shared_from_this(), ProcessId::Renderer, answer);
  }

  ShellState state;
  fakes::FakeMainLoop mainThread;
  // Browsers and windows write to the same journal, so the order of calls across them can be
  // checked. Application calls go to a separate one.
  fakes::Journal journal;
  std::vector<std::string> appJournal;
  fakes::FakeWindowSystem windows;
  fakes::FakeApplication application{appJournal};
  fakes::FakeMenuFactory factory;
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> main = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  std::shared_ptr<fakes::FakeHostedBrowser> popup = std::make_shared<fakes::FakeHostedBrowser>(2, 70, journal);
  std::shared_ptr<fakes::FakeHostedBrowser> otherPopup = std::make_shared<fakes::FakeHostedBrowser>(3, 80, journal);
  std::shared_ptr<fakes::FakeWindow> mainWindow = std::make_shared<fakes::FakeWindow>("main", journal);
  std::shared_ptr<fakes::FakeWindow> popupWindow = std::make_shared<fakes::FakeWindow>("popup", journal);
  std::shared_ptr<fakes::FakeWindow> otherPopupWindow = std::make_shared<fakes::FakeWindow>("other", journal);
  std::shared_ptr<PopupClientWindowDelegate> delegate =
      std::make_shared<PopupClientWindowDelegate>(windows, application, state, mainThread);
};

TEST_F(PopupWindowsTest, MenuItemsGoToThePopupsOwnBrowser) {
  MenuItemPtr save = factory.CreateItem("Save", MenuAction::HandleMenuAction, "s");
  // The item carries only a number. The delegate finds the command again through its tag, so the
  // tag must come from the same registry.
  save->SetTag(state.Menus().RegistryForWindow(0).TagForCommand("file.save"));
  delegate->PerformMenuAction(MenuAction::HandleMenuAction, save);
  EXPECT_EQ(Command(*popup, 0), "file.save");
  EXPECT_TRUE(main->sent.empty());
  EXPECT_TRUE(otherPopup->sent.empty());

  // Validation reads the menu-bar registry.
  state.Menus().RegistryForWindow(0).SetState("file.save", false, true);
  EXPECT_FALSE(delegate->ValidateMenuItem(*save));
  EXPECT_EQ(save->State(), kMenuItemStateOn);

  // Before there was ever a main browser nothing is sent.
  auto fresh = std::make_shared<ClientHandler>(windows, state);
  delegate->SetClientHandler(fresh);
  delegate->PerformMenuAction(MenuAction::HandleMenuAction, save);
  EXPECT_EQ(popup->sent.size(), 1u);
}

// Unlike the command items above, these act directly on the window that owns the delegate.
TEST_F(PopupWindowsTest, EditAndWindowItemsActOnThePopupsOwnWindow) {
  const std::pair<MenuAction, const char*> cases[] = {
      {MenuAction::Undo, "popup.edit5"}, {MenuAction::Redo, "popup.edit6"},       {MenuAction::Copy, "popup.edit2"},
      {MenuAction::Minimize, "popup.minimize"}, {MenuAction::Zoom, "popup.zoom"},
  };
  for (const auto& [action, expected] : cases) {
    // Cleared for each row, so the comparison also shows that the action caused exactly one call.
    journal.clear();
    // These actions are decided by the action value alone, so no item is needed.
    delegate->PerformMenuAction(action, nullptr);
    EXPECT_EQ(journal, fakes::Journal{expected}) << expected;
  }
}

TEST_F(PopupWindowsTest, MenuItemsOfAPopupWithoutBrowserAreDropped) {
  MenuItemPtr save = factory.CreateItem("Save", MenuAction::HandleMenuAction, "s");
  save->SetTag(state.Menus().RegistryForWindow(0).TagForCommand("file.save"));
  // Takes the popup's browser away while its window and delegate remain. The command must then be
  // dropped and not passed on to the main page.
  client->OnBeforeClose(popup);
  delegate->PerformMenuAction(MenuAction::HandleMenuAction, save);
  EXPECT_TRUE(popup->sent.empty());
  EXPECT_TRUE(main->sent.empty());
}

TEST_F(PopupWindowsTest, QuitAsksTheMainPageThenThePopupThenNobody) {
  // The main page is asked even though the menu item was chosen in the popup, since quitting
  // concerns the whole application.
  delegate->PerformMenuAction(MenuAction::Quit, nullptr);
  EXPECT_EQ(Command(*main, 0), "file.quit");
  EXPECT_TRUE(popup->sent.empty());

  client->OnBeforeClose(main);
  delegate->Quit();
  EXPECT_EQ(Command(*popup, 0), "file.quit");
  // As long as a page can be asked, the application is not told to terminate.
  EXPECT_TRUE(appJournal.empty());

  client->OnBeforeClose(popup);
  // With both browsers gone there is no page left to ask, so the delegate ends the application
  // itself. The other popup is still open but is not asked.
  delegate->Quit();
  EXPECT_EQ(appJournal, std::vector<std::string>{"terminate"});
}

TEST_F(PopupWindowsTest, CloseAsksThePopupsPageFirst) {
  // The first request is refused while the page decides; the window can close only after the
  // answer.
  popupWindow->PerformClose();
  EXPECT_FALSE(popupWindow->closed);
  EXPECT_EQ(Command(*popup, 0), "file.close_window");
  EXPECT_TRUE(main->sent.empty());

  // The page keeps the window open: nothing more happens.
  AnswerLast(*popup, true);
  EXPECT_EQ(journal.back(), "popup.closeRefused");
  // "b2" is the popup's browser. Besides the refusal, this shows that its browser was not told to
  // close either.
  EXPECT_TRUE(journal.end() == std::find(journal.begin(), journal.end(), "b2.close"));

  // The page does not handle it: the popup closes for real, without asking
  // again and without approving termination.
  popupWindow->onClose = [this] { journal.push_back("popup.closed"); };
  // After a page has kept the window open, a new request asks it again and does not reuse the
  // earlier answer.
  popupWindow->PerformClose();
  AnswerLast(*popup, false);
  EXPECT_TRUE(delegate->IsReallyClosing());
  EXPECT_FALSE(state.Startup().terminationApproved);
  // One message for each PerformClose. The real close that follows the second answer adds none, so
  // the delegate does not ask in a loop.
  EXPECT_EQ(popup->sent.size(), 2u);
}

TEST_F(PopupWindowsTest, APopupWithoutBrowserClosesWithoutAsking) {
  // Without a browser there is no page that could answer, and waiting for one would keep the
  // window open for good.
  client->OnBeforeClose(popup);
  popupWindow->PerformClose();
  EXPECT_TRUE(popupWindow->closed);
  EXPECT_TRUE(popup->sent.empty());
  EXPECT_FALSE(state.Startup().terminationApproved);
  // The delegate lets itself go on a later turn.
  std::weak_ptr<PopupClientWindowDelegate> weak = delegate;
  popupWindow->SetDelegate(nullptr);
  // The window's reference and the fixture's are both gone now. What still holds the delegate is
  // released when the posted work runs.
  delegate.reset();
  EXPECT_FALSE(weak.expired());
  mainThread.RunPosted();
  EXPECT_TRUE(weak.expired());
}

TEST_F(PopupWindowsTest, FocusFollowsThePopupWithoutAPageCommand) {
  delegate->WindowDidBecomeKey(*popupWindow);
  delegate->WindowDidResignKey(*popupWindow);
  // Gaining focus passes to the browser. Losing it first blurs the browser and then clears the
  // focus inside the window.
  EXPECT_EQ(journal, (fakes::Journal{"b2.focus", "b2.blur", "popup.clearFocus"}));
  EXPECT_TRUE(popup->sent.empty());

  journal.clear();
  client->OnBeforeClose(popup);
  delegate->WindowDidBecomeKey(*popupWindow);
  delegate->WindowDidResignKey(*popupWindow);
  // Without a browser, gaining focus leaves no entry and losing it still clears the window's
  // focus.
  EXPECT_EQ(journal, fakes::Journal{"popup.clearFocus"});
}

TEST_F(PopupWindowsTest, AboutItemOpensTheAboutPageFromTheMainPage) {
  ClientWindowDelegate mainDelegate(windows, application, state, mainThread);
  mainDelegate.PerformMenuAction(MenuAction::ShowAbout, nullptr);
  // No bundle path has been set, so there is no address to build and no script is run.
  EXPECT_TRUE(main->scripts.empty());
  mainDelegate.SetBundlePath("/opt/Ostrel.app");
  mainDelegate.PerformMenuAction(MenuAction::ShowAbout, nullptr);
  // The script ends at the semicolon, as in the OpenAboutScript test; the rest is added when the
  // fake records it.
  EXPECT_EQ(main->scripts,
            std::vector<std::string>{
                "window.open(\"file:///opt/Ostrel.app/Contents/www/ostrel/about.html\"); @about:blank:0"});

  int shown = 0;
  // The popup's delegate builds no script of its own. It calls what was set here, so the owner
  // decides how the about page opens.
  delegate->SetShowAbout([&shown] { ++shown; });
  delegate->PerformMenuAction(MenuAction::ShowAbout, nullptr);
  EXPECT_EQ(shown, 1);
}

TEST_F(PopupWindowsTest, QuitClosesPopupsInViewOrderAndTheMainWindowLast) {
  // One call asks one browser. The main window has the lowest view, 50, but is passed over while
  // popups remain; of those, 70 comes before 80. The others have to wait for a later turn.
  client->AskNextBrowserToClose();
  EXPECT_EQ(Command(*popup, 0), "file.close_window");
  EXPECT_TRUE(otherPopup->sent.empty());
  EXPECT_TRUE(main->sent.empty());
}

}  // namespace
}  // namespace ostrel
