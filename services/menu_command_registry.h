// Two-way tables between the page's menu command ids and the integer tags of
// native menu items, with the enabled, checked and visible state that the
// page sets for each command until a menu asks for it.
//
// The menu bar has one registry (`MenuRegistries::RegistryForWindow(0)`); every context menu
// that the page defines has a `ContextMenuRegistry` of its own, whose entries
// also carry a title and form a tree of parents and children. Nothing here
// touches a native menu, and everything runs on the UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/bridge_error.h"
#include "platform/desktop/menu.h"

namespace ostrel {

// Tags fixed by the application's menu resource.
inline constexpr int kHelpMenuTag = 4998;
inline constexpr int kWindowMenuTag = 4999;
// The last tag of a new registry: page commands of the menu bar start at
// 5002, and those of each context menu at 26511.
inline constexpr int kMenuBarInitialLastTag = 5001;
inline constexpr int kContextMenuInitialLastTag = 26510;

// One registered command.
struct MenuCommandEntry {
  MenuCommandEntry(std::string commandId, bool enabled, bool checked, bool visible);
  virtual ~MenuCommandEntry() = default;

  bool checked = false;
  bool enabled = true;
  bool visible = true;
  // The native item made for the command (menu bar only). Holding it keeps
  // the item valid while the command stays registered, even after the item
  // has been taken out of its menu.
  MenuItemPtr menuItem;
  std::string commandId;
};

// A command of a context menu. `children` lists the tags shown under this
// entry in the order they were added, without duplicates; `parent` points,
// without owning it, to the entry of the same registry whose children list
// this one. "---" as the title stands for a separator.
struct ContextMenuEntry : MenuCommandEntry {
  using MenuCommandEntry::MenuCommandEntry;

  // Appends the tag unless it is listed already; false when it was.
  bool AddChild(int tag);
  // Takes out the first occurrence of the tag; false when it is not listed.
  bool RemoveChild(int tag);

  std::vector<std::int32_t> children;
  std::string title;
  ContextMenuEntry* parent = nullptr;
};

using MenuCommandEntryPtr = std::shared_ptr<MenuCommandEntry>;

class MenuCommandRegistry {
 public:
  // Empty, with the last tag of the menu bar. "window" is registered by
  // `RegistryForWindow`, not here.
  MenuCommandRegistry();
  virtual ~MenuCommandRegistry() = default;
  // A copy shares the entries; dropping it releases none of them.
  MenuCommandRegistry(const MenuCommandRegistry&) = default;
  MenuCommandRegistry& operator=(const MenuCommandRegistry&) = default;

  // Maps the id to the tag with a new entry (enabled, not checked, visible)
  // unless the id is registered already. An entry stored under the tag
  // before is released as `RemoveCommand` would release it, while the id
  // that named it keeps the tag. The last tag stays as it is.
  void RegisterCommand(const std::string& commandId, int tag);
  // The id's tag; a new id gets the last tag + 1 and a new entry.
  int TagForCommand(const std::string& commandId);

  // -1 when the id is not registered.
  int FindTag(const std::string& commandId) const;
  // Empty when the tag has no entry.
  std::string CommandForTag(int tag) const;
  // Null when the tag has no entry.
  MenuCommandEntryPtr EntryForTag(int tag) const;

  // Stores the native item in the tag's entry; ignored when there is none.
  void SetMenuItem(int tag, MenuItemPtr item);
  // Null when the tag has no entry or its entry no item.
  MenuItemPtr MenuItemForTag(int tag) const;

  // Sets the flags of the first entry, in ascending tag order, that carries
  // the id; NotFound when no entry does.
  BridgeError SetState(const std::string& commandId, bool enabled, bool checked);
  BridgeError SetVisible(const std::string& commandId, bool visible);

  // True for a tag without entry.
  bool IsEnabled(int tag) const;
  // False for a tag without entry.
  bool IsChecked(int tag) const;

  // Releases the id's entry and forgets the id and its tag. NotFound when
  // the id is not registered, or its tag has no entry (the id then stays).
  BridgeError RemoveCommand(const std::string& commandId);

  // Every entry, by ascending tag.
  const std::map<int, MenuCommandEntryPtr>& Entries() const { return entries_; }
  // Every registered id and its tag, by byte-wise comparison of the ids.
  const std::map<std::string, int>& TagsByCommand() const { return tags_; }
  // The most recently allocated tag.
  int LastTag() const { return lastTag_; }

 protected:
  explicit MenuCommandRegistry(int initialLastTag);

  virtual MenuCommandEntryPtr CreateEntry(const std::string& commandId, bool enabled, bool checked, bool visible);
  // Runs before the entry leaves the table (which releases it).
  virtual void DestroyEntry(const MenuCommandEntryPtr& entry, int tag);

 private:
  // Stores a new entry under the tag, releasing any entry there before.
  void StoreNewEntry(const std::string& commandId, int tag);
  // The first entry, in ascending tag order, that carries the id.
  MenuCommandEntry* FirstEntryWithCommand(const std::string& commandId) const;

  std::map<int, MenuCommandEntryPtr> entries_;
  std::map<std::string, int> tags_;
  int lastTag_;
};

// The registry of one context menu. Every entry it makes is a
// `ContextMenuEntry`.
class ContextMenuRegistry : public MenuCommandRegistry {
 public:
  ContextMenuRegistry();

  // Null when the tag has no entry.
  std::shared_ptr<ContextMenuEntry> ContextEntryForTag(int tag) const;
  // Appends the child's tag to the parent's children unless it is listed
  // there; false when the parent tag has no entry.
  bool AddChild(int parentTag, int childTag);
  // Makes the entry of `parentTag` the parent of the entry of `tag`; false,
  // and nothing changes, when either has no entry.
  bool SetParent(int tag, int parentTag);

 protected:
  MenuCommandEntryPtr CreateEntry(const std::string& commandId, bool enabled, bool checked, bool visible) override;
  // Takes the tag's first occurrence out of its parent's children; entries
  // whose parent this one was are left without a parent. Its own children
  // stay registered.
  void DestroyEntry(const MenuCommandEntryPtr& entry, int tag) override;
};

// Every command registry of the UI process: the menu bar's, one for each
// context menu the page defines, and the id of the context menu shown on
// the next right-click. The application owns one for its whole run; UI
// thread only.
class MenuRegistries {
 public:
  // The menu-bar registry of a window key, made on first use with "window"
  // registered under 4999. Every caller uses key 0.
  MenuCommandRegistry& RegistryForWindow(unsigned windowKey);
  // The registry of a context menu, made empty on first use.
  ContextMenuRegistry& ContextRegistryForMenu(const std::string& menuId);
  // The registry of a context menu, or null; never makes one.
  ContextMenuRegistry* FindContextRegistry(const std::string& menuId);
  // The context menu to show on the next right-click; initially empty.
  std::string& CurrentContextMenuId() { return currentContextMenuId_; }

 private:
  std::map<unsigned, MenuCommandRegistry> menuBars_;
  std::map<std::string, ContextMenuRegistry> contextMenus_;
  std::string currentContextMenuId_;
};

}  // namespace ostrel
