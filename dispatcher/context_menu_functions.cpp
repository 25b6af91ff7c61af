/*
 * Connects the page's context menu calls to operations on the menu registries. A row unpacks its
 * arguments by position, starting at index 1, runs one operation and returns that operation's
 * error as its own. The two Get rows also append to the call's results. The state the rows share
 * is the registries object, held by reference, so it must outlive the dispatcher's use of these
 * rows.
 */
#include "dispatcher/context_menu_functions.h"

#include "dispatcher/native_function_dispatcher.h"
#include "services/context_menus.h"
#include "services/menu_command_registry.h"

namespace ostrel {

void LinkContextMenuFunctions(NativeFunctionDispatcher& dispatcher, MenuRegistries& registries) {
  namespace cm = context_menus;
  dispatcher.Link("AddContextMenu", [&registries](NativeCall& call) { return cm::AddContextMenu(registries, call.arguments.GetString(1)); });
  dispatcher.Link("AddContextMenuItem", [&registries](NativeCall& call) {
    const ListValue& a = call.arguments;
    return cm::AddContextMenuItem(registries, a.GetString(1), a.GetString(2), a.GetString(3), a.GetString(4));
  });
  dispatcher.Link("SetContextMenuItemState", [&registries](NativeCall& call) {
    const ListValue& a = call.arguments;
    return cm::SetContextMenuItemState(registries, a.GetString(1), a.GetString(2), a.GetBool(3), a.GetBool(4));
  });
  dispatcher.Link("SetContextMenuItemDisplay", [&registries](NativeCall& call) {
    const ListValue& a = call.arguments;
    return cm::SetContextMenuItemDisplay(registries, a.GetString(1), a.GetString(2), a.GetBool(3));
  });
  dispatcher.Link("SetCurrentContextMenu",
                  [&registries](NativeCall& call) { return cm::SetCurrentContextMenu(registries, call.arguments.GetString(1)); });
  dispatcher.Link("GetContextMenuTitle", [&registries](NativeCall& call) {
    std::string title;
    const BridgeError error = cm::GetContextMenuTitle(registries, call.arguments.GetString(1), call.arguments.GetString(2), title);
    // Appended on failure too, so the answer keeps its one string, which is empty if the lookup
    // set nothing.
    call.results.Append(Value::String(title));
    return error;
  });
  dispatcher.Link("GetContextMenuItemState", [&registries](NativeCall& call) {
    // These starting values are what the page receives if the operation fails without setting
    // them: enabled and not checked.
    bool enabled = true;
    bool checked = false;
    const BridgeError error =
        cm::GetContextMenuItemState(registries, call.arguments.GetString(1), call.arguments.GetString(2), enabled, checked);
    // The page reads results by position, so enabled must stay ahead of checked.
    call.results.Append(Value::Bool(enabled));
    call.results.Append(Value::Bool(checked));
    return error;
  });
  dispatcher.Link("RemoveContextMenuItem", [&registries](NativeCall& call) {
    return cm::RemoveContextMenuItem(registries, call.arguments.GetString(1), call.arguments.GetString(2));
  });
}

}  // namespace ostrel
