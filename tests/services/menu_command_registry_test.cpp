// The tables between the page's menu command ids and native menu tags.
#include "services/menu_command_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ostrel::BridgeError;
using ostrel::ContextMenuEntry;
using ostrel::ContextMenuRegistry;
using ostrel::MenuCommandEntry;
using ostrel::MenuCommandRegistry;

// An item that only has to exist: the registry never calls it.
class InertMenuItem : public ostrel::MenuItem {
 public:
  // The getters give fixed values and the setters drop their argument, so whatever a test reads
  // from a registry comes from the registry's own entry and not from the item.
  bool IsSeparator() const override { return false; }
  int Tag() const override { return 0; }
  void SetTag(int) override {}
  std::string Title() const override { return {}; }
  void SetTitle(const std::string&) override {}
  ostrel::MenuAction Action() const override { return ostrel::MenuAction::None; }
  void SetAction(ostrel::MenuAction) override {}
  std::string KeyEquivalent() const override { return {}; }
  void SetKeyEquivalent(const std::string&) override {}
  std::uint64_t KeyEquivalentModifierMask() const override { return 0; }
  void SetKeyEquivalentModifierMask(std::uint64_t) override {}
  bool IsHidden() const override { return false; }
  void SetHidden(bool) override {}
  bool IsEnabled() const override { return true; }
  void SetEnabled(bool) override {}
  int State() const override { return ostrel::kMenuItemStateOff; }
  void SetState(int) override {}
  std::string RepresentedObject() const override { return {}; }
  void SetRepresentedObject(const std::string&) override {}
  void SetImage(const std::string&) override {}
  ostrel::MenuPtr Submenu() const override { return nullptr; }
  void SetSubmenu(ostrel::MenuPtr) override {}
  ostrel::MenuPtr ParentMenu() const override { return nullptr; }
  ostrel::MenuItemPtr ParentItem() const override { return nullptr; }
};

// Every test starts from a fresh set of registries.
class MenuRegistryTest : public testing::Test {
 protected:
  ostrel::MenuRegistries registries;
};

// --- The application's set of registries ------------------------------------

TEST_F(MenuRegistryTest, AFreshMenuBarRegistryHoldsWindowAndCountsFrom5002) {
  // A registry obtained through the set already holds "window" at 4999, with no native item
  // attached. LastTag is the last tag handed out and not the next one, so 5001 means that the
  // first counted command gets 5002.
  MenuCommandRegistry& registry = registries.RegistryForWindow(0);
  EXPECT_EQ(registry.FindTag("window"), 4999);
  EXPECT_EQ(registry.CommandForTag(4999), "window");
  EXPECT_EQ(registry.MenuItemForTag(4999), nullptr);
  EXPECT_EQ(registry.FindTag("help"), -1);
  EXPECT_EQ(registry.LastTag(), 5001);
  EXPECT_EQ(registry.TagForCommand("file.open"), 5002);
  EXPECT_EQ(registry.TagForCommand("file.save"), 5003);
}

TEST_F(MenuRegistryTest, AWindowKeyAlwaysGivesTheSameRegistry) {
  registries.RegistryForWindow(0).TagForCommand("file.open");
  // Compares addresses: a second lookup has to give the same object and not an equal copy, or tags
  // handed out through one reference would be unknown through the other.
  EXPECT_EQ(&registries.RegistryForWindow(0), &registries.RegistryForWindow(0));
  EXPECT_EQ(registries.RegistryForWindow(0).FindTag("file.open"), 5002);

  // Another key gets tables of its own. "file.open" is unknown there, while "window" is present
  // again at the same 4999.
  MenuCommandRegistry& other = registries.RegistryForWindow(1);
  EXPECT_NE(&other, &registries.RegistryForWindow(0));
  EXPECT_EQ(other.FindTag("file.open"), -1);
  EXPECT_EQ(other.FindTag("window"), 4999);
}

