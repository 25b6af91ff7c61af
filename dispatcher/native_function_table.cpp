#include "dispatcher/native_function_table.h"

namespace ostrel {
namespace {

constexpr ValueType S = ValueType::String;
constexpr ValueType B = ValueType::Bool;
constexpr ValueType I = ValueType::Int;
constexpr ValueType L = ValueType::List;
constexpr int kAny = -1;

}  // namespace

bool NativeFunctionSignature::Matches(const ListValue& arguments) const {
  if (entries != kAny && arguments.GetSize() != static_cast<std::size_t>(entries)) return false;
  for (const auto& [index, type] : required) {
    if (arguments.GetType(index) != type) return false;
  }
  return true;
}

const std::vector<NativeFunctionSignature>& NativeFunctionTable() {
  static const std::vector<NativeFunctionSignature> table = {
      // File system.
      {"ReadDir", 2, {{1, S}}, DefaultResult::EmptyList},
      {"CreateDir", 2, {{1, S}}},
      {"GetFileModificationTime", 2, {{1, S}}},
      {"ReadFile", 3, {{1, S}, {2, S}}},
      {"WriteFile", 4, {{1, S}, {2, S}, {3, S}}},
      {"RenameFile", 3, {{1, S}, {2, S}}},
      {"SetPosixPermissions", 3, {{1, S}, {2, I}}},
      {"DeleteFile", 2, {{1, S}}},
      {"DeleteDir", 2, {{1, S}}},
      {"CopyFile", 3, {{1, S}, {2, S}}},
      {"GetHomeDir", 1, {}},
      // Dialogs and desktop services.
      {"ShowOpenDialog", 9, {{1, B}, {2, B}, {3, B}, {4, S}, {5, S}, {6, S}, {7, S}, {8, S}}, DefaultResult::EmptyList},
      {"ShowSaveDialog", 6, {{1, S}, {2, S}, {3, S}, {4, S}, {5, S}}, DefaultResult::EmptyString},
      {"ShowMessageDialog", 4, {{0, I}, {1, S}, {2, S}, {3, L}}},
      {"SetDocumentDirtyState", 2, {{0, I}, {1, B}}},
      {"ShowMainWindow", 1, {}},
      {"OpenURLInDefaultBrowser", 2, {{1, S}}},
      {"ShowOSFolder", 2, {{1, S}}},
      {"SendKeyEvent", 2, {{1, S}}},
      {"CopyToClipboard", 2, {{1, S}}},
      {"AddFileToRecentlyUsedList", 2, {{1, S}}},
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
      {"StartWebServer", 5, {{1, S}, {2, S}, {3, B}, {4, S}}},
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

const NativeFunctionSignature* FindNativeFunction(const std::string& name) {
  for (const NativeFunctionSignature& signature : NativeFunctionTable()) {
    if (name == signature.name) return &signature;
  }
  return nullptr;
}

}  // namespace ostrel
