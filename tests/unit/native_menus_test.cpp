// The page's menu bar against in-memory menus: positions, collisions,
// separators, shortcuts, state, titles and removal.
#include <gtest/gtest.h>

#include "platform/desktop/keyboard.h"
#include "services/menu_command_registry.h"
#include "services/native_menus.h"
#include "tests/fakes/fake_menus.h"

namespace ostrel {
namespace {

using fakes::FakeMenu;
using fakes::FakeMenuFactory;

// Validates like the main window's delegate: check marks and enabled state
// from the registry.
class RegistryTarget : public MenuTarget {
 public:
  // The registries are held by reference, so the object passed in must outlive this target.
  explicit RegistryTarget(MenuRegistries& registries) : registries(registries) {}
  // One call refreshes both halves of an item: the check mark is written into the item here, while
  // the enabled state travels back as the return value. Both are looked up by the item's tag, so
  // an item whose tag does not match its command would show another command's state.
  bool ValidateMenuItem(MenuItem& item) override {
    item.SetState(registries.RegistryForWindow(0).IsChecked(item.Tag()) ? kMenuItemStateOn : kMenuItemStateOff);
    return registries.RegistryForWindow(0).IsEnabled(item.Tag());
  }
  // These tests fire no menu item, so an action that arrives here has nothing to do.
  void PerformMenuAction(MenuAction, const MenuItemPtr&) override {}
  MenuRegistries& registries;
};

// Runs NativeMenus on a fake bar that starts with four menus: Ostrel, Edit, Window and Help. The
// size checks below build on that count, for example 5 after one AddMenu.
class NativeMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuCommandRegistry& registry = registries.RegistryForWindow(0);
    registry.RegisterCommand("help", kHelpMenuTag);
    // Index 3 is Help. Binding the item to the tag is what lets "help" serve as a neighbour in
    // AddMenu and as a parent in AddMenuItem. "window" gets no such binding, and the tests use it
    // for the case of a command without an item.
    registry.SetMenuItem(kHelpMenuTag, factory.Main()->ItemAt(3));
  }
  // Titles come back in bar order, so comparing the whole list checks presence, position and the
  // absence of extras at once.
  std::vector<std::string> Bar() const { return factory.Main()->Titles(); }
  // Goes from id to tag to item to submenu. The id must belong to an item that has a submenu,
  // since neither pointer is checked on the way.
  std::vector<std::string> MenuOf(const std::string& id) {
    MenuItemPtr item = registries.RegistryForWindow(0).MenuItemForTag(registries.RegistryForWindow(0).FindTag(id));
    return std::static_pointer_cast<FakeMenu>(item->Submenu())->Titles();
  }
  // Gives null for a command that is registered but has no item, which the "zoom" check relies on.
  MenuItemPtr Item(const std::string& id) {
    return registries.RegistryForWindow(0).MenuItemForTag(registries.RegistryForWindow(0).FindTag(id));
  }

  // Declaration order matters: target and menus are built from registries and factory, so those
  // two must be constructed before them and destroyed after them.
  MenuRegistries registries;
  FakeMenuFactory factory;
  RegistryTarget target{registries};
  // The target is handed over as a callback, not as a pointer, so NativeMenus asks for it when it
  // needs one.
  NativeMenus menus{factory, registries, [this] { return &target; }};
};

