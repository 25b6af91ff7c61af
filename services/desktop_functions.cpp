/*
 * Turns the page's desktop requests into calls on DesktopServices and reports the outcome as a
 * BridgeError. The helpers at the top work on plain values without touching the services: they
 * split file types, name the pressed alert button, build key events and check URLs. The functions
 * after them prepare their input with these and then call the services. Dialogs first ask whether
 * a user can answer, and set their output argument even when they refuse. Nothing is remembered
 * here between calls.
 */
#include "services/desktop_functions.h"

#include <algorithm>

#include "services/shortcut_parser.h"

namespace ostrel::desktop {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters a URL may hold as they are: RFC 3986's unreserved and reserved
// ones, plus "#" once and "%" before two hex digits (checked by the caller).
bool IsUrlCharacter(char c) {
  if (IsAsciiLetter(c) || IsAsciiDigit(c)) return true;
  static constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=";
  return kOthers.find(c) != std::string_view::npos;
}

}  // namespace

// Splits at every single space without trimming: "txt  md" with two spaces gives "txt", "" and
// "md", and a trailing space gives an empty last entry. An empty text gives an empty list, not a
// list of one empty entry.
FileTypeList SplitFileTypes(const std::string& fileTypes) {
  FileTypeList types;
  if (fileTypes.empty()) return types;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = fileTypes.find(' ', start);
    if (space == std::string::npos) {
      types.push_back(fileTypes.substr(start));
      return types;
    }
    types.push_back(fileTypes.substr(start, space - start));
    start = space + 1;
  }
}

std::string AnswerForAlertReturn(int returnCode, const std::vector<std::string>& buttonTitles) {
  if (returnCode < kAlertFirstButtonReturn || returnCode > kAlertThirdButtonReturn) return "error";
  // The distance from the first code is the title's index: a code one above
  // kAlertFirstButtonReturn picks buttonTitles[1]. A code in range but without a title, as when
  // the list is empty, gives an empty string and not "error".
  const auto index = static_cast<std::size_t>(returnCode - kAlertFirstButtonReturn);
  return index < buttonTitles.size() ? buttonTitles[index] : std::string();
}

std::array<SynthesizedKeyEvent, 2> KeyEventsForShortcut(const std::string& shortcut) {
  std::string characters = shortcut;
  // Parsed before the events are built, because they take their characters and key equivalent from
  // this same copy; the caller's shortcut stays as it was.
  const std::uint64_t mask = ParseShortcut(characters);
  SynthesizedKeyEvent down{true, mask, characters, KeyEquivalentFromShortcutKey(characters)};
  SynthesizedKeyEvent up = down;
  up.keyDown = false;
  return {down, up};
}

// Checks characters, not structure: a scheme that starts with a letter, a colon, then permitted
// characters. "mailto:x" and even "a:" pass, while ":x", "1a:x" and "a:b c" do not.
bool IsWellFormedUrl(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || !IsAsciiLetter(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  bool seenFragment = false;
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // The length test comes first so that no digit is read past the end: in "a:%4" the sign is
      // at 2 and the size is 4, so 2 + 2 >= 4 refuses it. The step of 2 then skips both digits.
      if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) return false;
      i += 2;
    } else if (c == '#') {
      // This branch has to come before IsUrlCharacter, whose list also holds "#" and would let a
      // second one through, as in "a:b#c#d".
      if (seenFragment) return false;
      seenFragment = true;
    } else if (!IsUrlCharacter(c)) {
      return false;
    }
  }
  return true;
}