// The same tag numbers come back in each context menu, so a tag names a command only together with
// its menu. Disabling "cut" in "second" must leave tag 26511 enabled in "first".
TEST_F(MenuRegistryTest, EachContextMenuCountsFrom26511OnItsOwn) {
  for (const std::string menu : {"first", "second"}) {
    ContextMenuRegistry& registry = registries.ContextRegistryForMenu(menu);
    EXPECT_EQ(registry.TagForCommand("cut"), 26511) << menu;
    EXPECT_EQ(registry.TagForCommand("paste"), 26512) << menu;
    EXPECT_EQ(registry.FindTag("window"), -1) << menu;
  }
  registries.ContextRegistryForMenu("second").SetState("cut", false, true);
  EXPECT_TRUE(registries.ContextRegistryForMenu("first").IsEnabled(26511));
}

// The second lookup shows that the first miss left nothing behind; only ContextRegistryForMenu
// creates. Menu ids are case-sensitive, so "Menu" is still not found once "menu" exists.
TEST_F(MenuRegistryTest, FindContextRegistryNeverMakesOne) {
  EXPECT_EQ(registries.FindContextRegistry("menu"), nullptr);
  EXPECT_EQ(registries.FindContextRegistry("menu"), nullptr);
  ContextMenuRegistry& made = registries.ContextRegistryForMenu("menu");
  EXPECT_EQ(registries.FindContextRegistry("menu"), &made);
  EXPECT_EQ(&registries.ContextRegistryForMenu("menu"), &made);
  EXPECT_EQ(registries.FindContextRegistry("Menu"), nullptr);
}

TEST_F(MenuRegistryTest, TheCurrentContextMenuIdStartsEmptyAndKeepsWhatIsSet) {
  EXPECT_EQ(registries.CurrentContextMenuId(), "");
  // The call gives a reference to the stored string, so assigning to its result is how the current
  // id is set.
  registries.CurrentContextMenuId() = "editor";
  EXPECT_EQ(registries.CurrentContextMenuId(), "editor");
}

// Changes a tag, a built-in command, a context registry and the current id in one set, then looks
// for traces in a second. "file.save" getting 5002 there shows that the tag counter belongs to the
// registry and is not shared by the process.
TEST_F(MenuRegistryTest, AnotherSetStartsFromFreshTables) {
  registries.RegistryForWindow(0).TagForCommand("file.open");
  registries.RegistryForWindow(0).RemoveCommand("window");
  registries.ContextRegistryForMenu("menu").TagForCommand("cut");
  registries.CurrentContextMenuId() = "menu";

  ostrel::MenuRegistries other;

  EXPECT_EQ(other.RegistryForWindow(0).FindTag("file.open"), -1);
  EXPECT_EQ(other.RegistryForWindow(0).FindTag("window"), 4999);
  EXPECT_EQ(other.RegistryForWindow(0).TagForCommand("file.save"), 5002);
  EXPECT_EQ(other.FindContextRegistry("menu"), nullptr);
  EXPECT_EQ(other.CurrentContextMenuId(), "");
}

// --- Tags and lookups --------------------------------------------------------

TEST(MenuCommandRegistryTest, ARegisteredIdKeepsItsTagAndAllocatesNothing) {
  // A registry built directly starts without "window", unlike one obtained through MenuRegistries,
  // which is why a single command gives exactly one entry.
  MenuCommandRegistry registry;
  const int tag = registry.TagForCommand("file.open");
  EXPECT_EQ(registry.TagForCommand("file.open"), tag);
  EXPECT_EQ(registry.LastTag(), tag);
  EXPECT_EQ(registry.Entries().size(), 1u);
}

// Removing a command does not turn the counter back: 5002 is dropped and the next allocation is
// 5003. A native item that still carries 5002 then names no command, instead of whichever one was
// registered next.
TEST(MenuCommandRegistryTest, AnIdRemovedAndAddedAgainGetsANewHigherTag) {
  MenuCommandRegistry registry;
  EXPECT_EQ(registry.TagForCommand("file.open"), 5002);
  EXPECT_EQ(registry.RemoveCommand("file.open"), BridgeError::None);
  EXPECT_EQ(registry.FindTag("file.open"), -1);
  EXPECT_EQ(registry.EntryForTag(5002), nullptr);
  EXPECT_EQ(registry.TagForCommand("file.open"), 5003);
  EXPECT_EQ(registry.CommandForTag(5002), "");
}

