// Menus and menu items of the application's menu bar, shaped like the Mac's:
// items carry an integer tag, a key equivalent with a modifier mask, a check
// state, and an action that names what choosing them does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ostrel {

class Menu;

// What choosing an item does. The key window's delegate carries it out.
enum class MenuAction {
  None,
  HandleMenuAction,  // a page command or a recent document
  ShowAbout,
  ShowHelp,
  Quit,
  ClearRecentlyUsed,
  // The editing actions, sent to the window's focused page.
  Cut,
  Copy,
  Paste,
  SelectAll,
  Undo,
  Redo,
  // The window actions, on the window whose delegate takes the item.
  Minimize,
  Zoom,
};

inline constexpr int kMenuItemStateOff = 0;
inline constexpr int kMenuItemStateOn = 1;

class MenuItem {
 public:
  virtual ~MenuItem() = default;
  virtual bool IsSeparator() const = 0;
  virtual int Tag() const = 0;
  virtual void SetTag(int tag) = 0;
  virtual std::string Title() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual MenuAction Action() const = 0;
  virtual void SetAction(MenuAction action) = 0;
  // The key as a lowercased string (empty for none) and the modifier bits of
  // keyboard.h.
  virtual std::string KeyEquivalent() const = 0;
  virtual void SetKeyEquivalent(const std::string& key) = 0;
  virtual std::uint64_t KeyEquivalentModifierMask() const = 0;
  virtual void SetKeyEquivalentModifierMask(std::uint64_t mask) = 0;
  virtual bool IsHidden() const = 0;
  virtual void SetHidden(bool hidden) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual int State() const = 0;
  virtual void SetState(int state) = 0;
  // A value the item stands for (a recent document's URL).
  virtual std::string RepresentedObject() const = 0;
  virtual void SetRepresentedObject(const std::string& value) = 0;
  // A named image shown beside the title.
  virtual void SetImage(const std::string& name) = 0;
  virtual std::shared_ptr<Menu> Submenu() const = 0;
  virtual void SetSubmenu(std::shared_ptr<Menu> submenu) = 0;
  // The menu that holds the item, or null when it is in none.
  virtual std::shared_ptr<Menu> ParentMenu() const = 0;
  // The item whose submenu holds this item, or null.
  virtual std::shared_ptr<MenuItem> ParentItem() const = 0;
};

class Menu {
 public:
  virtual ~Menu() = default;
  virtual std::string Title() const = 0;
  virtual int NumberOfItems() const = 0;
  virtual std::shared_ptr<MenuItem> ItemAt(int index) const = 0;
  // -1 when no item has the tag.
  virtual int IndexOfItemWithTag(int tag) const = 0;
  // An index past the end appends.
  virtual void InsertItem(std::shared_ptr<MenuItem> item, int index) = 0;
  virtual void AddItem(std::shared_ptr<MenuItem> item) = 0;
  virtual void RemoveItem(const std::shared_ptr<MenuItem>& item) = 0;
  virtual void RemoveAllItems() = 0;
};

using MenuItemPtr = std::shared_ptr<MenuItem>;
using MenuPtr = std::shared_ptr<Menu>;

// Where a chosen item's action goes: the delegate of the key window.
class MenuTarget {
 public:
  virtual ~MenuTarget() = default;
  // Sets the item's check mark and answers whether it may be chosen. Runs
  // just before a menu is shown and before a key equivalent fires.
  virtual bool ValidateMenuItem(MenuItem& item) = 0;
  virtual void PerformMenuAction(MenuAction action, const MenuItemPtr& item) = 0;
};

class MenuFactory {
 public:
  virtual ~MenuFactory() = default;
  virtual MenuItemPtr CreateItem(const std::string& title, MenuAction action, const std::string& keyEquivalent) = 0;
  virtual MenuItemPtr CreateSeparator() = 0;
  virtual MenuPtr CreateMenu(const std::string& title) = 0;
  // The application's menu bar.
  virtual MenuPtr MainMenu() = 0;
  // Fills the menu bar from the application's menu resource.
  virtual bool LoadMainMenu(const std::string& resourcePath) {
    (void)resourcePath;
    return false;
  }
};

}  // namespace ostrel
