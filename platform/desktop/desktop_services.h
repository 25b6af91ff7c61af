// What the page's desktop functions need of the desktop: panels, alerts,
// the default handlers, the clipboard, recent documents, fonts, synthesized
// keys, the edited mark and a notification. Every call runs on the main
// thread; panels and alerts are modal and return when the user is done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/window.h"

namespace ostrel {

// Extensions without their dot; an empty list accepts every file. Empty items
// accept nothing of their own.
using FileTypeList = std::vector<std::string>;

struct OpenPanelOptions {
  bool allowsMultipleSelection = false;
  bool canChooseDirectories = false;
  bool canChooseFiles = true;
  std::string title;
  // Empty: the panel's own choice.
  std::string initialDirectory;
  // Empty: the panel's own label for its default button.
  std::string prompt;
  FileTypeList allowedFileTypes;
};

struct SavePanelOptions {
  std::string title;
  std::string initialDirectory;
  std::string proposedName;
  FileTypeList allowedFileTypes;
};

// The alert's answer: the first, second or third button in the order they
// were given. Anything else means the alert was dismissed another way.
inline constexpr int kAlertFirstButtonReturn = 1000;
inline constexpr int kAlertSecondButtonReturn = 1001;
inline constexpr int kAlertThirdButtonReturn = 1002;

struct SynthesizedKeyEvent {
  bool keyDown = true;
  // Bits of keyboard.h.
  std::uint64_t modifierFlags = 0;
  std::string characters;
  std::string charactersIgnoringModifiers;
  bool operator==(const SynthesizedKeyEvent&) const = default;
};

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // Absolute paths of the chosen items in the panel's order; empty when
  // cancelled.
  virtual std::vector<std::string> RunOpenPanel(const OpenPanelOptions& options) = 0;
  // The absolute path of the chosen file; empty when cancelled.
  virtual std::string RunSavePanel(const SavePanelOptions& options) = 0;

  virtual bool HasWindows() const = 0;
  // Whether someone could answer a panel or an alert: the display has a
  // keyboard or a pointer. A display without a seat (a headless or kiosk
  // compositor) has neither.
  virtual bool CanAskUser() const = 0;
  // An alert with `messageText` over `informativeText` and one button per
  // title (at most three; none: the platform's single default button).
  // Answers a return code of the constants above, or another value.
  virtual int RunAlert(const std::string& messageText, const std::string& informativeText,
                       const std::vector<std::string>& buttonTitles) = 0;

  // Opens a URL with the default handler of its scheme; false when refused.
  virtual bool OpenURL(const std::string& url) = 0;
  // Opens a file-system item with its default handler (a folder in the file
  // manager); false when refused.
  virtual bool OpenPath(const std::string& path) = 0;

  // Replaces the clipboard's contents with plain text; false when the
  // display has no clipboard to put it on.
  virtual bool CopyTextToClipboard(const std::string& text) = 0;
  virtual void NoteRecentDocument(const std::string& path) = 0;
  // The installed font families in the platform's order.
  virtual std::vector<std::string> FontFamilies() = 0;

  // False when the display has no keyboard to send it from.
  virtual bool DeliverKeyEvent(Window& window, const SynthesizedKeyEvent& event) = 0;
  virtual void SetDocumentEdited(Window& window, bool edited) = 0;
  virtual void PostNotification(const std::string& name) = 0;
};

}  // namespace ostrel