// Queries on an unknown tag answer with defaults and do not fail. IsEnabled says true here, so
// code that must know whether a tag is registered has to look at EntryForTag.
TEST(MenuCommandRegistryTest, AnUnknownTagIsEnabledUncheckedAndNamesNothing) {
  MenuCommandRegistry registry;
  EXPECT_TRUE(registry.IsEnabled(5002));
  EXPECT_FALSE(registry.IsChecked(5002));
  EXPECT_EQ(registry.CommandForTag(5002), "");
  EXPECT_EQ(registry.EntryForTag(5002), nullptr);
  EXPECT_EQ(registry.MenuItemForTag(5002), nullptr);
  EXPECT_EQ(registry.FindTag("file.open"), -1);
}

TEST(MenuCommandRegistryTest, ANewEntryIsEnabledUncheckedVisibleWithoutItem) {
  MenuCommandRegistry registry;
  registry.RegisterCommand("help", 4998);
  const int tag = registry.TagForCommand("file.open");
  // Covers both ways in, a tag chosen by the caller and a counted one; they have to give the same
  // starting state.
  for (const int registered : {4998, tag}) {
    const auto entry = registry.EntryForTag(registered);
    ASSERT_NE(entry, nullptr) << registered;
    EXPECT_TRUE(entry->enabled) << registered;
    EXPECT_FALSE(entry->checked) << registered;
    EXPECT_TRUE(entry->visible) << registered;
    EXPECT_EQ(entry->menuItem, nullptr) << registered;
    EXPECT_EQ(entry->commandId, registry.CommandForTag(registered)) << registered;
  }
  EXPECT_EQ(registry.CommandForTag(4998), "help");
  EXPECT_EQ(registry.CommandForTag(tag), "file.open");
}

// The counter follows only its own allocations. After "far" is registered at 9000, LastTag is
// still 5001 and the next counted tag is 5002, not 9001.
TEST(MenuCommandRegistryTest, RegisterCommandLeavesTheLastTagAlone) {
  MenuCommandRegistry registry;
  registry.RegisterCommand("help", 4998);
  registry.RegisterCommand("far", 9000);
  EXPECT_EQ(registry.LastTag(), 5001);
  EXPECT_EQ(registry.FindTag("far"), 9000);
  EXPECT_EQ(registry.TagForCommand("file.open"), 5002);
}

TEST(MenuCommandRegistryTest, RegisterCommandOfAnIdUnderAnotherTagKeepsTheOldTag) {
  MenuCommandRegistry registry;
  const int tag = registry.TagForCommand("file.open");
  // The state is moved off its defaults first, so the checks below can tell the kept entry from a
  // fresh one, which would be enabled and unchecked.
  registry.SetState("file.open", false, true);
  registry.RegisterCommand("file.open", 6000);
  EXPECT_EQ(registry.FindTag("file.open"), tag);
  EXPECT_EQ(registry.EntryForTag(6000), nullptr);
  EXPECT_FALSE(registry.IsEnabled(tag));
  EXPECT_TRUE(registry.IsChecked(tag));
}

// A tag taken by a second id: the tag's entry now carries the second id,
// while the first id still maps to the tag. The walks by entry and the
// lookups by id then part ways.
TEST(MenuCommandRegistryTest, ATagTakenByAnotherIdServesTheNewIdOnly) {
  MenuCommandRegistry registry;
  const int tag = registry.TagForCommand("old");
  registry.RegisterCommand("new", tag);
  EXPECT_EQ(registry.CommandForTag(tag), "new");
  EXPECT_EQ(registry.FindTag("old"), tag);
  EXPECT_EQ(registry.FindTag("new"), tag);
  // The id "old" still leads to the tag, but the entry there carries "new", so the call is
  // refused. A tag from FindTag therefore does not prove that the state can be set through that
  // id.
  EXPECT_EQ(registry.SetState("old", false, false), BridgeError::NotFound);
  EXPECT_EQ(registry.SetState("new", false, false), BridgeError::None);
  EXPECT_FALSE(registry.IsEnabled(tag));

  // Removing the old id takes the tag's entry; the new id is then left
  // with a tag that has no entry, and stays.
  EXPECT_EQ(registry.RemoveCommand("old"), BridgeError::None);
  EXPECT_EQ(registry.EntryForTag(tag), nullptr);
  EXPECT_EQ(registry.RemoveCommand("new"), BridgeError::NotFound);
  EXPECT_EQ(registry.FindTag("new"), tag);
}

