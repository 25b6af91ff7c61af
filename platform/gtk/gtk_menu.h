// The application's menu bar on GTK: menus and items behind the layer's
// interfaces, key equivalents as accelerators of the main window, and
// validation by the key window's delegate just before a menu opens and
// before an accelerator fires.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/menu.h"

namespace ostrel {

class GtkMenus;

// A key equivalent and its modifier bits as a GDK key and modifiers:
// Command and Control are the Control key, Option is Alt, and the Mac's
// function-key and arrow characters become the matching keys. Answers 0 for
// no key.
guint KeyvalForKeyEquivalent(const std::string& key);
GdkModifierType GdkModifiersForMask(std::uint64_t mask);

class GtkMenuImpl : public Menu, public std::enable_shared_from_this<GtkMenuImpl> {
 public:
  GtkMenuImpl(GtkMenus& menus, GtkWidget* shell, std::string title);
  ~GtkMenuImpl() override;
  GtkMenuImpl(const GtkMenuImpl&) = delete;
  GtkMenuImpl& operator=(const GtkMenuImpl&) = delete;

  GtkWidget* Widget() const { return shell_; }
  // The item whose submenu this is.
  void SetOwner(std::weak_ptr<MenuItem> owner) { owner_ = std::move(owner); }
  MenuItemPtr Owner() const { return owner_.lock(); }

  std::string Title() const override { return title_; }
  int NumberOfItems() const override { return static_cast<int>(items_.size()); }
  MenuItemPtr ItemAt(int index) const override;
  int IndexOfItemWithTag(int tag) const override;
  void InsertItem(MenuItemPtr item, int index) override;
  void AddItem(MenuItemPtr item) override { InsertItem(std::move(item), NumberOfItems()); }
  void RemoveItem(const MenuItemPtr& item) override;
  void RemoveAllItems() override;

 private:
  static void OnShow(GtkWidget*, gpointer self);

  GtkMenus& menus_;
  GtkWidget* shell_;
  std::string title_;
  std::vector<MenuItemPtr> items_;
  std::weak_ptr<MenuItem> owner_;
};

class GtkMenuItemImpl : public MenuItem, public std::enable_shared_from_this<GtkMenuItemImpl> {
 public:
  GtkMenuItemImpl(GtkMenus& menus, bool separator, std::string title, MenuAction action);
  ~GtkMenuItemImpl() override;
  GtkMenuItemImpl(const GtkMenuItemImpl&) = delete;
  GtkMenuItemImpl& operator=(const GtkMenuItemImpl&) = delete;

  GtkWidget* Widget() const { return widget_; }
  void SetParentMenu(std::weak_ptr<GtkMenuImpl> menu);
  // Runs the delegate's validation and shows what it decided.
  bool Validate();
  // Marks an item of the menu resource, which gives up its shortcut while a
  // page item has the same one.
  void MarkBuiltIn() { builtIn_ = true; }
  // Installs the item's accelerator again, or leaves it out while a page
  // item holds the same key.
  void UpdateAccelerator();
  // Whether the item is reached from the menu bar through its menus.
  bool IsInMenuBar() const;
  // Shows a shortcut beside the title without binding it: the key is
  // carried out by whatever has the keyboard focus (the page, a text field).
  void ShowShortcut(guint keyval, GdkModifierType mods);

  bool IsSeparator() const override { return separator_; }
  int Tag() const override { return tag_; }
  void SetTag(int tag) override { tag_ = tag; }
  std::string Title() const override { return title_; }
  void SetTitle(const std::string& title) override;
  MenuAction Action() const override { return action_; }
  void SetAction(MenuAction action) override { action_ = action; }
  std::string KeyEquivalent() const override { return key_; }
  void SetKeyEquivalent(const std::string& key) override;
  std::uint64_t KeyEquivalentModifierMask() const override { return mask_; }
  void SetKeyEquivalentModifierMask(std::uint64_t mask) override;
  bool IsHidden() const override { return hidden_; }
  void SetHidden(bool hidden) override;
  bool IsEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  int State() const override { return state_; }
  void SetState(int state) override;
  std::string RepresentedObject() const override { return represented_; }
  void SetRepresentedObject(const std::string& value) override { represented_ = value; }
  void SetImage(const std::string& name) override;
  MenuPtr Submenu() const override { return submenu_; }
  void SetSubmenu(MenuPtr submenu) override;
  MenuPtr ParentMenu() const override { return parentMenu_.lock(); }
  MenuItemPtr ParentItem() const override;

 private:
  static void OnActivate(GtkMenuItem*, gpointer self);
  static gboolean OnCanActivateAccel(GtkWidget*, guint, gpointer self);
  void ShowState();
  void ShowAccessibleName();
  void ShowAccessibleRole();

  GtkMenus& menus_;
  bool separator_;
  bool builtIn_ = false;
  // All held with a reference of the item's own.
  GtkWidget* widget_;
  GtkWidget* box_ = nullptr;
  GtkWidget* mark_ = nullptr;
  GtkWidget* label_ = nullptr;
  GtkWidget* image_ = nullptr;
  int tag_ = 0;
  std::string title_;
  MenuAction action_;
  std::string key_;
  std::uint64_t mask_ = 0;
  guint installedKeyval_ = 0;
  GdkModifierType installedMods_ = GdkModifierType(0);
  bool hidden_ = false;
  bool enabled_ = true;
  int state_ = kMenuItemStateOff;
  bool showingState_ = false;
  // Shown checked at least once: a check item to assistive technologies.
  bool checkable_ = false;
  std::string represented_;
  std::shared_ptr<GtkMenuImpl> submenu_;
  std::weak_ptr<GtkMenuImpl> parentMenu_;
};

class GtkMenus : public MenuFactory {
 public:
  // `imageFolder` holds the images items may name (NAME.svg or NAME.png).
  explicit GtkMenus(std::string imageFolder);
  ~GtkMenus() override;

  MenuItemPtr CreateItem(const std::string& title, MenuAction action, const std::string& keyEquivalent) override;
  MenuItemPtr CreateSeparator() override;
  MenuPtr CreateMenu(const std::string& title) override;
  MenuPtr MainMenu() override { return mainMenu_; }

  // Builds the menu bar from a GtkBuilder file whose top object is a
  // GtkMenuBar with the id "main-menu". An item's "name" property may hold
  // "tag=N", "key=K" (a Control-key shortcut) and "shows=S" (a shortcut
  // shown, not bound: "ctrl+z", "shift+ctrl+z"), ';' between them; its
  // "activate" handler names its action ("showAbout:", "showHelp:",
  // "quit:", "undo:", "redo:", "cut:", "copy:", "paste:", "selectAll:",
  // "performMiniaturize:", "performZoom:").
  bool LoadMainMenu(const std::string& builderFile) override;
  GtkWidget* MenuBarWidget() const;

  // The delegate of the key window, which validates items and takes their
  // actions.
  void SetTargetProvider(std::function<MenuTarget*()> provider) { target_ = std::move(provider); }
  MenuTarget* Target() const { return target_ ? target_() : nullptr; }
  GtkAccelGroup* AccelGroup() const { return accelGroup_; }
  // Page items report the accelerator they hold (0 for none); a built-in
  // item whose key a page item now holds, or no longer holds, follows.
  void PageAcceleratorChanged(guint oldKeyval, GdkModifierType oldMods, guint newKeyval, GdkModifierType newMods);
  bool PageHoldsAccelerator(guint keyval, GdkModifierType mods) const;
  const std::string& ImageFolder() const { return imageFolder_; }

 private:
  MenuPtr BuildFromWidget(GtkWidget* shell, const std::string& title);

  GtkAccelGroup* accelGroup_;
  std::string imageFolder_;
  std::shared_ptr<GtkMenuImpl> mainMenu_;
  std::function<MenuTarget*()> target_;
  // How many page items hold each accelerator (key and modifiers).
  std::map<std::pair<guint, guint>, int> pageAccelerators_;
  std::vector<std::weak_ptr<GtkMenuItemImpl>> builtIns_;
};

}  // namespace ostrel
