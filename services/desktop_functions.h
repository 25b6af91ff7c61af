// The page's desktop functions: panels, the alert, default handlers, the
// clipboard, recent documents, fonts, synthesized keys and the edited mark,
// carried out against the layer's DesktopServices. Each answers one
// BridgeError and fills its results; nothing is logged.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/bridge_error.h"
#include "platform/desktop/desktop_services.h"

namespace ostrel::desktop {

// The page's file types, split at each single space: two spaces in a row
// give an empty item, and an empty text gives no items (any type).
FileTypeList SplitFileTypes(const std::string& fileTypes);

// The alert's answer for a return code: the title of the first, second or
// third button (empty when the list has no such entry), else "error".
std::string AnswerForAlertReturn(int returnCode, const std::vector<std::string>& buttonTitles);

// The key-down and key-up that shortcut text such as "Cmd-A" stands for:
// the mask of ParseShortcut, the remaining text as the characters and the
// same text with ASCII letters lowercased as the characters ignoring
// modifiers.
std::array<SynthesizedKeyEvent, 2> KeyEventsForShortcut(const std::string& shortcut);

// Whether the text is an absolute URL: a scheme (a letter, then letters,
// digits, "+", "-" or ".") and a colon, and nothing but URL characters
// (ASCII without spaces or controls, "%" only before two hex digits).
bool IsWellFormedUrl(const std::string& text);

// Panels and alerts answer Unknown at once (no paths, "error") when nobody
// could answer them (the display has no seat).

BridgeError ShowOpenDialog(DesktopServices& services, bool allowMultipleSelection, bool chooseDirectories,
                           bool chooseFiles, const std::string& title, const std::string& initialDirectory,
                           const std::string& fileTypes, const std::string& prompt, std::vector<std::string>& paths);

BridgeError ShowSaveDialog(DesktopServices& services, const std::string& title, const std::string& initialDirectory,
                           const std::string& fileTypes, const std::string& proposedName, std::string& path);

// At most the first three titles become buttons. "error" without windows.
BridgeError ShowMessageDialog(DesktopServices& services, const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonTitles, std::string& answer);

// Unknown when the text is not a well-formed URL or the desktop refuses it.
BridgeError OpenURLInDefaultBrowser(DesktopServices& services, const std::string& url);
// Unknown for an empty path or when the desktop refuses it.
BridgeError ShowOSFolder(DesktopServices& services, const std::string& path);

// Unknown when the display has no clipboard.
BridgeError CopyToClipboard(DesktopServices& services, const std::string& text);
BridgeError AddFileToRecentlyUsedList(DesktopServices& services, const std::string& path);
BridgeError GetSystemFontNames(DesktopServices& services, std::vector<std::string>& families);

// A key-down then a key-up to `window`; nothing without a window. Unknown
// when the display has no keyboard.
BridgeError SendKeyEvent(DesktopServices& services, Window* window, const std::string& shortcut);

// Sets the window's edited mark (when there is a window) and posts
// kDocumentDirtyNotification on every call.
inline constexpr const char* kDocumentDirtyNotification = "TavikTrafficButtonDirty";
BridgeError SetDocumentDirtyState(DesktopServices& services, Window* window, bool dirty);

}  // namespace ostrel::desktop
