// The page's menu bar: menus and items added, removed, renamed, hidden and
// given shortcuts through the native functions, each recorded in the
// menu-bar command registry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/bridge_error.h"
#include "platform/desktop/menu.h"
#include "services/menu_command_registry.h"

namespace ostrel {

class NativeMenus {
 public:
  // `validator` is the key window's delegate, or null without one.
  NativeMenus(MenuFactory& factory, MenuRegistries& registries, std::function<MenuTarget*()> validator)
      : factory_(factory), registries_(registries), validator_(std::move(validator)) {}

  BridgeError AddMenu(const std::string& title, const std::string& commandId, const std::string& position,
                      const std::string& relativeId);
  BridgeError AddMenuItem(const std::string& parentId, const std::string& title, const std::string& commandId,
                          const std::string& shortcut, const std::string& position, const std::string& relativeId);
  // RemoveMenu and RemoveMenuItem are the same operation.
  BridgeError RemoveMenuItem(const std::string& commandId);
  BridgeError ClaimKey(const std::string& commandId, const std::string& shortcut);
  BridgeError SetMenuItemState(const std::string& commandId, bool enabled, bool checked);
  BridgeError SetMenuItemDisplay(const std::string& commandId, bool visible);
  BridgeError GetMenuItemState(const std::string& commandId, bool& enabled, bool& checked, std::int32_t& index);
  BridgeError SetMenuTitle(const std::string& commandId, const std::string& title);
  BridgeError GetMenuTitle(const std::string& commandId, std::string& title);

  // Where a new item goes: an index in the relative item's own menu, 0 for
  // "first", or -1 for the end.
  int ResolveInsertIndex(const std::string& position, const std::string& relativeId);

 private:
  // The registered item of a command, or null.
  MenuItemPtr ItemOf(const std::string& commandId);
  MenuCommandRegistry& MenuBar() { return registries_.RegistryForWindow(0); }
  // AddMenuItem of a command that is already registered.
  BridgeError PlaceAgain(int parentTag, const std::string& title, const std::string& commandId,
                         const std::string& shortcut, const std::string& position, const std::string& relativeId);

  MenuFactory& factory_;
  MenuRegistries& registries_;
  std::function<MenuTarget*()> validator_;
};

}  // namespace ostrel
