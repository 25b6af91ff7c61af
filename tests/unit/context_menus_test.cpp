// The page's context menus: what a right-click shows and what a choice sends.
#include <gtest/gtest.h>

#include "common/startup_values.h"

#include "client/browser_registry.h"
#include "client/client_handler.h"
#include "platform/gtk/webkit_context_menu.h"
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
  void Clear() override { lines = {"cleared"}; }
  void AddSeparator() override { lines.push_back("---"); }
  void AddItem(int commandId, const std::string& label) override {
    lines.push_back(label);
    ids.push_back(commandId);
  }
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
  void SetUp() override {
    ResetMenuRegistriesForTesting();
    Startup().trustedDocuments = {"file:///fake/"};
  }
  void TearDown() override { ResetMenuRegistriesForTesting(); }

  std::vector<std::string> RightClick(int flags = kContextMenuTypePage) {
    RecordingModel model;
    cm::BuildContextMenu(model, flags);
    lastIds = model.ids;
    return model.lines;
  }

  void BuildEditMenu() {
    cm::AddContextMenu("m");
    cm::AddContextMenuItem("m", "m", "Cut", "cut");
    cm::AddContextMenuItem("m", "m", "---", "sep1");
    cm::AddContextMenuItem("m", "m", "Paste", "paste");
    cm::SetCurrentContextMenu("m");
  }

  std::vector<int> lastIds;
};

TEST_F(ContextMenusTest, ShowsTheCurrentMenusItemsInOrder) {
  BuildEditMenu();
  EXPECT_EQ(RightClick(), (std::vector<std::string>{"cleared", "Cut", "---", "Paste"}));
  EXPECT_EQ(RightClick(kContextMenuTypeFrame), (std::vector<std::string>{"cleared", "Cut", "---", "Paste"}));
  EXPECT_EQ(lastIds, (std::vector<int>{26512, 26514}));
}

TEST_F(ContextMenusTest, HiddenDisabledAndCheckedItems) {
  BuildEditMenu();
  cm::SetContextMenuItemDisplay("m", "paste", false);
  EXPECT_EQ(RightClick(), (std::vector<std::string>{"cleared", "Cut", "---"}));
  cm::AddContextMenuItem("m", "m", "Copy", "copy");
  cm::SetContextMenuItemDisplay("m", "paste", true);
  cm::SetContextMenuItemState("m", "cut", false, true);
  EXPECT_EQ(RightClick(), (std::vector<std::string>{"cleared", "Cut [disabled] [checked]", "---", "Paste", "Copy"}));
  EXPECT_EQ(cm::SetContextMenuItemState("m", "nobody", true, true), BridgeError::NotFound);
  EXPECT_EQ(cm::SetContextMenuItemDisplay("m", "nobody", true), BridgeError::NotFound);
}

TEST_F(ContextMenusTest, WithoutPageOrFrameTheEnginesMenuStays) {
  BuildEditMenu();
  for (int flags : {kContextMenuTypeEditable, kContextMenuTypeLink, kContextMenuTypeSelection, 0}) {
    EXPECT_TRUE(RightClick(flags).empty()) << flags;
  }
}

TEST_F(ContextMenusTest, AMenuWithoutItemsShowsNothing) {
  cm::AddContextMenu("empty");
  cm::SetCurrentContextMenu("empty");
  EXPECT_EQ(RightClick(), std::vector<std::string>{"cleared"});
  cm::SetCurrentContextMenu("never-named");
  EXPECT_EQ(RightClick(), std::vector<std::string>{"cleared"});
}

TEST_F(ContextMenusTest, QueriesRegisterAndRemovalAlwaysSucceeds) {
  bool enabled = false;
  bool checked = true;
  EXPECT_EQ(cm::GetContextMenuItemState("m", "later", enabled, checked), BridgeError::None);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(checked);
  EXPECT_NE(ContextRegistryForMenu("m").FindTag("later"), -1);
  std::string title = "x";
  EXPECT_EQ(cm::GetContextMenuTitle("m", "other", title), BridgeError::None);
  EXPECT_EQ(title, "");
  cm::AddContextMenuItem("m", "m", "Named", "named");
  EXPECT_EQ(cm::GetContextMenuTitle("m", "named", title), BridgeError::None);
  EXPECT_EQ(title, "Named");
  EXPECT_EQ(cm::RemoveContextMenuItem("m", "nobody"), BridgeError::None);
  EXPECT_EQ(cm::RemoveContextMenuItem("m", "named"), BridgeError::None);
  EXPECT_EQ(ContextRegistryForMenu("m").FindTag("named"), -1);
}

TEST_F(ContextMenusTest, MenusCountTheirOwnTagsAndChoicesFollowTheCurrentMenu) {
  BuildEditMenu();
  cm::AddContextMenuItem("n", "n", "Other", "other");
  EXPECT_EQ(ContextRegistryForMenu("n").FindTag("other"), 26512);
  EXPECT_EQ(cm::CommandForContextItem(26514), "paste");
  cm::SetCurrentContextMenu("n");
  EXPECT_EQ(cm::CommandForContextItem(26514), "");
  EXPECT_EQ(cm::CommandForContextItem(26512), "other");
  cm::SetCurrentContextMenu("unknown");
  EXPECT_EQ(cm::CommandForContextItem(26512), "");
}

TEST_F(ContextMenusTest, TheClientSendsTheChosenItemsCommand) {
  BrowsersByView().clear();
  fakes::Journal journal;
  fakes::FakeWindowSystem windows;
  auto client = std::make_shared<ClientHandler>(windows);
  auto browser = std::make_shared<fakes::FakeHostedBrowser>(1, 50, journal);
  BuildEditMenu();
  EXPECT_FALSE(client->OnContextMenuCommand(browser, 26514));
  EXPECT_FALSE(client->OnContextMenuCommand(browser, 99999));
  ASSERT_EQ(browser->sent.size(), 1u);
  EXPECT_EQ(browser->sent[0]->GetArgumentList().GetString(0), "paste");
  EXPECT_EQ(browser->sent[0]->GetArgumentList().GetSize(), 1u);
  BrowsersByView().clear();
}

TEST(ContextMenuTypeFlagsTest, HitTestContextsBecomeTypeBits) {
  const std::pair<guint, int> cases[] = {
      {0x2, kContextMenuTypePage},
      {0x22, kContextMenuTypeEditable},
      {0x6, kContextMenuTypeLink},
      {0xa, kContextMenuTypeMedia},
      {0x82, kContextMenuTypeSelection},
      {0x86, kContextMenuTypeLink | kContextMenuTypeSelection},
  };
  for (const auto& [context, flags] : cases) EXPECT_EQ(ContextMenuTypeFlags(context, false), flags) << context;
  EXPECT_EQ(ContextMenuTypeFlags(0x2, true), kContextMenuTypeFrame);
}

}  // namespace
}  // namespace ostrel
