// Right-click menus defined by the page: one registry per menu id, the one
// named current shown on the next right-click, its chosen item sent back to
// the page as a command.
#pragma once

#include <string>

#include "common/bridge_error.h"
#include "platform/engine/context_menu.h"

namespace ostrel {
class MenuRegistries;
}

namespace ostrel::context_menus {

BridgeError AddContextMenu(MenuRegistries& registries, const std::string& menuId);
BridgeError AddContextMenuItem(MenuRegistries& registries, const std::string& menuId, const std::string& parentId, const std::string& title,
                               const std::string& commandId);
BridgeError SetContextMenuItemState(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, bool enabled,
                                    bool checked);
BridgeError SetContextMenuItemDisplay(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, bool visible);
BridgeError SetCurrentContextMenu(MenuRegistries& registries, const std::string& menuId);
BridgeError GetContextMenuTitle(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, std::string& title);
BridgeError GetContextMenuItemState(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, bool& enabled,
                                    bool& checked);
BridgeError RemoveContextMenuItem(MenuRegistries& registries, const std::string& menuId, const std::string& commandId);

// Replaces the engine's menu with the current page menu when the click was
// on the page or a frame, whatever else was under it; leaves it alone
// otherwise, and for links, images, selections and editable content while
// the page has named no current menu.
void BuildContextMenu(MenuRegistries& registries, ContextMenuModel& model, int typeFlags);
// The page command of a chosen item, looked up in the menu current now;
// empty when there is none.
std::string CommandForContextItem(MenuRegistries& registries, int commandId);

}  // namespace ostrel::context_menus
