/*
 * Carries out the page's menu commands on the native menu bar. A command id leads to a tag in the
 * menu bar registry, and the tag to the native item stored there; the item carries the same tag,
 * so a menu can be searched for it. Adding allocates the tag, stores the item and then inserts it,
 * while removing takes the item out of its menu before the registry forgets it. Titles, keys and
 * visibility go straight to the item, enabled and checked only to the registry.
 */
#include "native_menus.h"

#include "menu_command_registry.h"
#include "shortcut_parser.h"

namespace ostrel {
namespace {

constexpr char kSeparatorTitle[] = "---";

void Insert(const MenuPtr& menu, const MenuItemPtr& item, int index) {
  // Index -1 means append. An index equal to the item count also appends, as when an item is
  // placed after the last of three and the index is 3.
  if (index < 0 || index >= menu->NumberOfItems()) {
    menu->AddItem(item);
  } else {
    menu->InsertItem(item, index);
  }
}

}  // namespace

// Null covers both an unknown id and a registered id that has no native item.
MenuItemPtr NativeMenus::ItemOf(const std::string& commandId) {
  const int tag = MenuBar().FindTag(commandId);
  return tag == -1 ? nullptr : MenuBar().MenuItemForTag(tag);
}

// Turns a position into an index, or -1 for the end of the menu. An unknown position, a missing
// relative id and a relative item that cannot be found all give -1. With the relative item at
// index 2, "before" gives 2 and "after" gives 3.
int NativeMenus::ResolveInsertIndex(const std::string& position, const std::string& relativeId) {
  if (position.empty()) return -1;
  if ((position == "before" || position == "after") && !relativeId.empty()) {
    const int tag = MenuBar().FindTag(relativeId);
    if (tag == -1) return -1;
    MenuItemPtr relative = MenuBar().MenuItemForTag(tag);
    // The index is counted in the menu that holds the relative item; the main menu is searched
    // only when that item is missing or lies in no menu. The caller applies the number to its own
    // menu, where Insert appends if it is too large.
    MenuPtr reference = relative ? relative->ParentMenu() : nullptr;
    if (!reference) reference = factory_.MainMenu();
    const int index = reference ? reference->IndexOfItemWithTag(tag) : -1;
    if (index == -1) return -1;
    return position == "after" ? index + 1 : index;
  }
  return position == "first" ? 0 : -1;
}

BridgeError NativeMenus::AddMenu(const std::string& title, const std::string& commandId, const std::string& position,
                                 const std::string& relativeId) {
  // Adding a registered id again succeeds without changing anything.
  if (MenuBar().FindTag(commandId) != -1) return BridgeError::None;
  const int tag = MenuBar().TagForCommand(commandId);
  MenuPtr mainMenu = factory_.MainMenu();
  if (mainMenu->IndexOfItemWithTag(tag) != -1) return BridgeError::Unknown;
  // A top-level item only opens its submenu, so it gets no action and no key.
  MenuItemPtr item = factory_.CreateItem(title, MenuAction::None, "");
  item->SetTag(tag);
  MenuBar().SetMenuItem(tag, item);
  item->SetSubmenu(factory_.CreateMenu(title));
  Insert(mainMenu, item, ResolveInsertIndex(position, relativeId));
  return BridgeError::None;
}

BridgeError NativeMenus::AddMenuItem(const std::string& parentId, const std::string& title,
                                     const std::string& commandId, const std::string& shortcut,
                                     const std::string& position, const std::string& relativeId) {
  const int parentTag = MenuBar().FindTag(parentId);
  // An unknown parent ends the call before the new id is registered, and it is not reported as an
  // error.
  if (parentTag == -1) return BridgeError::None;
  if (MenuBar().FindTag(commandId) != -1) return PlaceAgain(parentTag, title, commandId, shortcut, position, relativeId);
  const int tag = MenuBar().TagForCommand(commandId);
  MenuItemPtr parent = MenuBar().MenuItemForTag(parentTag);
  if (!parent) return BridgeError::None;
  if (!parent->Submenu()) parent->SetSubmenu(factory_.CreateMenu(title));
  MenuPtr submenu = parent->Submenu();

  std::string key = shortcut;
  // ParseShortcut returns the modifiers and leaves the key part in its argument. It therefore
  // works on a copy and must run before the key is converted.
  const std::uint64_t mask = ParseShortcut(key);
  MenuItemPtr item;
  if (title == kSeparatorTitle) {
    // A separator gets no action or key, but it is tagged and stored like other items, so it can
    // be removed or used as a relative item later.
    item = factory_.CreateSeparator();
  } else {
    if (submenu->IndexOfItemWithTag(tag) != -1) return BridgeError::None;
    item = factory_.CreateItem(title, MenuAction::HandleMenuAction, KeyEquivalentFromShortcutKey(key));
    item->SetKeyEquivalentModifierMask(mask);
  }
  item->SetTag(tag);
  MenuBar().SetMenuItem(tag, item);
  Insert(submenu, item, ResolveInsertIndex(position, relativeId));
  return BridgeError::None;
}

// An item whose menu was removed stays registered in no menu. Adding it again
// puts that same item, with its tag and state, under the new parent, with the
// title and shortcut of this call. An item that is in a menu stays where it is.
BridgeError NativeMenus::PlaceAgain(int parentTag, const std::string& title, const std::string& commandId,
                                    const std::string& shortcut, const std::string& position,
                                    const std::string& relativeId) {
  MenuItemPtr item = ItemOf(commandId);
  MenuItemPtr parent = MenuBar().MenuItemForTag(parentTag);
  // Only an item that exists and is in no menu is placed; the other cases end quietly with no
  // change.
  if (!item || item->ParentMenu() || !parent) return BridgeError::None;
  // Never into its own submenu, however deep.
  for (MenuItemPtr above = parent; above; above = above->ParentItem()) {
    if (above == item) return BridgeError::None;
  }
  if (!parent->Submenu()) parent->SetSubmenu(factory_.CreateMenu(title));
  // A separator keeps its nature whatever title is passed, and an ordinary item is not renamed to
  // the separator title. Both are still moved.
  if (!item->IsSeparator() && title != kSeparatorTitle) {
    std::string key = shortcut;
    const std::uint64_t mask = ParseShortcut(key);
    item->SetTitle(title);
    item->SetKeyEquivalent(KeyEquivalentFromShortcutKey(key));
    item->SetKeyEquivalentModifierMask(mask);
  }
  Insert(parent->Submenu(), item, ResolveInsertIndex(position, relativeId));
  return BridgeError::None;
}

BridgeError NativeMenus::RemoveMenuItem(const std::string& commandId) {
  MenuItemPtr item = ItemOf(commandId);
  if (!item) return BridgeError::NotFound;
  MenuPtr menu = item->ParentMenu();
  // An item that is in no menu counts as not found and stays registered, which is what lets
  // PlaceAgain use it later.
  if (!menu) return BridgeError::NotFound;
  menu->RemoveItem(item);
  // Only this id is forgotten. Commands in the removed item's submenu keep their registration,
  // while this id gets a fresh tag if it is added again.
  MenuBar().RemoveCommand(commandId);
  return BridgeError::None;
}

BridgeError NativeMenus::ClaimKey(const std::string& commandId, const std::string& shortcut) {
  // An empty shortcut leaves the item's present key alone; it does not clear it.
  if (shortcut.empty()) return BridgeError::None;
  MenuItemPtr item = ItemOf(commandId);
  if (!item) return BridgeError::NotFound;
  std::string remaining = shortcut;
  const std::uint64_t mask = ParseShortcut(remaining);
  const std::string key = KeyEquivalentFromShortcutKey(remaining);
  // A shortcut of modifiers alone has no key to compare; nothing loses it.
  if (!key.empty()) {
    for (const auto& [tag, entry] : MenuBar().Entries()) {
      const MenuItemPtr& other = entry->menuItem;
      if (!other) continue;
      const std::string otherKey = other->KeyEquivalent();
      // Items without a key are skipped before their first character is read. Key and modifiers
      // must both match, so the same letter with other modifiers keeps its shortcut.
      if (!otherKey.empty() && FirstCharacter(otherKey) == FirstCharacter(key) &&
          other->KeyEquivalentModifierMask() == mask) {
        other->SetKeyEquivalent("");
        other->SetKeyEquivalentModifierMask(0);
        // Only the first match, by ascending tag, gives up its key.
        break;
      }
    }
  }
  // Set after the loop, because the loop also visits this item and may just have cleared its key.
  // A shortcut of modifiers alone leaves the item with an empty key.
  item->SetKeyEquivalent(key);
  item->SetKeyEquivalentModifierMask(mask);
  return BridgeError::None;
}

BridgeError NativeMenus::SetMenuItemState(const std::string& commandId, bool enabled, bool checked) {
  return MenuBar().SetState(commandId, enabled, checked);
}

BridgeError NativeMenus::SetMenuItemDisplay(const std::string& commandId, bool visible) {
  // The registry is updated first, so the flag is kept even when there is no native item and the
  // call returns NotFound.
  const BridgeError error = MenuBar().SetVisible(commandId, visible);
  if (error != BridgeError::None) return error;
  MenuItemPtr item = ItemOf(commandId);
  if (!item) return BridgeError::NotFound;
  item->SetHidden(!visible);
  return BridgeError::None;
}

BridgeError NativeMenus::GetMenuItemState(const std::string& commandId, bool& enabled, bool& checked,
                                          std::int32_t& index) {
  MenuItemPtr item = ItemOf(commandId);
  if (!item) return BridgeError::NotFound;
  MenuTarget* target = validator_ ? validator_() : nullptr;
  // The validator's target decides when there is one; otherwise the item's own flag is used. The
  // checked state is read from the native item, not from the registry.
  enabled = target != nullptr ? target->ValidateMenuItem(*item) : item->IsEnabled();
  checked = item->State() == kMenuItemStateOn;
  MenuPtr menu = item->ParentMenu();
  // An item that has been taken out of its menu reports index -1.
  index = menu ? menu->IndexOfItemWithTag(item->Tag()) : -1;
  return BridgeError::None;
}

BridgeError NativeMenus::SetMenuTitle(const std::string& commandId, const std::string& title) {
  MenuItemPtr item = ItemOf(commandId);
  if (!item) return BridgeError::NotFound;
  item->SetTitle(title);
  return BridgeError::None;
}

BridgeError NativeMenus::GetMenuTitle(const std::string& commandId, std::string& title) {
  MenuItemPtr item = ItemOf(commandId);
  if (!item) return BridgeError::NotFound;
  // The output is written only on success; after NotFound the caller's string is unchanged.
  title = item->Title();
  return BridgeError::None;
}

}  // namespace ostrel