// Shows that "before" and "after" need a relative that can be found. With an unknown or empty
// relative, an unknown position word or no position, the menu goes to the end of the bar.
TEST_F(NativeMenusTest, MenusGoWhereThePositionSays) {
  struct Case {
    const char* title;
    const char* position;
    const char* relative;
  };
  // The rows run in this order on one bar, so each result depends on the rows before it. "End"
  // lands after Help, then "BeforeHelp" and "AfterWindow" slip in between Window and Help, "First"
  // takes index 0, and the last three line up behind "End".
  const Case cases[] = {
      {"End", "", ""},          {"BeforeHelp", "before", "help"}, {"AfterWindow", "after", "window"},
      {"First", "first", ""},   {"Unknown", "after", "nobody"},   {"NoRelative", "before", ""},
      {"Other", "sideways", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(menus.AddMenu(c.title, c.title, c.position, c.relative), BridgeError::None);
  EXPECT_EQ(Bar(), (std::vector<std::string>{"First", "Ostrel", "Edit", "Window", "AfterWindow", "BeforeHelp", "Help",
                                             "End", "Unknown", "NoRelative", "Other"}));
  // "End" is the first id added here and gets 5002. The collision test below counts on the same
  // numbering: its first menu takes 5002 and the next one 5003.
  EXPECT_EQ(registries.RegistryForWindow(0).FindTag("End"), 5002);
}

TEST_F(NativeMenusTest, AddingAMenuTwiceAddsNothingAndATagCollisionIsRefused) {
  EXPECT_EQ(menus.AddMenu("File", "file", "", ""), BridgeError::None);
  // The id decides whether a menu is already there. The new title and the "first" position are
  // ignored, and the call still reports success.
  EXPECT_EQ(menus.AddMenu("File again", "file", "first", ""), BridgeError::None);
  EXPECT_EQ(Bar().size(), 5u);
  // An item of the menu bar already carries the tag the next command gets.
  factory.Main()->ItemAt(0)->SetTag(5003);
  // The command is registered before the bar is searched for its tag. The refused call therefore
  // leaves "view" registered with 5003, although no menu was added.
  EXPECT_EQ(menus.AddMenu("View", "view", "", ""), BridgeError::Unknown);
  EXPECT_EQ(registries.RegistryForWindow(0).FindTag("view"), 5003);
  EXPECT_EQ(Bar().size(), 5u);
}

// Follows one menu through each kind of position, then looks at parents that are unknown, have no
// item, or come from the bar itself.
TEST_F(NativeMenusTest, ItemsPositionsSeparatorsAndUnknownParents) {
  menus.AddMenu("File", "file", "", "");
  menus.AddMenuItem("file", "Open", "file.open", "Cmd-O", "", "");
  menus.AddMenuItem("file", "New", "file.new", "Cmd-N", "first", "");
  // The title "---" makes a separator. It still takes an id and a tag like other items, which is
  // what allows the removal by id further down.
  menus.AddMenuItem("file", "---", "file.sep", "", "after", "file.new");
  menus.AddMenuItem("file", "Save", "file.save", "Cmd-Shift-S", "after", "nobody");
  menus.AddMenuItem("file", "Close", "file.close", "", "before", "file.save");
  // Step by step: Open; New, Open; New, ---, Open; then Save goes to the end because "nobody" is
  // not found, and Close goes in front of Save.
  EXPECT_EQ(MenuOf("file"), (std::vector<std::string>{"New", "---", "Open", "Close", "Save"}));
  EXPECT_NE(registries.RegistryForWindow(0).FindTag("file.sep"), -1);
  // Shift is carried by the mask alone; the key itself stays a lower-case "s".
  EXPECT_EQ(Item("file.save")->KeyEquivalent(), "s");
  EXPECT_EQ(Item("file.save")->KeyEquivalentModifierMask(), kModifierCommand | kModifierShift);
  EXPECT_EQ(Item("file.save")->Action(), MenuAction::HandleMenuAction);

  // An unknown parent is no error for the caller, but nothing is registered either, unlike the
  // "window" case that follows.
  EXPECT_EQ(menus.AddMenuItem("nobody", "Lost", "lost", "", "", ""), BridgeError::None);
  EXPECT_EQ(registries.RegistryForWindow(0).FindTag("lost"), -1);
  // Under "window" the command is registered but has no item.
  EXPECT_EQ(menus.AddMenuItem("window", "Zoom", "zoom", "", "", ""), BridgeError::None);
  EXPECT_NE(registries.RegistryForWindow(0).FindTag("zoom"), -1);
  EXPECT_EQ(Item("zoom"), nullptr);
  // Under "help": into the Help menu.
  menus.AddMenuItem("help", "Tips", "help.tips", "", "first", "");
  // The Help menu already holds one item, so "first" has something to be placed in front of.
  EXPECT_EQ(MenuOf("help"), (std::vector<std::string>{"Tips", "Zell Ostrel Help"}));

  EXPECT_EQ(menus.RemoveMenuItem("file.sep"), BridgeError::None);
  EXPECT_EQ(MenuOf("file"), (std::vector<std::string>{"New", "Open", "Close", "Save"}));
  // Removal also drops the id, so a second removal no longer finds it.
  EXPECT_EQ(menus.RemoveMenuItem("file.sep"), BridgeError::NotFound);
}

TEST_F(NativeMenusTest, RemovingAMenuKeepsItsItemsRegistered) {
  menus.AddMenu("File", "file", "", "");
  menus.AddMenuItem("file", "Open", "file.open", "", "", "");
  // A menu is removed through the same call as an item. Only the menu's own id is unregistered;
  // the ids of the items in it stay.
  EXPECT_EQ(menus.RemoveMenuItem("file"), BridgeError::None);
  EXPECT_EQ(Bar().size(), 4u);
  EXPECT_EQ(registries.RegistryForWindow(0).FindTag("file"), -1);
  EXPECT_NE(registries.RegistryForWindow(0).FindTag("file.open"), -1);
  // The removed menu's item is still there to be renamed and set, in no menu.
  EXPECT_EQ(menus.SetMenuTitle("file.open", "Open…"), BridgeError::None);
  std::string title;
  EXPECT_EQ(menus.GetMenuTitle("file.open", title), BridgeError::None);
  EXPECT_EQ(title, "Open…");
  EXPECT_EQ(menus.SetMenuItemState("file.open", false, true), BridgeError::None);
  // The three variables start at values other than the expected ones, so a call that returned None
  // without filling them in would fail the checks.
  bool enabled = true;
  bool checked = false;
  std::int32_t index = 0;
  EXPECT_EQ(menus.GetMenuItemState("file.open", enabled, checked, index), BridgeError::None);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(checked);
  // An index of -1 means that the item sits in no menu.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(menus.RemoveMenuItem("file.open"), BridgeError::NotFound);  // in no menu
}

TEST_F(NativeMenusTest, AnItemOfARemovedMenuCanBeAddedAgain) {
  menus.AddMenu("File", "file", "", "");
  menus.AddMenuItem("file", "Open", "file.open", "", "", "");
  // "file.open" is an ordinary item until something is added under it; this call gives it a
  // submenu. That submenu is needed for the checks against nesting an item in itself.
  menus.AddMenuItem("file.open", "Recent", "file.open.recent", "", "", "");
  const int tag = registries.RegistryForWindow(0).FindTag("file.open");
  // Checks the item before its menu goes away, so the later query can show that the state survived
  // removal and adding.
  menus.SetMenuItemState("file.open", true, true);
  menus.RemoveMenuItem("file");

  // Never into its own submenu.
  EXPECT_EQ(menus.AddMenuItem("file.open.recent", "Open", "file.open", "", "", ""), BridgeError::None);
  EXPECT_EQ(Item("file.open")->ParentMenu(), nullptr);
  // The shortest form of the same loop: the item named as its own parent.
  EXPECT_EQ(menus.AddMenuItem("file.open", "Open", "file.open", "", "", ""), BridgeError::None);
  EXPECT_EQ(Item("file.open")->ParentMenu(), nullptr);

  // The same item, with its tag, state and submenu, the call's title and
  // shortcut.
  menus.AddMenu("Document", "doc", "", "");
  menus.AddMenuItem("doc", "First", "doc.first", "", "", "");
  // "file.open" is still registered and in no menu, so the existing item is put to use again
  // instead of a new one being made. "first" is honoured, which gives index 0 below.
  EXPECT_EQ(menus.AddMenuItem("doc", "Open Again", "file.open", "Cmd-O", "first", ""), BridgeError::None);
  EXPECT_EQ(MenuOf("doc"), (std::vector<std::string>{"Open Again", "First"}));
  EXPECT_EQ(registries.RegistryForWindow(0).FindTag("file.open"), tag);
  EXPECT_EQ(Item("file.open")->KeyEquivalent(), "o");
  EXPECT_EQ(Item("file.open")->KeyEquivalentModifierMask(), kModifierCommand);
  EXPECT_EQ(MenuOf("file.open"), (std::vector<std::string>{"Recent"}));
  bool enabled = false;
  bool checked = false;
  std::int32_t index = -1;
  EXPECT_EQ(menus.GetMenuItemState("file.open", enabled, checked, index), BridgeError::None);
  EXPECT_TRUE(checked);
  EXPECT_EQ(index, 0);

  // Once in a menu it stays there: adding it again elsewhere changes nothing.
  menus.AddMenu("Other", "other", "", "");
  menus.AddMenuItem("other", "Elsewhere", "other.item", "", "", "");
  // The item already has a parent, "doc", so neither its place nor its title changes, and the
  // caller sees no error.
  EXPECT_EQ(menus.AddMenuItem("other", "Elsewhere", "file.open", "", "", ""), BridgeError::None);
  EXPECT_EQ(MenuOf("other"), (std::vector<std::string>{"Elsewhere"}));
  EXPECT_EQ(MenuOf("doc"), (std::vector<std::string>{"Open Again", "First"}));
}

TEST_F(NativeMenusTest, ClaimKeyTakesTheShortcutFromTheFirstHolder) {
  menus.AddMenu("File", "file", "", "");
  menus.AddMenuItem("file", "A", "a", "Cmd-S", "", "");
  menus.AddMenuItem("file", "B", "b", "", "", "");
  menus.AddMenuItem("file", "C", "c", "Ctrl-S", "", "");
  // "a" holds exactly Cmd and "s", so it loses both key and mask, and "b" receives them.
  EXPECT_EQ(menus.ClaimKey("b", "Cmd-S"), BridgeError::None);
  EXPECT_EQ(Item("a")->KeyEquivalent(), "");
  EXPECT_EQ(Item("a")->KeyEquivalentModifierMask(), 0u);
  EXPECT_EQ(Item("b")->KeyEquivalent(), "s");
  EXPECT_EQ(Item("b")->KeyEquivalentModifierMask(), kModifierCommand);
  EXPECT_EQ(Item("c")->KeyEquivalent(), "s");  // another mask: kept
  // An empty shortcut claims nothing and leaves the present one alone.
  EXPECT_EQ(menus.ClaimKey("b", ""), BridgeError::None);
  EXPECT_EQ(Item("b")->KeyEquivalent(), "s");
  EXPECT_EQ(menus.ClaimKey("nobody", "Cmd-X"), BridgeError::NotFound);
  // A modifier without a key is different from an empty string: it is applied, and "b" ends up
  // with no key.
  EXPECT_EQ(menus.ClaimKey("b", "Cmd-"), BridgeError::None);
  EXPECT_EQ(Item("b")->KeyEquivalent(), "");
}

TEST_F(NativeMenusTest, StateDisplayAndIndex) {
  menus.AddMenu("View", "view", "", "");
  // Each id doubles as the title. "three" is added last and so has the zero-based index 2.
  for (const char* id : {"one", "two", "three"}) menus.AddMenuItem("view", id, id, "", "", "");
  EXPECT_EQ(menus.SetMenuItemState("three", false, true), BridgeError::None);
  bool enabled = true;
  bool checked = false;
  std::int32_t index = -1;
  EXPECT_EQ(menus.GetMenuItemState("three", enabled, checked, index), BridgeError::None);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(checked);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Item("three")->State(), kMenuItemStateOn);

  // The argument says whether the item is shown, the reverse of what IsHidden reports.
  EXPECT_EQ(menus.SetMenuItemDisplay("two", false), BridgeError::None);
  EXPECT_TRUE(Item("two")->IsHidden());
  EXPECT_EQ(menus.SetMenuItemDisplay("two", true), BridgeError::None);
  EXPECT_FALSE(Item("two")->IsHidden());

  // State, display and title calls report an unknown id as NotFound, whereas AddMenuItem passes
  // over an unknown parent with None.
  EXPECT_EQ(menus.SetMenuItemState("nobody", true, true), BridgeError::NotFound);
  EXPECT_EQ(menus.SetMenuItemDisplay("nobody", true), BridgeError::NotFound);
  EXPECT_EQ(menus.GetMenuItemState("nobody", enabled, checked, index), BridgeError::NotFound);
  std::string title;
  EXPECT_EQ(menus.GetMenuTitle("nobody", title), BridgeError::NotFound);
  EXPECT_EQ(menus.SetMenuItemDisplay("window", false), BridgeError::NotFound);  // registered, no item
}

struct ClaimCase {
  // Becomes the test name's suffix, so it must be unique in the table and use only letters, digits
  // and underscores.
  const char* name;
  const char* held;     // the other item's shortcut
  const char* claimed;  // the shortcut claimed
  bool taken;           // the other item loses its shortcut
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

// Joins the menu fixture with the parameter interface, so that TEST_P can use Item() and the fake
// bar.
class ClaimKeyTest : public NativeMenusTest, public ::testing::WithParamInterface<ClaimCase> {};

// The whole first character is compared: arrow and function-key characters
// share their first bytes and must not take each other's place.
TEST_P(ClaimKeyTest, TakesOnlyFromSameCharacterAndMask) {
  const ClaimCase& c = GetParam();
  menus.AddMenu("File", "file", "", "");
  menus.AddMenuItem("file", "Other", "other", c.held, "", "");
  menus.AddMenuItem("file", "Claimer", "claimer", "", "", "");
  // The key is read back after parsing, so the table can say "Up" or "F12" without spelling out
  // the character that stands for it.
  const std::string heldKey = Item("other")->KeyEquivalent();
  // If the held shortcut did not parse, "kept" and "lost" would both be an empty key and the
  // comparison below would prove nothing.
  ASSERT_FALSE(heldKey.empty());

  EXPECT_EQ(menus.ClaimKey("claimer", c.claimed), BridgeError::None);

  EXPECT_EQ(Item("other")->KeyEquivalent(), c.taken ? "" : heldKey);
  // Key and mask must go together. Every held shortcut in the table includes Cmd, so a mask of 0
  // can only mean that it was taken.
  EXPECT_EQ(Item("other")->KeyEquivalentModifierMask() == 0, c.taken);
  // The claim succeeds for the claimer whether or not another item had to give something up.
  EXPECT_FALSE(Item("claimer")->KeyEquivalent().empty());
}

// "Cmd-Sx" counts as "Cmd-S", since only the first character is used. The accented pair shows why
// a first byte is not enough: in UTF-8 the two letters are C3 A8 and C3 A9, alike in the first
// byte and different in the second.
INSTANTIATE_TEST_SUITE_P(Table, ClaimKeyTest,
                         ::testing::Values(ClaimCase{"SameLetter", "Cmd-S", "Cmd-S", true},
                                           ClaimCase{"SameLetterOtherMask", "Cmd-S", "Cmd-Shift-S", false},
                                           ClaimCase{"FirstLetterOnly", "Cmd-S", "Cmd-Sx", true},
                                           ClaimCase{"SameArrow", "Cmd-Up", "Cmd-Up", true},
                                           ClaimCase{"UpAgainstDown", "Cmd-Down", "Cmd-Up", false},
                                           ClaimCase{"LeftAgainstRight", "Cmd-Right", "Cmd-Left", false},
                                           ClaimCase{"SameFunctionKey", "Cmd-F12", "Cmd-F12", true},
                                           ClaimCase{"F7AgainstF12", "Cmd-F12", "Cmd-F7", false},
                                           ClaimCase{"PageUpAgainstPageDown", "Cmd-PageDown", "Cmd-PageUp", false},
                                           ClaimCase{"PageUpAgainstF7", "Cmd-F7", "Cmd-PageUp", false},
                                           ClaimCase{"AccentedLetters", "Cmd-\u00E8", "Cmd-\u00E9", false},
                                           ClaimCase{"SameAccentedLetter", "Cmd-\u00E9", "Cmd-\u00E9", true}),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostrel
