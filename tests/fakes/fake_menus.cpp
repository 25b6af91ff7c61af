/*
 * Links menus and items in both directions. Menus own their items and items own their submenus,
 * while the links upwards are weak, so the tree forms no ownership cycle. InsertItem and
 * RemoveItem keep an item's parent in step with the menu's list, and ParentItem climbs through the
 * parent menu to that menu's owner.
 */
#include "fake_menus.h"

namespace ostrel::fakes {

void FakeMenuItem::SetSubmenu(MenuPtr submenu) {
  submenu_ = std::move(submenu);
  if (auto fake = std::dynamic_pointer_cast<FakeMenu>(submenu_)) fake->owner = weak_from_this();
}

MenuPtr FakeMenuItem::ParentMenu() const { return parent_.lock(); }

MenuItemPtr FakeMenuItem::ParentItem() const {
  auto menu = parent_.lock();
  return menu ? menu->owner.lock() : nullptr;
}

MenuItemPtr FakeMenu::ItemAt(int index) const {
  return index >= 0 && index < NumberOfItems() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int FakeMenu::IndexOfItemWithTag(int tag) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Tag() == tag) return static_cast<int>(i);
  }
  return -1;
}

void FakeMenu::InsertItem(MenuItemPtr item, int index) {
  auto fake = std::dynamic_pointer_cast<FakeMenuItem>(item);
  // Leaving the old menu comes before the range check, because a move within one menu shortens the
  // list that the index is checked against.
  if (MenuPtr previous = fake->ParentMenu()) previous->RemoveItem(item);
  if (index < 0 || index > NumberOfItems()) index = NumberOfItems();
  items_.insert(items_.begin() + index, item);
  fake->SetParentMenu(weak_from_this());
}

void FakeMenu::RemoveItem(const MenuItemPtr& item) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (*it == item) {
      // The reference may point at the very element being erased, as in RemoveAllItems, so it is
      // used before the erase and not after.
      std::static_pointer_cast<FakeMenuItem>(item)->SetParentMenu({});
      items_.erase(it);
      return;
    }
  }
}

void FakeMenu::RemoveAllItems() {
  while (!items_.empty()) RemoveItem(items_.back());
}

std::vector<std::string> FakeMenu::Titles() const {
  std::vector<std::string> titles;
  for (const auto& item : items_) titles.push_back(item->IsSeparator() ? "---" : item->Title());
  return titles;
}

FakeMenuFactory::FakeMenuFactory() : main_(std::make_shared<FakeMenu>("")) {
  const std::pair<const char*, int> menus[] = {{"Ostrel", 0}, {"Edit", 0}, {"Window", 4999}, {"Help", 4998}};
  for (const auto& [title, tag] : menus) {
    MenuItemPtr item = CreateItem(title, MenuAction::None, "");
    item->SetTag(tag);
    item->SetSubmenu(CreateMenu(title));
    main_->AddItem(item);
  }
  // Index 3 is Help, the last entry of the table above.
  main_->ItemAt(3)->Submenu()->AddItem(CreateItem("Zell Ostrel Help", MenuAction::ShowHelp, ""));
}

MenuItemPtr FakeMenuFactory::CreateItem(const std::string& title, MenuAction action, const std::string& key) {
  return std::make_shared<FakeMenuItem>(false, title, action, key);
}

MenuItemPtr FakeMenuFactory::CreateSeparator() {
  return std::make_shared<FakeMenuItem>(true, "", MenuAction::None, "");
}

}  // namespace ostrel::fakes
