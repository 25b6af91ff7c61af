/*
 * Connects the page's menu bar calls to the NativeMenus object. A row takes its arguments by
 * position from index 1, makes one call on that object and returns its error unchanged. The two
 * Get rows append their results after the call, on failure as well. The object holds the state the
 * rows share and must outlive them.
 */
#include "dispatcher/menu_functions.h"

#include "dispatcher/native_function_dispatcher.h"
#include "services/native_menus.h"

namespace ostrel {

void LinkMenuFunctions(NativeFunctionDispatcher& dispatcher, NativeMenus& menus) {
  // Copied into the lambdas, since this local is gone by the time they run.
  NativeMenus* m = &menus;
  dispatcher.Link("AddMenu", [m](NativeCall& call) {
    const ListValue& a = call.arguments;
    return m->AddMenu(a.GetString(1), a.GetString(2), a.GetString(3), a.GetString(4));
  });
  dispatcher.Link("AddMenuItem", [m](NativeCall& call) {
    const ListValue& a = call.arguments;
    return m->AddMenuItem(a.GetString(1), a.GetString(2), a.GetString(3), a.GetString(4), a.GetString(5),
                          a.GetString(6));
  });
  // Menus and items are removed by the same operation, so this row and the next differ in name
  // only.
  dispatcher.Link("RemoveMenu", [m](NativeCall& call) { return m->RemoveMenuItem(call.arguments.GetString(1)); });
  dispatcher.Link("RemoveMenuItem", [m](NativeCall& call) { return m->RemoveMenuItem(call.arguments.GetString(1)); });
  dispatcher.Link("ClaimKey", [m](NativeCall& call) {
    return m->ClaimKey(call.arguments.GetString(1), call.arguments.GetString(2));
  });
  dispatcher.Link("SetMenuItemState", [m](NativeCall& call) {
    const ListValue& a = call.arguments;
    return m->SetMenuItemState(a.GetString(1), a.GetBool(2), a.GetBool(3));
  });
  dispatcher.Link("SetMenuItemDisplay", [m](NativeCall& call) {
    return m->SetMenuItemDisplay(call.arguments.GetString(1), call.arguments.GetBool(2));
  });
  dispatcher.Link("GetMenuItemState", [m](NativeCall& call) {
    // Unlike the context menu row, this one starts from not enabled, so a failure that sets
    // nothing answers false, false, 0.
    bool enabled = false;
    bool checked = false;
    std::int32_t index = 0;
    const BridgeError error = m->GetMenuItemState(call.arguments.GetString(1), enabled, checked, index);
    // The page reads enabled, checked and index by position, so this order is part of the message
    // format.
    call.results.Append(Value::Bool(enabled));
    call.results.Append(Value::Bool(checked));
    call.results.Append(Value::Int(index));
    return error;
  });
  dispatcher.Link("SetMenuTitle", [m](NativeCall& call) {
    return m->SetMenuTitle(call.arguments.GetString(1), call.arguments.GetString(2));
  });
  dispatcher.Link("GetMenuTitle", [m](NativeCall& call) {
    std::string title;
    const BridgeError error = m->GetMenuTitle(call.arguments.GetString(1), title);
    // Appended whatever the error, so the answer has its string even when no title was found.
    call.results.Append(Value::String(title));
    return error;
  });
}

}  // namespace ostrel
