/*
 * Connects dialog, clipboard and desktop calls from the page to operations on one DesktopServices
 * object. A row reads its arguments by position from index 1, runs the operation and returns its
 * error; the dialog and font rows also append one result, whether or not the operation succeeded.
 * Two small helpers turn lists of strings into message lists and back. Rows that act on a window
 * look it up from the calling browser at the time of the call.
 */
#include "dispatcher/desktop_functions.h"

#include "client/client_handler.h"
#include "dispatcher/native_function_dispatcher.h"
#include "services/desktop_functions.h"

namespace ostrel {
namespace {

// An empty vector gives an empty list, so a caller that got no paths still has a list to append.
ListValue StringList(const std::vector<std::string>& strings) {
  ListValue list;
  for (std::size_t i = 0; i < strings.size(); ++i) list.SetString(i, strings[i]);
  return list;
}

// The button titles of a list value; entries that are not strings count as
// empty titles.
std::vector<std::string> Strings(const ListValue& list) {
  std::vector<std::string> strings;
  for (std::size_t i = 0; i < list.GetSize(); ++i) strings.push_back(list.GetString(i));
  return strings;
}

}  // namespace

void LinkDesktopFunctions(NativeFunctionDispatcher& dispatcher, DesktopServices& services) {
  // The lambdas run after this function has returned, so they copy this pointer instead of
  // referring to the local; the services object itself must live as long as the rows.
  DesktopServices* s = &services;
  dispatcher.Link("ShowOpenDialog", [s](NativeCall& call) {
    const ListValue& a = call.arguments;
    std::vector<std::string> paths;
    // Argument 7 is not read here: the last string comes from index 8, so the numbers must not be
    // closed up.
    const BridgeError error = desktop::ShowOpenDialog(*s, a.GetBool(1), a.GetBool(2), a.GetBool(3), a.GetString(4),
                                                      a.GetString(5), a.GetString(6), a.GetString(8), paths);
    call.results.Append(Value::List(StringList(paths)));
    return error;
  });
  dispatcher.Link("ShowSaveDialog", [s](NativeCall& call) {
    const ListValue& a = call.arguments;
    std::string path;
    // Index 4 is skipped in the same way; the last string is argument 5.
    const BridgeError error =
        desktop::ShowSaveDialog(*s, a.GetString(1), a.GetString(2), a.GetString(3), a.GetString(5), path);
    call.results.Append(Value::String(std::move(path)));
    return error;
  });
  dispatcher.Link("ShowMessageDialog", [s](NativeCall& call) {
    const ListValue& a = call.arguments;
    std::string answer;
    const BridgeError error =
        desktop::ShowMessageDialog(*s, a.GetString(1), a.GetString(2), Strings(a.GetList(3)), answer);
    call.results.Append(Value::String(std::move(answer)));
    return error;
  });
  dispatcher.Link("SetDocumentDirtyState", [s](NativeCall& call) {
    // The shared pointer keeps the window alive until the operation returns. A browser without a
    // window gives a null pointer, which is passed on as it is.
    std::shared_ptr<Window> window = call.client.WindowOfBrowser(call.browser);
    return desktop::SetDocumentDirtyState(*s, window.get(), call.arguments.GetBool(1));
  });
  dispatcher.Link("OpenURLInDefaultBrowser",
                  [s](NativeCall& call) { return desktop::OpenURLInDefaultBrowser(*s, call.arguments.GetString(1)); });
  dispatcher.Link("ShowOSFolder",
                  [s](NativeCall& call) { return desktop::ShowOSFolder(*s, call.arguments.GetString(1)); });
  dispatcher.Link("SendKeyEvent", [s](NativeCall& call) {
    std::shared_ptr<Window> window = call.client.WindowOfBrowser(call.browser);
    return desktop::SendKeyEvent(*s, window.get(), call.arguments.GetString(1));
  });
  dispatcher.Link("CopyToClipboard",
                  [s](NativeCall& call) { return desktop::CopyToClipboard(*s, call.arguments.GetString(1)); });
  dispatcher.Link("AddFileToRecentlyUsedList", [s](NativeCall& call) {
    return desktop::AddFileToRecentlyUsedList(*s, call.arguments.GetString(1));
  });
  dispatcher.Link("GetSystemFontNames", [s](NativeCall& call) {
    std::vector<std::string> families;
    const BridgeError error = desktop::GetSystemFontNames(*s, families);
    // Appended after the call has filled `families`; on an error the page still gets a list, with
    // whatever was collected.
    call.results.Append(Value::List(StringList(families)));
    return error;
  });
}

}  // namespace ostrel
