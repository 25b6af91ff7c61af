#include "dispatcher/context_menu_functions.h"

#include "dispatcher/native_function_dispatcher.h"
#include "services/context_menus.h"

namespace ostrel {

void LinkContextMenuFunctions(NativeFunctionDispatcher& dispatcher) {
  namespace cm = context_menus;
  dispatcher.Link("AddContextMenu", [](NativeCall& call) { return cm::AddContextMenu(call.arguments.GetString(1)); });
  dispatcher.Link("AddContextMenuItem", [](NativeCall& call) {
    const ListValue& a = call.arguments;
    return cm::AddContextMenuItem(a.GetString(1), a.GetString(2), a.GetString(3), a.GetString(4));
  });
  dispatcher.Link("SetContextMenuItemState", [](NativeCall& call) {
    const ListValue& a = call.arguments;
    return cm::SetContextMenuItemState(a.GetString(1), a.GetString(2), a.GetBool(3), a.GetBool(4));
  });
  dispatcher.Link("SetContextMenuItemDisplay", [](NativeCall& call) {
    const ListValue& a = call.arguments;
    return cm::SetContextMenuItemDisplay(a.GetString(1), a.GetString(2), a.GetBool(3));
  });
  dispatcher.Link("SetCurrentContextMenu",
                  [](NativeCall& call) { return cm::SetCurrentContextMenu(call.arguments.GetString(1)); });
  dispatcher.Link("GetContextMenuTitle", [](NativeCall& call) {
    std::string title;
    const BridgeError error = cm::GetContextMenuTitle(call.arguments.GetString(1), call.arguments.GetString(2), title);
    call.results.Append(Value::String(title));
    return error;
  });
  dispatcher.Link("GetContextMenuItemState", [](NativeCall& call) {
    bool enabled = true;
    bool checked = false;
    const BridgeError error =
        cm::GetContextMenuItemState(call.arguments.GetString(1), call.arguments.GetString(2), enabled, checked);
    call.results.Append(Value::Bool(enabled));
    call.results.Append(Value::Bool(checked));
    return error;
  });
  dispatcher.Link("RemoveContextMenuItem", [](NativeCall& call) {
    return cm::RemoveContextMenuItem(call.arguments.GetString(1), call.arguments.GetString(2));
  });
}

}  // namespace ostrel
