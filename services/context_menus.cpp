#include "context_menus.h"

#include "menu_command_registry.h"

namespace ostrel::context_menus {
namespace {

constexpr char kSeparatorTitle[] = "---";

}  // namespace

BridgeError AddContextMenu(const std::string& menuId) {
  ContextRegistryForMenu(menuId);
  return BridgeError::None;
}

BridgeError AddContextMenuItem(const std::string& menuId, const std::string& parentId, const std::string& title,
                               const std::string& commandId) {
  ContextMenuRegistry& registry = ContextRegistryForMenu(menuId);
  const int parentTag = registry.TagForCommand(parentId);
  const int tag = registry.TagForCommand(commandId);
  if (auto entry = registry.ContextEntryForTag(tag)) entry->title = title;
  registry.SetParent(tag, parentTag);
  registry.AddChild(parentTag, tag);
  return BridgeError::None;
}

BridgeError SetContextMenuItemState(const std::string& menuId, const std::string& commandId, bool enabled,
                                    bool checked) {
  return ContextRegistryForMenu(menuId).SetState(commandId, enabled, checked);
}

BridgeError SetContextMenuItemDisplay(const std::string& menuId, const std::string& commandId, bool visible) {
  return ContextRegistryForMenu(menuId).SetVisible(commandId, visible);
}

BridgeError SetCurrentContextMenu(const std::string& menuId) {
  CurrentContextMenuId() = menuId;
  return BridgeError::None;
}

BridgeError GetContextMenuTitle(const std::string& menuId, const std::string& commandId, std::string& title) {
  ContextMenuRegistry& registry = ContextRegistryForMenu(menuId);
  auto entry = registry.ContextEntryForTag(registry.TagForCommand(commandId));
  title = entry ? entry->title : std::string();
  return BridgeError::None;
}

BridgeError GetContextMenuItemState(const std::string& menuId, const std::string& commandId, bool& enabled,
                                    bool& checked) {
  ContextMenuRegistry& registry = ContextRegistryForMenu(menuId);
  const int tag = registry.TagForCommand(commandId);
  enabled = registry.IsEnabled(tag);
  checked = registry.IsChecked(tag);
  return BridgeError::None;
}

BridgeError RemoveContextMenuItem(const std::string& menuId, const std::string& commandId) {
  ContextRegistryForMenu(menuId).RemoveCommand(commandId);
  return BridgeError::None;
}

void BuildContextMenu(ContextMenuModel& model, int typeFlags) {
  if ((typeFlags & (kContextMenuTypePage | kContextMenuTypeFrame)) == 0) return;
  model.Clear();
  ContextMenuRegistry& registry = ContextRegistryForMenu(CurrentContextMenuId());
  auto root = registry.ContextEntryForTag(registry.FindTag(CurrentContextMenuId()));
  if (!root) return;
  for (const int tag : root->children) {
    auto entry = registry.ContextEntryForTag(tag);
    if (!entry || !entry->visible) continue;
    if (entry->title == kSeparatorTitle) {
      model.AddSeparator();
      continue;
    }
    model.AddItem(tag, entry->title);
    model.SetEnabled(tag, entry->enabled);
    model.SetChecked(tag, entry->checked);
  }
}

std::string CommandForContextItem(int commandId) {
  ContextMenuRegistry* registry = FindContextRegistry(CurrentContextMenuId());
  return registry != nullptr ? registry->CommandForTag(commandId) : std::string();
}

}  // namespace ostrel::context_menus
