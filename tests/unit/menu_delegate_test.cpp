// The main window's delegate as the target of menu items: page commands,
// recent documents, validation.
#include <gtest/gtest.h>

#include "common/startup_values.h"

#include "app/client_window_delegate.h"
#include "app/recent_documents_menu.h"
#include "client/shell_state.h"
#include "client/client_handler.h"
#include "services/menu_command_registry.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/fakes/fake_main_loop.h"
#include "tests/fakes/fake_menus.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

using fakes::FakeMenu;

class FakeRecent : public RecentDocuments {
 public:
  std::vector<std::string> RecentDocumentURLs() const override { return urls; }
  void ClearRecentDocuments() override { urls.clear(); }
  bool NoteNewRecentDocument(const std::string& path) override {
    urls.insert(urls.begin(), "file://" + path);
    return true;
  }
  std::vector<std::string> urls;
};

TEST(RecentDocumentsMenuTest, TitlesGetTheDocumentExtensionWhenTheyHaveNone) {
  // The title is the decoded last part of the path. "a.b" keeps its name because any extension
  // will do, while the dot that starts ".hidden" does not begin an extension, so the name gets
  // one. A slash at the end is ignored, so "dir/" gives "dir.ostl".
  const std::pair<const char*, const char*> cases[] = {
      {"file:///docs/notes", "notes.ostl"},       {"file:///docs/a.b", "a.b"},
      {"file:///docs/site.ostl", "site.ostl"},    {"file:///docs/my%20site", "my site.ostl"},
      {"file:///docs/.hidden", ".hidden.ostl"},   {"file:///docs/dir/", "dir.ostl"},
  };
  for (const auto& [url, title] : cases) EXPECT_EQ(RecentDocumentTitle(url), title) << url;
  EXPECT_EQ(FilePathFromUrl("file:///a%20b/it%27s.ostl"), "/a b/it's.ostl");
  // A host of localhost means this machine and is dropped; the path starts at the slash after it.
  EXPECT_EQ(FilePathFromUrl("file://localhost/x"), "/x");
}

// Wires the delegate to a main browser the way the running program does, but with fakes for
// windows, menus and recent documents. A page command goes from the delegate through the client
// handler in state to the browser, whose sent messages the tests read.
class MenuDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Startup().trustedDocuments = {"file:///fake/"};
    state.MainClientHandler() = client;
    // Until the handler has been told of the browser there is no main page to send commands to.
    client->OnAfterCreated(main);
    // A File menu with the open-recent item, as the page builds it.
    MenuCommandRegistry& registry = state.Menus().RegistryForWindow(0);
    file = factory.CreateItem("File", MenuAction::None, "");
    file->SetTag(registry.TagForCommand("file"));
    file->SetSubmenu(factory.CreateMenu("File"));
    // The item starts without a submenu; validation builds it. RecentTitles may therefore be
    // called only after ValidateMenuItem.
    recentItem = factory.CreateItem("Open Recent", MenuAction::HandleMenuAction, "");
    recentItem->SetTag(registry.TagForCommand("file.open.recent"));
    // The registry maps the tag back to the item as well as to the command, and a menu item itself
    // carries nothing but the tag.
    registry.SetMenuItem(recentItem->Tag(), recentItem);
    file->Submenu()->AddItem(recentItem);
  }
  std::vector<std::string> RecentTitles() {
    return std::static_pointer_cast<FakeMenu>(recentItem->Submenu())->Titles();
  }

  ShellState state;
  fakes::FakeMainLoop mainThread;
  fakes::Journal journal;
  std::vector<std::string> appJournal;
  fakes::FakeWindowSystem windows;
  fakes::FakeApplication application{appJournal};
  fakes::FakeMenuFactory factory;
  FakeRecent recent;
  std::shared_ptr<ClientHandler> client = std::make_shared<ClientHandler>(windows, state);
  std::shared_ptr<fakes::FakeHostedBrowser> main = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  // Takes the members above by reference or pointer, so it must be declared after them and be
  // destroyed before them.
  ClientWindowDelegate delegate{windows, application, state, mainThread, &factory, &recent};
  MenuItemPtr file;
  MenuItemPtr recentItem;
};

TEST_F(MenuDelegateTest, RecentSubmenuIsRebuiltOnValidation) {
  EXPECT_TRUE(delegate.ValidateMenuItem(*recentItem));
  EXPECT_EQ(RecentTitles(), std::vector<std::string>{"No recent items"});
  // The placeholder is there to be read, not chosen. Enabled, it would act as a document without a
  // path.
  EXPECT_FALSE(recentItem->Submenu()->ItemAt(0)->IsEnabled());

  recent.urls = {"file:///d/one.ostl", "file:///d/notes", "file:///d/a.b"};
  // Both texts live in the shared state and are read at every rebuild, so a change shows at the
  // next validation without any other call.
  state.NoRecentItemsTitle() = "Nothing yet";
  state.ClearRecentItemsTitle() = "Forget them";
  delegate.ValidateMenuItem(*recentItem);
  // Items 0 to 2 are the documents, 3 is the separator and 4 clears the list. The indexes used
  // below depend on this layout.
  EXPECT_EQ(RecentTitles(), (std::vector<std::string>{"one.ostl", "notes.ostl", "a.b", "---", "Forget them"}));
  MenuItemPtr first = recentItem->Submenu()->ItemAt(0);
  // The title has lost the folder and perhaps gained an extension, so the full URL travels with
  // the item and is what a choice goes by.
  EXPECT_EQ(first->RepresentedObject(), "file:///d/one.ostl");
  EXPECT_EQ(std::static_pointer_cast<fakes::FakeMenuItem>(first)->image, kDocumentIconName);

  delegate.PerformMenuAction(MenuAction::ClearRecentlyUsed, recentItem->Submenu()->ItemAt(4));
  // Clearing empties the list but the menu still shows the old items until it is validated again.
  delegate.ValidateMenuItem(*recentItem);
  EXPECT_EQ(RecentTitles(), std::vector<std::string>{"Nothing yet"});
}