BridgeError ShowOpenDialog(DesktopServices& services, bool allowMultipleSelection, bool chooseDirectories,
                           bool chooseFiles, const std::string& title, const std::string& initialDirectory,
                           const std::string& fileTypes, const std::string& prompt, std::vector<std::string>& paths) {
  OpenPanelOptions options;
  options.allowsMultipleSelection = allowMultipleSelection;
  options.canChooseDirectories = chooseDirectories;
  options.canChooseFiles = chooseFiles;
  options.title = title;
  options.initialDirectory = initialDirectory;
  options.prompt = prompt;
  options.allowedFileTypes = SplitFileTypes(fileTypes);
  // Emptied before the check below, so a refused call does not hand back paths the caller's vector
  // already held.
  paths.clear();
  // Nobody could answer the panel: it would never end.
  if (!services.CanAskUser()) return BridgeError::Unknown;
  paths = services.RunOpenPanel(options);
  return BridgeError::None;
}

BridgeError ShowSaveDialog(DesktopServices& services, const std::string& title, const std::string& initialDirectory,
                           const std::string& fileTypes, const std::string& proposedName, std::string& path) {
  SavePanelOptions options;
  options.title = title;
  options.initialDirectory = initialDirectory;
  options.proposedName = proposedName;
  options.allowedFileTypes = SplitFileTypes(fileTypes);
  path.clear();
  if (!services.CanAskUser()) return BridgeError::Unknown;
  path = services.RunSavePanel(options);
  return BridgeError::None;
}

BridgeError ShowMessageDialog(DesktopServices& services, const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonTitles, std::string& answer) {
  // This check comes first because both refusals answer "error" but differ in their result:
  // without windows the call counts as done, while with windows and nobody to ask it fails.
  if (!services.HasWindows()) {
    answer = "error";
    return BridgeError::None;
  }
  if (!services.CanAskUser()) {
    answer = "error";
    return BridgeError::Unknown;
  }
  // At most three buttons are shown, as AnswerForAlertReturn knows three codes. Of five titles the
  // first three appear, and their indices are the same in the full list used for the answer.
  const std::vector<std::string> shown(buttonTitles.begin(),
                                       buttonTitles.begin() + std::min<std::size_t>(buttonTitles.size(), 3));
  answer = AnswerForAlertReturn(services.RunAlert(title, message, shown), buttonTitles);
  return BridgeError::None;
}

BridgeError OpenURLInDefaultBrowser(DesktopServices& services, const std::string& url) {
  if (!IsWellFormedUrl(url)) return BridgeError::Unknown;
  return services.OpenURL(url) ? BridgeError::None : BridgeError::Unknown;
}

BridgeError ShowOSFolder(DesktopServices& services, const std::string& path) {
  if (path.empty()) return BridgeError::Unknown;
  return services.OpenPath(path) ? BridgeError::None : BridgeError::Unknown;
}

BridgeError CopyToClipboard(DesktopServices& services, const std::string& text) {
  return services.CopyTextToClipboard(text) ? BridgeError::None : BridgeError::Unknown;
}

BridgeError AddFileToRecentlyUsedList(DesktopServices& services, const std::string& path) {
  services.NoteRecentDocument(path);
  return BridgeError::None;
}

BridgeError GetSystemFontNames(DesktopServices& services, std::vector<std::string>& families) {
  families = services.FontFamilies();
  return BridgeError::None;
}

BridgeError SendKeyEvent(DesktopServices& services, Window* window, const std::string& shortcut) {
  // Having no window is not an error: the shortcut is dropped and the call succeeds.
  if (window == nullptr) return BridgeError::None;
  // The key goes down, then up; if the first event is not delivered, the second is not sent.
  for (const SynthesizedKeyEvent& event : KeyEventsForShortcut(shortcut)) {
    if (!services.DeliverKeyEvent(*window, event)) return BridgeError::Unknown;
  }
  return BridgeError::None;
}

BridgeError SetDocumentDirtyState(DesktopServices& services, Window* window, bool dirty) {
  // Only the window's mark depends on there being a window; the notification is posted either way.
  if (window != nullptr) services.SetDocumentEdited(*window, dirty);
  services.PostNotification(kDocumentDirtyNotification);
  return BridgeError::None;
}

}  // namespace ostrel::desktop
