/*
 * Keeps the page's context menus in one registry per menu id and fills the engine's menu from the
 * one named current. A registry maps commands to integer tags, and a tag doubles as the item's id
 * in the engine's menu, so a chosen item can be turned back into its command. The current id is
 * shared state: it is set by SetCurrentContextMenu, and read both when the menu is built and when
 * a choice arrives.
 */
#include "context_menus.h"

#include "menu_command_registry.h"

namespace ostrel::context_menus {
namespace {

constexpr char kSeparatorTitle[] = "---";

}  // namespace

BridgeError AddContextMenu(MenuRegistries& registries, const std::string& menuId) {
  registries.ContextRegistryForMenu(menuId);
  return BridgeError::None;
}

BridgeError AddContextMenuItem(MenuRegistries& registries, const std::string& menuId, const std::string& parentId, const std::string& title,
                               const std::string& commandId) {
  ContextMenuRegistry& registry = registries.ContextRegistryForMenu(menuId);
  // The parent is looked up like any command. A top-level item therefore names the menu id itself
  // as its parent, since BuildContextMenu starts from the entry found under that id.
  const int parentTag = registry.TagForCommand(parentId);
  const int tag = registry.TagForCommand(commandId);
  if (auto entry = registry.ContextEntryForTag(tag)) entry->title = title;
  // The link is recorded in both directions; BuildContextMenu reads only the parent's list of
  // children, so without AddChild the item would not appear.
  registry.SetParent(tag, parentTag);
  registry.AddChild(parentTag, tag);
  return BridgeError::None;
}

BridgeError SetContextMenuItemState(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, bool enabled,
                                    bool checked) {
  return registries.ContextRegistryForMenu(menuId).SetState(commandId, enabled, checked);
}

BridgeError SetContextMenuItemDisplay(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, bool visible) {
  return registries.ContextRegistryForMenu(menuId).SetVisible(commandId, visible);
}

BridgeError SetCurrentContextMenu(MenuRegistries& registries, const std::string& menuId) {
  registries.CurrentContextMenuId() = menuId;
  return BridgeError::None;
}

BridgeError GetContextMenuTitle(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, std::string& title) {
  ContextMenuRegistry& registry = registries.ContextRegistryForMenu(menuId);
  auto entry = registry.ContextEntryForTag(registry.TagForCommand(commandId));
  // A command without an entry gives an empty title and still answers None.
  title = entry ? entry->title : std::string();
  return BridgeError::None;
}

BridgeError GetContextMenuItemState(MenuRegistries& registries, const std::string& menuId, const std::string& commandId, bool& enabled,
                                    bool& checked) {
  ContextMenuRegistry& registry = registries.ContextRegistryForMenu(menuId);
  const int tag = registry.TagForCommand(commandId);
  enabled = registry.IsEnabled(tag);
  checked = registry.IsChecked(tag);
  return BridgeError::None;
}

BridgeError RemoveContextMenuItem(MenuRegistries& registries, const std::string& menuId, const std::string& commandId) {
  registries.ContextRegistryForMenu(menuId).RemoveCommand(commandId);
  return BridgeError::None;
}

void BuildContextMenu(MenuRegistries& registries, ContextMenuModel& model, int typeFlags) {
  if ((typeFlags & (kContextMenuTypePage | kContextMenuTypeFrame)) == 0) return;
  // A page that has named no menu leaves links, images, selections and
  // editable content the engine's own menu (Copy, Paste…); a plain click on
  // it still shows nothing, so that no Reload or Back can reach the app.
  constexpr int kEngineMenuBits =
      kContextMenuTypeLink | kContextMenuTypeMedia | kContextMenuTypeSelection | kContextMenuTypeEditable;
  if (registries.CurrentContextMenuId().empty() && (typeFlags & kEngineMenuBits) != 0) return;
  // Cleared before the lookup, so a current id without an entry, or one without children, leaves
  // an empty menu and not the engine's own.
  model.Clear();
  ContextMenuRegistry& registry = registries.ContextRegistryForMenu(registries.CurrentContextMenuId());
  auto root = registry.ContextEntryForTag(registry.FindTag(registries.CurrentContextMenuId()));
  if (!root) return;
  for (const int tag : root->children) {
    auto entry = registry.ContextEntryForTag(tag);
    // Children are added in list order; one that is hidden or has no entry is passed over and
    // leaves no gap.
    if (!entry || !entry->visible) continue;
    // The title alone makes a separator: its command and its enabled and checked states are not
    // used.
    if (entry->title == kSeparatorTitle) {
      model.AddSeparator();
      continue;
    }
    model.AddItem(tag, entry->title);
    model.SetEnabled(tag, entry->enabled);
    model.SetChecked(tag, entry->checked);
  }
}

std::string CommandForContextItem(MenuRegistries& registries, int commandId) {
  // Takes the tag that BuildContextMenu gave the model as the item's id. The lookup may find no
  // registry, which gives an empty command.
  ContextMenuRegistry* registry = registries.FindContextRegistry(registries.CurrentContextMenuId());
  return registry != nullptr ? registry->CommandForTag(commandId) : std::string();
}

}  // namespace ostrel::context_menus