TEST_F(MenuDelegateTest, ChoosingARecentDocumentSendsItsPath) {
  recent.urls = {"file:///docs/it%27s%20here.ostl"};
  // Builds the submenu whose first item is chosen next.
  delegate.ValidateMenuItem(*recentItem);
  delegate.PerformMenuAction(MenuAction::HandleMenuAction, recentItem->Submenu()->ItemAt(0));
  ASSERT_EQ(main->sent.size(), 1u);
  const ListValue& message = main->sent[0]->GetArgumentList();
  EXPECT_EQ(message.GetString(0), "file.open.recent");
  // The message is the command name, then -1, then a dictionary. The path in it is decoded from
  // the URL, with %27 as an apostrophe and %20 as a blank, so the page gets a real file name.
  EXPECT_EQ(message.GetInt(1), -1);
  EXPECT_EQ(message.GetDictionary(2).GetString("filepath"), "/docs/it's here.ostl");
}

TEST_F(MenuDelegateTest, PageItemsSendTheirCommandAndUnregisteredOnesAnEmptyName) {
  MenuItemPtr save = factory.CreateItem("Save", MenuAction::HandleMenuAction, "s");
  save->SetTag(state.Menus().RegistryForWindow(0).TagForCommand("file.save"));
  file->Submenu()->AddItem(save);
  MenuItemPtr stray = factory.CreateItem("Stray", MenuAction::HandleMenuAction, "");
  // No command was ever registered under this tag. The lookup gives an empty name, and the message
  // is sent with it all the same.
  stray->SetTag(31000);
  delegate.PerformMenuAction(MenuAction::HandleMenuAction, save);
  delegate.PerformMenuAction(MenuAction::HandleMenuAction, stray);
  // Help has a fixed command and looks at no item, so null is allowed here.
  delegate.PerformMenuAction(MenuAction::ShowHelp, nullptr);
  ASSERT_EQ(main->sent.size(), 3u);
  EXPECT_EQ(main->sent[0]->GetArgumentList().GetString(0), "file.save");
  EXPECT_EQ(main->sent[1]->GetArgumentList().GetString(0), "");
  EXPECT_EQ(main->sent[2]->GetArgumentList().GetString(0), "help.show");

  // With the main browser gone the action finds no page and is dropped quietly; the count stays at
  // 3.
  client->OnBeforeClose(main);
  delegate.PerformMenuAction(MenuAction::HandleMenuAction, save);
  EXPECT_EQ(main->sent.size(), 3u);
}

TEST_F(MenuDelegateTest, EditAndWindowItemsActOnTheMainWindow) {
  auto window = std::make_shared<fakes::FakeWindow>("main", journal);
  windows.windows[50] = window;
  client->SetMainWindowView(50);
  const std::pair<MenuAction, const char*> cases[] = {
      {MenuAction::Undo, "main.edit5"},      {MenuAction::Redo, "main.edit6"}, {MenuAction::Cut, "main.edit4"},
      {MenuAction::Copy, "main.edit2"},      {MenuAction::Paste, "main.edit3"}, {MenuAction::SelectAll, "main.edit1"},
      {MenuAction::Minimize, "main.minimize"}, {MenuAction::Zoom, "main.zoom"},
  };
  for (const auto& [action, expected] : cases) {
    // Emptied each round so that the comparison proves that the action makes exactly one call on
    // the window and no others.
    journal.clear();
    delegate.PerformMenuAction(action, nullptr);
    EXPECT_EQ(journal, fakes::Journal{expected}) << expected;
  }
  // Edit and window actions are done natively; none of them may reach the page as a command.
  EXPECT_TRUE(main->sent.empty());
}

TEST_F(MenuDelegateTest, ValidationFollowsTheRegistry) {
  MenuItemPtr grid = factory.CreateItem("Grid", MenuAction::HandleMenuAction, "");
  grid->SetTag(state.Menus().RegistryForWindow(0).TagForCommand("view.grid"));
  // A command that has just been given its tag starts out enabled and unchecked.
  EXPECT_TRUE(delegate.ValidateMenuItem(*grid));
  EXPECT_EQ(grid->State(), kMenuItemStateOff);
  // The first flag is whether the command is enabled, the second whether it is checked. Validation
  // returns the one and writes the other to the item, and they are independent: a disabled item
  // can still show its mark.
  state.Menus().RegistryForWindow(0).SetState("view.grid", false, true);
  EXPECT_FALSE(delegate.ValidateMenuItem(*grid));
  EXPECT_EQ(grid->State(), kMenuItemStateOn);
  MenuItemPtr unknown = factory.CreateItem("?", MenuAction::HandleMenuAction, "");
  unknown->SetTag(40000);
  // A tag the registry does not know leaves the item enabled rather than greyed out.
  EXPECT_TRUE(delegate.ValidateMenuItem(*unknown));
}

}  // namespace
}  // namespace ostrel
