/*
 * Keeps two maps, one from command id to tag and one from tag to a shared entry holding the
 * command's state. RegisterCommand and TagForCommand both store through StoreNewEntry, which calls
 * the virtual CreateEntry and DestroyEntry; ContextMenuRegistry overrides these to make tree
 * entries and to unlink them before they go. Lookups by tag accept unknown tags and return a
 * default. MenuRegistries makes the registries on first use and keeps them in maps.
 */
#include "services/menu_command_registry.h"

#include <algorithm>
#include <utility>

namespace ostrel {

MenuCommandEntry::MenuCommandEntry(std::string id, bool isEnabled, bool isChecked, bool isVisible)
    : checked(isChecked), enabled(isEnabled), visible(isVisible), commandId(std::move(id)) {}

bool ContextMenuEntry::AddChild(int tag) {
  // A linear search keeps the list in display order while refusing duplicates.
  if (std::find(children.begin(), children.end(), tag) != children.end()) return false;
  children.push_back(tag);
  return true;
}

bool ContextMenuEntry::RemoveChild(int tag) {
  const auto found = std::find(children.begin(), children.end(), tag);
  if (found == children.end()) return false;
  children.erase(found);
  return true;
}

MenuCommandRegistry::MenuCommandRegistry() : MenuCommandRegistry(kMenuBarInitialLastTag) {}

MenuCommandRegistry::MenuCommandRegistry(int initialLastTag) : lastTag_(initialLastTag) {}

MenuCommandEntryPtr MenuCommandRegistry::CreateEntry(const std::string& commandId, bool enabled, bool checked,
                                                     bool visible) {
  return std::make_shared<MenuCommandEntry>(commandId, enabled, checked, visible);
}

// A plain entry holds nothing to undo; leaving the table releases it.
void MenuCommandRegistry::DestroyEntry(const MenuCommandEntryPtr&, int) {}

void MenuCommandRegistry::StoreNewEntry(const std::string& commandId, int tag) {
  // The tag map decides only where the entry goes; a new entry is built in either case, so no
  // flags or native item carry over from a displaced one.
  MenuCommandEntryPtr entry = CreateEntry(commandId, true, false, true);
  auto found = entries_.find(tag);
  if (found == entries_.end()) {
    entries_.emplace(tag, std::move(entry));
    return;
  }
  // The displaced entry goes the way of a removed one, so that no other
  // entry keeps pointing at it.
  DestroyEntry(found->second, tag);
  found->second = std::move(entry);
}

// Two ids can end up on one tag: after registering "a" and then "b" under 7, both ids map to 7,
// but the only entry there is the one of "b".
void MenuCommandRegistry::RegisterCommand(const std::string& commandId, int tag) {
  if (tags_.contains(commandId)) return;
  tags_.emplace(commandId, tag);
  StoreNewEntry(commandId, tag);
}

int MenuCommandRegistry::TagForCommand(const std::string& commandId) {
  if (const auto found = tags_.find(commandId); found != tags_.end()) return found->second;
  // The counter is raised first, so a new menu bar registry at 5001 hands out 5002. It never goes
  // down, so the tag of a removed command is not allocated again.
  const int tag = ++lastTag_;
  tags_.emplace(commandId, tag);
  StoreNewEntry(commandId, tag);
  return tag;
}

int MenuCommandRegistry::FindTag(const std::string& commandId) const {
  const auto found = tags_.find(commandId);
  // Callers test for -1 to tell whether an id is registered.
  return found == tags_.end() ? -1 : found->second;
}

std::string MenuCommandRegistry::CommandForTag(int tag) const {
  const MenuCommandEntryPtr entry = EntryForTag(tag);
  return entry ? entry->commandId : std::string();
}

MenuCommandEntryPtr MenuCommandRegistry::EntryForTag(int tag) const {
  const auto found = entries_.find(tag);
  return found == entries_.end() ? nullptr : found->second;
}

void MenuCommandRegistry::SetMenuItem(int tag, MenuItemPtr item) {
  if (const MenuCommandEntryPtr entry = EntryForTag(tag)) entry->menuItem = std::move(item);
}

MenuItemPtr MenuCommandRegistry::MenuItemForTag(int tag) const {
  const MenuCommandEntryPtr entry = EntryForTag(tag);
  return entry ? entry->menuItem : nullptr;
}

// Searches the entries, not the id map. An id whose entry was displaced by another command is
// therefore not found here, although FindTag still returns its tag.
MenuCommandEntry* MenuCommandRegistry::FirstEntryWithCommand(const std::string& commandId) const {
  for (const auto& [tag, entry] : entries_) {
    if (entry->commandId == commandId) return entry.get();
  }
  return nullptr;
}

// Changes only the stored flags; no native item is touched.
BridgeError MenuCommandRegistry::SetState(const std::string& commandId, bool enabled, bool checked) {
  MenuCommandEntry* entry = FirstEntryWithCommand(commandId);
  if (entry == nullptr) return BridgeError::NotFound;
  entry->enabled = enabled;
  entry->checked = checked;
  return BridgeError::None;
}

BridgeError MenuCommandRegistry::SetVisible(const std::string& commandId, bool visible) {
  MenuCommandEntry* entry = FirstEntryWithCommand(commandId);
  if (entry == nullptr) return BridgeError::NotFound;
  entry->visible = visible;
  return BridgeError::None;
}

bool MenuCommandRegistry::IsEnabled(int tag) const {
  const MenuCommandEntryPtr entry = EntryForTag(tag);
  // An unknown tag counts as enabled, so this lookup never disables an item that has no registered
  // command.
  return entry ? entry->enabled : true;
}

bool MenuCommandRegistry::IsChecked(int tag) const {
  const MenuCommandEntryPtr entry = EntryForTag(tag);
  return entry ? entry->checked : false;
}

BridgeError MenuCommandRegistry::RemoveCommand(const std::string& commandId) {
  const auto id = tags_.find(commandId);
  if (id == tags_.end()) return BridgeError::NotFound;
  const int tag = id->second;
  const auto entry = entries_.find(tag);
  if (entry == entries_.end()) return BridgeError::NotFound;
  // The hook runs while the entry is still in the table and alive, since it may have to follow and
  // clear pointers to it. The two iterators belong to different maps, so erasing one leaves the
  // other valid.
  DestroyEntry(entry->second, tag);
  entries_.erase(entry);
  tags_.erase(id);
  return BridgeError::None;
}

ContextMenuRegistry::ContextMenuRegistry() : MenuCommandRegistry(kContextMenuInitialLastTag) {}

MenuCommandEntryPtr ContextMenuRegistry::CreateEntry(const std::string& commandId, bool enabled, bool checked,
                                                     bool visible) {
  return std::make_shared<ContextMenuEntry>(commandId, enabled, checked, visible);
}

void ContextMenuRegistry::DestroyEntry(const MenuCommandEntryPtr& entry, int tag) {
  auto* released = dynamic_cast<ContextMenuEntry*>(entry.get());
  if (released == nullptr) return;
  // The parent is reached through the entry's own pointer, so a tag that was listed with AddChild
  // but never given a parent with SetParent stays in that list.
  if (released->parent != nullptr) released->parent->RemoveChild(tag);
  released->parent = nullptr;
  // Parent pointers do not own their target, so each one aimed at this entry must be cleared
  // before it is released, or it would dangle. If 26511 is the parent of 26512, removing 26511
  // leaves 26512 registered with a null parent.
  for (const auto& [otherTag, other] : Entries()) {
    auto* child = dynamic_cast<ContextMenuEntry*>(other.get());
    if (child != nullptr && child->parent == released) child->parent = nullptr;
  }
}

std::shared_ptr<ContextMenuEntry> ContextMenuRegistry::ContextEntryForTag(int tag) const {
  return std::dynamic_pointer_cast<ContextMenuEntry>(EntryForTag(tag));
}

// Writes one direction of the link only; SetParent writes the other. The child's tag is not looked
// up, and the result is true even when it was listed already.
bool ContextMenuRegistry::AddChild(int parentTag, int childTag) {
  const std::shared_ptr<ContextMenuEntry> parent = ContextEntryForTag(parentTag);
  if (!parent) return false;
  parent->AddChild(childTag);
  return true;
}

bool ContextMenuRegistry::SetParent(int tag, int parentTag) {
  const std::shared_ptr<ContextMenuEntry> entry = ContextEntryForTag(tag);
  const std::shared_ptr<ContextMenuEntry> parent = ContextEntryForTag(parentTag);
  if (!entry || !parent) return false;
  // A raw pointer is enough because DestroyEntry clears it before the parent's entry leaves the
  // table.
  entry->parent = parent.get();
  return true;
}

MenuCommandRegistry& MenuRegistries::RegistryForWindow(unsigned windowKey) {
  auto [found, created] = menuBars_.try_emplace(windowKey);
  // Only the first call for a key registers "window". A fixed tag leaves the counter alone, so the
  // first page command still gets 5002. The returned reference stays valid as further registries
  // are added, because a std::map does not move its elements.
  if (created) found->second.RegisterCommand("window", kWindowMenuTag);
  return found->second;
}

ContextMenuRegistry& MenuRegistries::ContextRegistryForMenu(const std::string& menuId) {
  return contextMenus_.try_emplace(menuId).first->second;
}

ContextMenuRegistry* MenuRegistries::FindContextRegistry(const std::string& menuId) {
  const auto found = contextMenus_.find(menuId);
  return found == contextMenus_.end() ? nullptr : &found->second;
}

}  // namespace ostrel