TEST(MenuCommandRegistryTest, EntriesGoByTagAndIdsByteByByte) {
  MenuCommandRegistry registry;
  // Registered in mixed order, so neither of the orders checked below can be the order of
  // insertion.
  registry.RegisterCommand("z", 4998);
  registry.TagForCommand("a");
  registry.RegisterCommand("B", 4000);
  registry.RegisterCommand("\u00e9", 7000);

  std::vector<int> tags;
  for (const auto& [tag, entry] : registry.Entries()) tags.push_back(tag);
  EXPECT_EQ(tags, (std::vector<int>{4000, 4998, 5002, 7000}));

  std::vector<std::string> ids;
  for (const auto& [id, tag] : registry.TagsByCommand()) ids.push_back(id);
  // Bytes are compared as unsigned values: "B" is 0x42, "a" 0x61, "z" 0x7A, and the accented
  // letter starts with 0xC3 in UTF-8. Upper case therefore comes before lower case, and non-ASCII
  // ids come after ASCII ones.
  EXPECT_EQ(ids, (std::vector<std::string>{"B", "a", "z", "\u00e9"}));
}

// The misses differ from the registered id by letter case, by a trailing space and by a missing
// last letter, so ids are neither folded, trimmed nor matched by prefix.
TEST(MenuCommandRegistryTest, IdsMatchExactly) {
  MenuCommandRegistry registry;
  registry.TagForCommand("file.open");
  EXPECT_EQ(registry.FindTag("File.open"), -1);
  EXPECT_EQ(registry.FindTag("file.open "), -1);
  EXPECT_EQ(registry.SetState("FILE.OPEN", false, false), BridgeError::NotFound);
  EXPECT_EQ(registry.RemoveCommand("file.ope"), BridgeError::NotFound);
}

// --- Operations by command id ----------------------------------------------

struct CommandOperation {
  std::string name;
  // The id is an argument so that the same operation can be tried on "missing" and on "target".
  std::function<BridgeError(MenuCommandRegistry&, const std::string&)> run;
  // Whether the operation did its work on the registered id.
  std::function<bool(const MenuCommandRegistry&, int tag)> done;
};

void PrintTo(const CommandOperation& c, std::ostream* out) { *out << c.name; }

class RegistryCommandOperationTest : public testing::TestWithParam<CommandOperation> {};

// Both tables must still have one element afterwards, so a failed operation may not register the
// id it was given. The entry of "other", at 5002, has to keep its starting state as well.
TEST_P(RegistryCommandOperationTest, UnknownIdIsNotFoundNorChanges) {
  MenuCommandRegistry registry;
  registry.TagForCommand("other");
  EXPECT_EQ(GetParam().run(registry, "missing"), BridgeError::NotFound);
  EXPECT_EQ(registry.FindTag("missing"), -1);
  EXPECT_EQ(registry.Entries().size(), 1u);
  EXPECT_EQ(registry.TagsByCommand().size(), 1u);
  EXPECT_TRUE(registry.EntryForTag(5002)->enabled);
  EXPECT_FALSE(registry.EntryForTag(5002)->checked);
  EXPECT_TRUE(registry.EntryForTag(5002)->visible);
}

