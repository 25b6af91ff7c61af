// In-memory menus and items with the platform's behaviour: an item lives in
// at most one menu, a submenu knows its item.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/menu.h"

namespace ostrel::fakes {

// Declared ahead because an item keeps a weak pointer to its menu.
class FakeMenu;

// Has to be held by a shared_ptr before SetSubmenu is called: the submenu's owner comes from
// weak_from_this, which is empty for an item nobody shares.
class FakeMenuItem : public MenuItem, public std::enable_shared_from_this<FakeMenuItem> {
 public:
  FakeMenuItem(bool separator, std::string title, MenuAction action, std::string key)
      : separator_(separator), title_(std::move(title)), action_(action), key_(std::move(key)) {}

  bool IsSeparator() const override { return separator_; }
  int Tag() const override { return tag_; }
  void SetTag(int tag) override { tag_ = tag; }
  std::string Title() const override { return title_; }
  void SetTitle(const std::string& title) override { title_ = title; }
  MenuAction Action() const override { return action_; }
  void SetAction(MenuAction action) override { action_ = action; }
  std::string KeyEquivalent() const override { return key_; }
  void SetKeyEquivalent(const std::string& key) override { key_ = key; }
  std::uint64_t KeyEquivalentModifierMask() const override { return mask_; }
  void SetKeyEquivalentModifierMask(std::uint64_t mask) override { mask_ = mask; }
  bool IsHidden() const override { return hidden_; }
  void SetHidden(bool hidden) override { hidden_ = hidden; }
  bool IsEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  int State() const override { return state_; }
  void SetState(int state) override { state_ = state; }
  std::string RepresentedObject() const override { return represented_; }
  void SetRepresentedObject(const std::string& value) override { represented_ = value; }
  // The name goes to a public field, where a test can read it back.
  void SetImage(const std::string& name) override { image = name; }
  MenuPtr Submenu() const override { return submenu_; }
  void SetSubmenu(MenuPtr submenu) override;
  MenuPtr ParentMenu() const override;
  MenuItemPtr ParentItem() const override;

  // Called by FakeMenu when the item joins or leaves its list; an empty pointer means no parent.
  // It sets the link alone, so calling it from elsewhere puts item and list out of step.
  void SetParentMenu(std::weak_ptr<FakeMenu> menu) { parent_ = std::move(menu); }
  std::string image;

 private:
  bool separator_;
  std::string title_;
  MenuAction action_;
  std::string key_;
  std::uint64_t mask_ = 0;
  // Untagged items share 0, so IndexOfItemWithTag(0) finds the first of them.
  int tag_ = 0;
  bool hidden_ = false;
  bool enabled_ = true;
  int state_ = kMenuItemStateOff;
  std::string represented_;
  MenuPtr submenu_;
  // Once the menu is gone, ParentMenu and ParentItem answer null.
  std::weak_ptr<FakeMenu> parent_;
};

// Has to be held by a shared_ptr before items are added, since they take their parent from
// weak_from_this.
class FakeMenu : public Menu, public std::enable_shared_from_this<FakeMenu> {
 public:
  explicit FakeMenu(std::string title) : title_(std::move(title)) {}
  std::string Title() const override { return title_; }
  int NumberOfItems() const override { return static_cast<int>(items_.size()); }
  MenuItemPtr ItemAt(int index) const override;
  int IndexOfItemWithTag(int tag) const override;
  // The item must be a FakeMenuItem. An index below 0 or past the end appends.
  void InsertItem(MenuItemPtr item, int index) override;
  // For an item already in this menu the count is one too high once it has been taken out: with
  // three items, 3 is passed, two remain, and InsertItem lowers the index to 2.
  void AddItem(MenuItemPtr item) override { InsertItem(std::move(item), NumberOfItems()); }
  void RemoveItem(const MenuItemPtr& item) override;
  void RemoveAllItems() override;

  // Titles in order; "---" for separators.
  std::vector<std::string> Titles() const;
  // The item this menu hangs under, set by FakeMenuItem::SetSubmenu; empty for a menu that was
  // never made a submenu.
  std::weak_ptr<MenuItem> owner;

 private:
  std::string title_;
  std::vector<MenuItemPtr> items_;
};

// Starts with the application's menus: Ostrel, Edit, Window (4999), Help
// (4998, holding one item).
class FakeMenuFactory : public MenuFactory {
 public:
  FakeMenuFactory();
  MenuItemPtr CreateItem(const std::string& title, MenuAction action, const std::string& key) override;
  MenuItemPtr CreateSeparator() override;
  MenuPtr CreateMenu(const std::string& title) override { return std::make_shared<FakeMenu>(title); }
  MenuPtr MainMenu() override { return main_; }
  // The same menu as MainMenu, with the fake's type, so that Titles can be called on it.
  std::shared_ptr<FakeMenu> Main() const { return main_; }

 private:
  std::shared_ptr<FakeMenu> main_;
};

}  // namespace ostrel::fakes
