// The page's context menus: what a right-click shows and what a choice sends.
#include <gtest/gtest.h>

#include "client/shell_state.h"
#include "common/startup_values.h"
#include "client/client_handler.h"
#include "services/context_menus.h"
#include "services/menu_command_registry.h"
#include "tests/fakes/fake_windows.h"

namespace ostrel {
namespace {

namespace cm = context_menus;

// Records the menu as lines: "label", "label [disabled]", "label [checked]",
// "---"; "cleared" first when the engine's menu was removed.
class RecordingModel : public ContextMenuModel {
 public:
  // Replaces whatever was recorded, so an empty list after a right-click means the engine's menu
  // was left untouched, while a lone "cleared" means it was removed and nothing put in its place.
  void Clear() override { lines = {"cleared"}; }
  void AddSeparator() override { lines.push_back("---"); }
  void AddItem(int commandId, const std::string& label) override {
    lines.push_back(label);
    ids.push_back(commandId);
  }
  // Ignores the id and marks the last line, so an item's state has to be set right after the item
  // is added and before the next one. The same holds for SetChecked, and the order of the two
  // calls shows in the text.
  void SetEnabled(int, bool enabled) override {
    if (!enabled) lines.back() += " [disabled]";
  }
  void SetChecked(int, bool checked) override {
    if (checked) lines.back() += " [checked]";
  }
  std::vector<std::string> lines;
  std::vector<int> ids;
};

class ContextMenusTest : public ::testing::Test {
 protected:
  // Needed by the test that sends a command through a client, since page commands go only to
  // documents under a trusted prefix.
  void SetUp() override { state.Startup().trustedDocuments = {"file:///fake/"}; }

  // Starts from a fresh model each time, so results do not add up between clicks. The ids of the
  // shown items, without separators, are left in lastIds.
  std::vector<std::string> RightClick(int flags = kContextMenuTypePage) {
    RecordingModel model;
    cm::BuildContextMenu(registries, model, flags);
    lastIds = model.ids;
    return model.lines;
  }

  // Tags count up from 26512 in the order of adding, so Cut gets 26512, the separator 26513 and
  // Paste 26514. The label "---" is what makes an item a separator. The menu shows only once it is
  // made the current one.
  void BuildEditMenu() {
    cm::AddContextMenu(registries, "m");
    cm::AddContextMenuItem(registries, "m", "m", "Cut", "cut");
    cm::AddContextMenuItem(registries, "m", "m", "---", "sep1");
    cm::AddContextMenuItem(registries, "m", "m", "Paste", "paste");
    cm::SetCurrentContextMenu(registries, "m");
  }