TEST_P(RegistryCommandOperationTest, ARegisteredIdIsChanged) {
  MenuCommandRegistry registry;
  registry.TagForCommand("before");
  // The tag is noted before the operation runs, because after a removal the id no longer leads to
  // it and the done check still needs it.
  const int tag = registry.TagForCommand("target");
  registry.TagForCommand("after");
  EXPECT_EQ(GetParam().run(registry, "target"), BridgeError::None);
  EXPECT_TRUE(GetParam().done(registry, tag));
  // The neighbours are untouched.
  for (const char* id : {"before", "after"}) {
    const auto entry = registry.EntryForTag(registry.FindTag(id));
    // A neighbour that had lost its id would give tag -1 and so a null entry; this stops the test
    // before the pointer is used.
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_TRUE(entry->enabled && !entry->checked && entry->visible) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RegistryCommandOperationTest,
    testing::Values(
        CommandOperation{"SetStateDisablesAndChecks",
                         [](MenuCommandRegistry& r, const std::string& id) { return r.SetState(id, false, true); },
                         [](const MenuCommandRegistry& r, int tag) {
                           // Visibility is checked as well, since SetState may change only the
                           // enabled and checked flags.
                           return !r.IsEnabled(tag) && r.IsChecked(tag) && r.EntryForTag(tag)->visible;
                         }},
        CommandOperation{"SetStateKeepsEnabledUnchecked",
                         [](MenuCommandRegistry& r, const std::string& id) {
                           // A fresh entry is already enabled and unchecked, so a SetState that
                           // did nothing would pass. Setting the opposite first gives the second
                           // call something to undo.
                           r.SetState(id, false, true);
                           return r.SetState(id, true, false);
                         },
                         [](const MenuCommandRegistry& r, int tag) { return r.IsEnabled(tag) && !r.IsChecked(tag); }},
        CommandOperation{"SetVisibleHides",
                         [](MenuCommandRegistry& r, const std::string& id) { return r.SetVisible(id, false); },
                         [](const MenuCommandRegistry& r, int tag) {
                           const auto entry = r.EntryForTag(tag);
                           // The counterpart of the SetState check: hiding a command leaves its
                           // enabled and checked flags alone.
                           return !entry->visible && entry->enabled && !entry->checked;
                         }},
        CommandOperation{"SetVisibleShowsAgain",
                         [](MenuCommandRegistry& r, const std::string& id) {
                           // Hidden first for the same reason, as a new entry starts out visible.
                           r.SetVisible(id, false);
                           return r.SetVisible(id, true);
                         },
                         [](const MenuCommandRegistry& r, int tag) { return r.EntryForTag(tag)->visible; }},
        CommandOperation{"RemoveCommandForgetsIdAndTag",
                         [](MenuCommandRegistry& r, const std::string& id) { return r.RemoveCommand(id); },
                         [](const MenuCommandRegistry& r, int tag) {
                           // The id is written out because the check receives only the tag. The 2
                           // is what remains of the three commands registered by the test,
                           // "before" and "after".
                           return r.FindTag("target") == -1 && r.EntryForTag(tag) == nullptr &&
                                  r.Entries().size() == 2 && r.TagsByCommand().size() == 2;
                         }}),
    [](const testing::TestParamInfo<CommandOperation>& info) { return info.param.name; });

// --- Native items ------------------------------------------------------------

TEST(MenuCommandRegistryTest, TheRegistryKeepsAnItemAliveWhileItsCommandIsRegistered) {
  MenuCommandRegistry registry;
  const int tag = registry.TagForCommand("file.open");
  auto item = std::make_shared<InertMenuItem>();
  const std::weak_ptr<InertMenuItem> watch = item;
  registry.SetMenuItem(tag, item);
  // Drops the test's own reference, which leaves the registry as the only owner. The weak pointer
  // can then tell whether the registry keeps the item.
  item.reset();

  ASSERT_FALSE(watch.expired());
  // The pointer from lock is a temporary that ends with this statement, so it does not keep the
  // item alive for the check after the removal.
  EXPECT_EQ(registry.MenuItemForTag(tag), watch.lock());

  EXPECT_EQ(registry.RemoveCommand("file.open"), BridgeError::None);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(registry.MenuItemForTag(tag), nullptr);
}

// SetMenuItem gives no result, so a caller gets no sign that the item was dropped. The command has
// to be registered before its item is attached.
TEST(MenuCommandRegistryTest, SetMenuItemOnATagWithoutEntryIsIgnored) {
  MenuCommandRegistry registry;
  registry.SetMenuItem(5002, std::make_shared<InertMenuItem>());
  EXPECT_EQ(registry.EntryForTag(5002), nullptr);
  EXPECT_EQ(registry.MenuItemForTag(5002), nullptr);
  EXPECT_TRUE(registry.Entries().empty());
}

// --- Copies --------------------------------------------------------------------

TEST(MenuCommandRegistryTest, ACopySharesTheEntriesAndDroppingItReleasesNone) {
  MenuCommandRegistry registry;
  const int tag = registry.TagForCommand("file.open");
  // Held weakly so that the test does not itself keep the entry alive after the copy is gone.
  std::weak_ptr<MenuCommandEntry> watch = registry.EntryForTag(tag);
  {
    // Copying duplicates the tables and the counter, but both tables point to the same entries.
    // The state set through the copy therefore shows in the original, while the removal and the
    // new "file.save" stay in the copy.
    MenuCommandRegistry copy = registry;
    EXPECT_EQ(copy.EntryForTag(tag), registry.EntryForTag(tag));
    EXPECT_EQ(copy.SetState("file.open", false, true), BridgeError::None);
    EXPECT_EQ(copy.RemoveCommand("file.open"), BridgeError::None);
    EXPECT_EQ(copy.TagForCommand("file.save"), tag + 1);
  }
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(registry.EntryForTag(tag), watch.lock());
  EXPECT_FALSE(registry.IsEnabled(tag));
  EXPECT_TRUE(registry.IsChecked(tag));
  EXPECT_EQ(registry.FindTag("file.save"), -1);
  // The copy counted on to tag + 1; the original's counter has not moved.
  EXPECT_EQ(registry.LastTag(), tag);
}

// --- Context entries -------------------------------------------------------

TEST(ContextMenuRegistryTest, EveryEntryIsAContextEntryStartingEmpty) {
  ContextMenuRegistry registry;
  registry.RegisterCommand("fixed", 100);
  // Tag 100 comes from RegisterCommand and 26511 from the counter. Both have to lead to a context
  // entry, since the tree helpers work on entries of that type.
  for (const int tag : {100, registry.TagForCommand("cut")}) {
    const auto entry = registry.ContextEntryForTag(tag);
    ASSERT_NE(entry, nullptr) << tag;
    EXPECT_TRUE(entry->children.empty()) << tag;
    EXPECT_EQ(entry->title, "") << tag;
    EXPECT_EQ(entry->parent, nullptr) << tag;
    EXPECT_EQ(entry->menuItem, nullptr) << tag;
  }
  EXPECT_EQ(registry.ContextEntryForTag(26512), nullptr);
}

TEST(ContextMenuRegistryTest, AMenuBarRegistryMakesNoContextEntries) {
  MenuCommandRegistry registry;
  const int tag = registry.TagForCommand("file.open");
  // EntryForTag hands out the base type, so the cast is what reveals the kind of entry that was
  // made.
  EXPECT_EQ(std::dynamic_pointer_cast<ContextMenuEntry>(registry.EntryForTag(tag)), nullptr);
}

// The result tells whether the child was added. Adding 3, 1, 3, 2, 1 keeps the first position of
// each tag and gives 3, 1, 2.
TEST(ContextMenuRegistryTest, ChildrenKeepTheirOrderWithoutDuplicates) {
  ContextMenuEntry entry("root", true, false, true);
  EXPECT_TRUE(entry.AddChild(3));
  EXPECT_TRUE(entry.AddChild(1));
  EXPECT_FALSE(entry.AddChild(3));
  EXPECT_TRUE(entry.AddChild(2));
  EXPECT_FALSE(entry.AddChild(1));
  EXPECT_EQ(entry.children, (std::vector<std::int32_t>{3, 1, 2}));
}

TEST(ContextMenuRegistryTest, RemoveChildTakesOutTheFirstOccurrenceOnly) {
  ContextMenuEntry entry("root", true, false, true);
  // The list is filled directly because AddChild would refuse the second 1. Removing 1 once then
  // leaves 2, 1.
  entry.children = {1, 2, 1};
  EXPECT_TRUE(entry.RemoveChild(1));
  EXPECT_EQ(entry.children, (std::vector<std::int32_t>{2, 1}));
  EXPECT_FALSE(entry.RemoveChild(5));
  EXPECT_EQ(entry.children, (std::vector<std::int32_t>{2, 1}));
}

// Tag 9999 has no entry, so the helpers are tried with an unknown parent and with an unknown
// child. A refused SetParent must leave the item's parent null.
TEST(ContextMenuRegistryTest, TreeHelpersNeedBothEntries) {
  ContextMenuRegistry registry;
  const int root = registry.TagForCommand("root");
  const int item = registry.TagForCommand("item");
  EXPECT_FALSE(registry.AddChild(9999, item));
  EXPECT_FALSE(registry.SetParent(item, 9999));
  EXPECT_FALSE(registry.SetParent(9999, root));
  EXPECT_EQ(registry.ContextEntryForTag(item)->parent, nullptr);

  EXPECT_TRUE(registry.SetParent(item, root));
  EXPECT_TRUE(registry.AddChild(root, item));
  // Answers true although the child is already listed, unlike AddChild on the entry itself. Here
  // the result says that both entries exist, not that the list grew, and the list below still
  // holds the item once.
  EXPECT_TRUE(registry.AddChild(root, item));
  EXPECT_EQ(registry.ContextEntryForTag(item)->parent, registry.ContextEntryForTag(root).get());
  EXPECT_EQ(registry.ContextEntryForTag(root)->children, (std::vector<std::int32_t>{item}));
}

// A menu "m" whose root lists the items in the order given.
struct ContextMenuFixture {
  // The root has taken the first context tag, 26511, so new ids follow in order: "cut" and "copy"
  // get 26512 and 26513.
  explicit ContextMenuFixture(const std::vector<std::string>& items) : root(registry.TagForCommand("m")) {
    for (const std::string& id : items) Add(id, root);
  }
  // Registers the id if it is new, then sets the link in both directions. For an id that already
  // has a tag, TagForCommand gives that tag back, so a second Add records a new parent and leaves
  // the earlier parent's list as it was.
  int Add(const std::string& id, int parentTag) {
    const int tag = registry.TagForCommand(id);
    registry.SetParent(tag, parentTag);
    registry.AddChild(parentTag, tag);
    return tag;
  }
  // Turns child tags into ids so that expected lists do not depend on tag numbers. A child whose
  // entry is gone would show up as an empty string. The tag passed in must have an entry.
  std::vector<std::string> ChildIds(int tag) const {
    std::vector<std::string> ids;
    for (const int child : registry.ContextEntryForTag(tag)->children) ids.push_back(registry.CommandForTag(child));
    return ids;
  }
  // The id must be registered. The result is a plain pointer to an entry owned by the registry, so
  // it is good only while that entry stays registered.
  ContextMenuEntry* ParentOf(const std::string& id) const {
    return registry.ContextEntryForTag(registry.FindTag(id))->parent;
  }

  // Has to stay declared before root: members are built in declaration order, and the initializer
  // of root already registers "m" here.
  ContextMenuRegistry registry;
  int root;
};

struct ChildRemovalCase {
  std::string name;
  std::string removed;
  std::vector<std::string> remaining;
};

void PrintTo(const ChildRemovalCase& c, std::ostream* out) { *out << c.name; }

class ContextRegistryChildRemovalTest : public testing::TestWithParam<ChildRemovalCase> {};

TEST_P(ContextRegistryChildRemovalTest, TheOtherChildrenKeepTheirOrder) {
  ContextMenuFixture menu({"cut", "copy", "---1", "paste"});
  EXPECT_EQ(menu.registry.RemoveCommand(GetParam().removed), BridgeError::None);
  EXPECT_EQ(menu.ChildIds(menu.root), GetParam().remaining);
  const ContextMenuEntry* root = menu.registry.ContextEntryForTag(menu.root).get();
  // The children that stay must also keep their link upwards, so both directions are checked after
  // the removal.
  for (const std::string& id : GetParam().remaining) EXPECT_EQ(menu.ParentOf(id), root) << id;
}

// Covers the first, an inner and the last position. Removing "copy" must give "cut", "---1",
// "paste"; filling the gap with the last child would break that order. A separator is removed by
// its id like any other child.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContextRegistryChildRemovalTest,
    testing::Values(ChildRemovalCase{"First", "cut", {"copy", "---1", "paste"}},
                    ChildRemovalCase{"Middle", "copy", {"cut", "---1", "paste"}},
                    ChildRemovalCase{"Separator", "---1", {"cut", "copy", "paste"}},
                    ChildRemovalCase{"Last", "paste", {"cut", "copy", "---1"}}),
    [](const testing::TestParamInfo<ChildRemovalCase>& info) { return info.param.name; });

