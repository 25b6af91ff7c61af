/*
 * Decides whether a call's arguments have the shape its function expects. Each table row gives the
 * list's size, the types required at certain indexes and the default result for a mismatch. A
 * caller first gets the row from FindNativeFunction and then passes the argument list to its
 * Matches. Types are checked just at the indexes a row lists, so an operation can rely on those
 * alone. The table is built once and stays constant, which keeps pointers to its rows valid.
 */
#include "dispatcher/native_function_table.h"

namespace ostrel {
namespace {

constexpr ArgumentType S = ArgumentType::String;
constexpr ArgumentType B = ArgumentType::Bool;
constexpr ArgumentType I = ArgumentType::Int;
constexpr ArgumentType L = ArgumentType::List;
constexpr ArgumentType P = ArgumentType::Path;

// Types are compared exactly, with no conversion: an Int does not pass for a Bool. A Path is
// stored as a String value and differs from String just in refusing U+0000.
bool Holds(const ListValue& arguments, std::size_t index, ArgumentType type) {
  switch (type) {
    case ArgumentType::String: return arguments.GetType(index) == ValueType::String;
    case ArgumentType::Bool: return arguments.GetType(index) == ValueType::Bool;
    case ArgumentType::Int: return arguments.GetType(index) == ValueType::Int;
    case ArgumentType::List: return arguments.GetType(index) == ValueType::List;
    case ArgumentType::Path: {
      // Get can give null, so the pointer is tested before the value is looked at.
      const Value* value = arguments.Get(index);
      return value != nullptr && value->GetType() == ValueType::String &&
             value->GetStringRef().find('\0') == std::string::npos;
    }
  }
  // Reached just for a value outside the enumeration, since the switch covers each enumerator and
  // has no default.
  return false;
}
constexpr int kAny = -1;

}  // namespace

// "ReadDir" wants 2 entries with a path at index 1: [7, "/tmp"] matches, [7] fails on its size and
// [7, 5] on its type. Most rows leave the callback id at index 0 unchecked; those listing {0, I},
// such as "ShowMessageDialog", also insist that it is an int. A row with kAny and no required
// indexes accepts whatever comes.
bool NativeFunctionSignature::Matches(const ListValue& arguments) const {
  if (entries != kAny && arguments.GetSize() != static_cast<std::size_t>(entries)) return false;
  for (const auto& [index, type] : required) {
    if (!Holds(arguments, index, type)) return false;
  }
  return true;
}

// The static is initialised at the first call, once even if several threads arrive together. When
// adding a row, count the callback id in the size: "WriteFile" has 4 entries, the id, a path and
// two strings. The indexes in the braces count the same way, so the first real argument is 1.
const std::vector<NativeFunctionSignature>& NativeFunctionTable() {
  static const std::vector<NativeFunctionSignature> table = {
      // File system.
      {"ReadDir", 2, {{1, P}}, DefaultResult::EmptyList},
      {"CreateDir", 2, {{1, P}}},
      {"GetFileModificationTime", 2, {{1, P}}},
      {"ReadFile", 3, {{1, P}, {2, S}}},
      {"WriteFile", 4, {{1, P}, {2, S}, {3, S}}},
      {"RenameFile", 3, {{1, P}, {2, P}}},
      {"SetPosixPermissions", 3, {{1, P}, {2, I}}},
      {"DeleteFile", 2, {{1, P}}},
      {"DeleteDir", 2, {{1, P}}},
      {"CopyFile", 3, {{1, P}, {2, P}}},
      {"GetHomeDir", 1, {}},
      // Dialogs and desktop services.
      {"ShowOpenDialog", 9, {{1, B}, {2, B}, {3, B}, {4, S}, {5, P}, {6, S}, {7, S}, {8, S}}, DefaultResult::EmptyList},
      {"ShowSaveDialog", 6, {{1, S}, {2, P}, {3, S}, {4, S}, {5, S}}, DefaultResult::EmptyString},
      {"ShowMessageDialog", 4, {{0, I}, {1, S}, {2, S}, {3, L}}},
      {"SetDocumentDirtyState", 2, {{0, I}, {1, B}}},
      {"ShowMainWindow", 1, {}},
      {"OpenURLInDefaultBrowser", 2, {{1, S}}},
      {"ShowOSFolder", 2, {{1, P}}},
      {"SendKeyEvent", 2, {{1, S}}},
      {"CopyToClipboard", 2, {{1, S}}},
      {"AddFileToRecentlyUsedList", 2, {{1, P}}},
      {"GetSystemFontNames", 1, {}},
      // Live browser and developer tools.
      {"OpenLiveBrowser", 5, {{1, S}, {2, S}, {3, B}, {4, B}}},
      {"CloseLiveBrowser", 2, {{1, S}}},
      {"ShowDeveloperTools", kAny, {}},
      // Application menu.
      {"AddMenu", 5, {{1, S}, {2, S}, {3, S}, {4, S}}},
      {"AddMenuItem", 7, {{1, S}, {2, S}, {3, S}, {4, S}, {5, S}, {6, S}}},
      {"RemoveMenu", 2, {{1, S}}},
      {"RemoveMenuItem", 2, {{1, S}}},
      {"ClaimKey", 3, {{1, S}, {2, S}}},
      {"SetMenuItemState", 4, {{0, I}, {1, S}, {2, B}, {3, B}}},
      {"SetMenuItemDisplay", 3, {{0, I}, {1, S}, {2, B}}},
      {"GetMenuItemState", 2, {{1, S}}},
      {"SetMenuTitle", 3, {{1, S}, {2, S}}},
      {"GetMenuTitle", 2, {{1, S}}},
      // Context menus.
      {"AddContextMenu", 2, {{1, S}}},
      {"AddContextMenuItem", 5, {{1, S}, {2, S}, {3, S}, {4, S}}},
      {"SetContextMenuItemState", 5, {{1, S}, {2, S}, {3, B}, {4, B}}},
      {"SetCurrentContextMenu", 2, {{1, S}}},
      {"SetContextMenuItemDisplay", 4, {{1, S}, {2, S}, {3, B}}},
      {"GetContextMenuTitle", 3, {{1, S}, {2, S}}},
      {"GetContextMenuItemState", 3, {{1, S}, {2, S}}},
      {"RemoveContextMenuItem", 3, {{1, S}, {2, S}}},
      // Quitting.
      {"QuitApplication", kAny, {}},
      {"AbortQuit", kAny, {}},
      // Documents and recent items.
      {"GetPendingFilesToOpen", 1, {}},
      {"GetDroppedFiles", 1, {}},
      {"SetDefaultRecentlyUsedMenuItemStrings", 3, {{1, S}, {2, S}}},
      // Local services.
      {"StartWebServer", 5, {{1, P}, {2, S}, {3, B}, {4, S}}},
      {"StopWebServer", 2, {{1, S}}},
      {"GetNodeState", 1, {}},
      // Usage logging.
      {"UtGetOptIn", 1, {}},
      {"UtSetOptIn", 2, {}},
      {"UtLogEvent", 4, {{1, S}, {2, S}, {3, S}}},
      {"UtNewDataGroup", 4, {{1, S}, {2, S}, {3, S}}},
      {"UtAddToGroup", 4, {{1, I}, {2, S}, {3, S}}},
  };
  return table;
}

// A linear search in table order, so the first row would win if a name appeared twice. The
// comparison is by content and covers the whole string. The returned pointer refers into the
// static table and must not be freed.
const NativeFunctionSignature* FindNativeFunction(const std::string& name) {
  for (const NativeFunctionSignature& signature : NativeFunctionTable()) {
    if (name == signature.name) return &signature;
  }
  return nullptr;
}

}  // namespace ostrel