  ShellState state;
  // Refers into state, which therefore has to be declared first.
  MenuRegistries& registries = state.Menus();
  std::vector<int> lastIds;
};

TEST_F(ContextMenusTest, ShowsTheCurrentMenusItemsInOrder) {
  BuildEditMenu();
  EXPECT_EQ(RightClick(), (std::vector<std::string>{"cleared", "Cut", "---", "Paste"}));
  EXPECT_EQ(RightClick(kContextMenuTypeFrame), (std::vector<std::string>{"cleared", "Cut", "---", "Paste"}));
  // The gap at 26513 is the separator, which uses up a tag although it is added to the model
  // without an id.
  EXPECT_EQ(lastIds, (std::vector<int>{26512, 26514}));
}

TEST_F(ContextMenusTest, HiddenDisabledAndCheckedItems) {
  BuildEditMenu();
  // Hiding keeps the item registered: shown again, Paste returns to its old place ahead of Copy,
  // which was added in the meantime.
  cm::SetContextMenuItemDisplay(registries, "m", "paste", false);
  EXPECT_EQ(RightClick(), (std::vector<std::string>{"cleared", "Cut", "---"}));
  cm::AddContextMenuItem(registries, "m", "m", "Copy", "copy");
  cm::SetContextMenuItemDisplay(registries, "m", "paste", true);
  cm::SetContextMenuItemState(registries, "m", "cut", false, true);
  EXPECT_EQ(RightClick(), (std::vector<std::string>{"cleared", "Cut [disabled] [checked]", "---", "Paste", "Copy"}));
  EXPECT_EQ(cm::SetContextMenuItemState(registries, "m", "nobody", true, true), BridgeError::NotFound);
  EXPECT_EQ(cm::SetContextMenuItemDisplay(registries, "m", "nobody", true), BridgeError::NotFound);
}

// Without the page or frame bit the model is not touched at all, not even cleared, whatever other
// bits are set.
TEST_F(ContextMenusTest, WithoutPageOrFrameTheEnginesMenuStays) {
  BuildEditMenu();
  for (int flags : {kContextMenuTypeEditable, kContextMenuTypeLink, kContextMenuTypeSelection, 0}) {
    EXPECT_TRUE(RightClick(flags).empty()) << flags;
  }
}

// Once the page has named a current menu, the additional bits make no difference.
TEST_F(ContextMenusTest, ThePageMenuShowsOverLinksSelectionsAndEditableContent) {
  BuildEditMenu();
  for (int extra : {kContextMenuTypeEditable, kContextMenuTypeLink, kContextMenuTypeMedia, kContextMenuTypeSelection,
                    kContextMenuTypeEditable | kContextMenuTypeSelection}) {
    EXPECT_EQ(RightClick(kContextMenuTypePage | extra), (std::vector<std::string>{"cleared", "Cut", "---", "Paste"}))
        << extra;
    EXPECT_EQ(RightClick(kContextMenuTypeFrame | extra), (std::vector<std::string>{"cleared", "Cut", "---", "Paste"}))
        << extra;
  }
}

// Adding items does not make a menu current. A plain click then removes the engine's menu, but
// over links, media, selections or editable content that menu stays.
TEST_F(ContextMenusTest, WithoutACurrentMenuOnlyAPlainClickLosesTheEnginesMenu) {
  cm::AddContextMenuItem(registries, "m", "m", "Cut", "cut");
  EXPECT_EQ(RightClick(kContextMenuTypePage), std::vector<std::string>{"cleared"});
  EXPECT_EQ(RightClick(kContextMenuTypeFrame), std::vector<std::string>{"cleared"});
  for (int extra : {kContextMenuTypeEditable, kContextMenuTypeLink, kContextMenuTypeMedia, kContextMenuTypeSelection}) {
    EXPECT_TRUE(RightClick(kContextMenuTypePage | extra).empty()) << extra;
  }
}

TEST_F(ContextMenusTest, AMenuWithoutItemsShowsNothing) {
  cm::AddContextMenu(registries, "empty");
  cm::SetCurrentContextMenu(registries, "empty");
  EXPECT_EQ(RightClick(), std::vector<std::string>{"cleared"});
  // A name that was never given any items still counts as a current menu and behaves like the
  // empty one.
  cm::SetCurrentContextMenu(registries, "never-named");
  EXPECT_EQ(RightClick(), std::vector<std::string>{"cleared"});
  // A menu the page named, even an empty one, also takes editable content.
  EXPECT_EQ(RightClick(kContextMenuTypePage | kContextMenuTypeEditable), std::vector<std::string>{"cleared"});
}

TEST_F(ContextMenusTest, QueriesRegisterAndRemovalAlwaysSucceeds) {
  // Both start out opposite to the expected defaults, enabled and unchecked, so the checks prove
  // that the query wrote them.
  bool enabled = false;
  bool checked = true;
  EXPECT_EQ(cm::GetContextMenuItemState(registries, "m", "later", enabled, checked), BridgeError::None);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(checked);
  // Asking about an unknown command registers it as a side effect, unlike setting its state, which
  // reports NotFound. A tag of -1 stands for "not registered".
  EXPECT_NE(registries.ContextRegistryForMenu("m").FindTag("later"), -1);
  std::string title = "x";
  EXPECT_EQ(cm::GetContextMenuTitle(registries, "m", "other", title), BridgeError::None);
  EXPECT_EQ(title, "");
  cm::AddContextMenuItem(registries, "m", "m", "Named", "named");
  EXPECT_EQ(cm::GetContextMenuTitle(registries, "m", "named", title), BridgeError::None);
  EXPECT_EQ(title, "Named");
  // Removing an unknown command reports the same success as removing a real one, so the caller
  // cannot tell the two apart.
  EXPECT_EQ(cm::RemoveContextMenuItem(registries, "m", "nobody"), BridgeError::None);
  EXPECT_EQ(cm::RemoveContextMenuItem(registries, "m", "named"), BridgeError::None);
  EXPECT_EQ(registries.ContextRegistryForMenu("m").FindTag("named"), -1);
}

TEST_F(ContextMenusTest, MenusCountTheirOwnTagsAndChoicesFollowTheCurrentMenu) {
  BuildEditMenu();
  cm::AddContextMenuItem(registries, "n", "n", "Other", "other");
  // Each menu numbers its tags from 26512, so one tag can mean "cut" in one menu and "other" in
  // another. A choice is therefore looked up in the menu that is current at that moment.
  EXPECT_EQ(registries.ContextRegistryForMenu("n").FindTag("other"), 26512);
  EXPECT_EQ(cm::CommandForContextItem(registries, 26514), "paste");
  cm::SetCurrentContextMenu(registries, "n");
  // Menu "n" holds a single item, so 26514 matches nothing there and gives an empty command.
  EXPECT_EQ(cm::CommandForContextItem(registries, 26514), "");
  EXPECT_EQ(cm::CommandForContextItem(registries, 26512), "other");
  cm::SetCurrentContextMenu(registries, "unknown");
  EXPECT_EQ(cm::CommandForContextItem(registries, 26512), "");
}

TEST_F(ContextMenusTest, TheClientSendsTheChosenItemsCommand) {
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  // Built on the fixture's state, so it resolves tags against the menus registered above.
  auto client = std::make_shared<ClientHandler>(windows, state);
  auto browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  BuildEditMenu();
  EXPECT_FALSE(client->OnContextMenuCommand(browser, 26514));
  // A tag without a command sends nothing, which leaves one message in total. The result is false
  // in both cases, so it does not tell whether a command went out.
  EXPECT_FALSE(client->OnContextMenuCommand(browser, 99999));
  ASSERT_EQ(browser->sent.size(), 1u);
  EXPECT_EQ(browser->sent[0]->GetArgumentList().GetString(0), "paste");
  EXPECT_EQ(browser->sent[0]->GetArgumentList().GetSize(), 1u);
}

}  // namespace
}  // namespace ostrel