// Removal does not reach down the tree: "cut" and "copy" keep their tags and entries. Their parent
// links have to be cleared, because a link is a plain pointer and would otherwise point to the
// released entry of "edit". "zoom", under "view", shows that other links are left alone.
TEST(ContextMenuRegistryTest, RemovingAParentLeavesItsChildrenRegisteredWithoutParent) {
  ContextMenuFixture menu({"edit", "view"});
  const int edit = menu.registry.FindTag("edit");
  const int cut = menu.Add("cut", edit);
  const int copy = menu.Add("copy", edit);
  const int zoom = menu.Add("zoom", menu.registry.FindTag("view"));

  EXPECT_EQ(menu.registry.RemoveCommand("edit"), BridgeError::None);

  EXPECT_EQ(menu.ChildIds(menu.root), (std::vector<std::string>{"view"}));
  for (const int child : {cut, copy}) {
    const auto entry = menu.registry.ContextEntryForTag(child);
    ASSERT_NE(entry, nullptr) << child;
    EXPECT_EQ(entry->parent, nullptr) << child;
  }
  // Entries of other parents keep theirs.
  const ContextMenuEntry* view = menu.registry.ContextEntryForTag(menu.registry.FindTag("view")).get();
  EXPECT_EQ(menu.ParentOf("view"), menu.registry.ContextEntryForTag(menu.root).get());
  EXPECT_EQ(menu.registry.ContextEntryForTag(zoom)->parent, view);

  // A former child removed later no longer touches anyone's children.
  EXPECT_EQ(menu.registry.RemoveCommand("cut"), BridgeError::None);
  EXPECT_EQ(menu.ChildIds(menu.root), (std::vector<std::string>{"view"}));
}

TEST(ContextMenuRegistryTest, OnlyTheRecordedParentLosesTheChild) {
  ContextMenuFixture menu({"a", "b"});
  const int a = menu.registry.FindTag("a");
  const int b = menu.registry.FindTag("b");
  menu.Add("item", a);
  menu.Add("item", b);  // moved: b is the recorded parent, a still lists it
  EXPECT_EQ(menu.registry.RemoveCommand("item"), BridgeError::None);
  // The tags are 26512 for "a", 26513 for "b" and 26514 for "item". Removal follows the recorded
  // parent, so 26514 leaves the list of "b" and stays in the list of "a" without an entry. A walk
  // over children must be ready for a tag that finds nothing.
  EXPECT_EQ(menu.ChildIds(b), (std::vector<std::string>{}));
  EXPECT_EQ(menu.registry.ContextEntryForTag(a)->children.size(), 1u);
}

TEST(ContextMenuRegistryTest, AnEntryThatIsItsOwnParentCanBeRemoved) {
  // Listing "m" among its own items makes Add look up the existing root tag, so the root becomes
  // its own parent and its own child. Removing it then has to edit the child list of the very
  // entry that is going away.
  ContextMenuFixture menu({"m", "cut"});
  EXPECT_EQ(menu.ChildIds(menu.root), (std::vector<std::string>{"m", "cut"}));
  EXPECT_EQ(menu.registry.RemoveCommand("m"), BridgeError::None);
  EXPECT_EQ(menu.registry.FindTag("m"), -1);
  EXPECT_EQ(menu.ParentOf("cut"), nullptr);
}

// Registering "other" at the root's tag puts a new entry in place of the old one. "cut" pointed to
// the old entry, so its parent must become null. The new entry starts without children, and "cut"
// does not pass over to it.
TEST(ContextMenuRegistryTest, AnEntryDisplacedFromItsTagLeavesNoChildPointingAtIt) {
  ContextMenuFixture menu({"cut"});
  menu.registry.RegisterCommand("other", menu.root);
  EXPECT_EQ(menu.registry.CommandForTag(menu.root), "other");
  EXPECT_EQ(menu.ParentOf("cut"), nullptr);
  EXPECT_TRUE(menu.registry.ContextEntryForTag(menu.root)->children.empty());
}

}  // namespace
