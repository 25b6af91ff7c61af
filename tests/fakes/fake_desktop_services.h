// A desktop that records what it was asked and answers what the test set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_services.h"

namespace ostrel::fakes {

class FakeDesktopServices : public DesktopServices {
 public:
  // Answers.
  std::vector<std::string> openPanelAnswer;
  std::string savePanelAnswer;
  bool hasWindows = true;
  int alertAnswer = kAlertFirstButtonReturn;
  bool launchesSucceed = true;
  // A display with a keyboard and a pointer, and so a clipboard.
  bool hasSeat = true;
  std::vector<std::string> fonts;
  // Runs while an alert is open, as the main loop does under a real one.
  std::function<void()> whileAlertOpen;

  // What was asked, in order.
  std::vector<std::string> journal;
  std::vector<OpenPanelOptions> openPanels;
  std::vector<SavePanelOptions> savePanels;
  std::vector<std::vector<std::string>> alertButtons;
  std::vector<std::pair<std::string, std::string>> alertTexts;
  std::vector<std::string> opened;
  std::vector<std::string> clipboard;
  std::vector<std::string> recent;
  std::vector<std::pair<const Window*, SynthesizedKeyEvent>> keys;
  std::vector<std::pair<const Window*, bool>> edited;
  std::vector<std::string> notifications;

  std::vector<std::string> RunOpenPanel(const OpenPanelOptions& options) override;
  std::string RunSavePanel(const SavePanelOptions& options) override;
  bool HasWindows() const override { return hasWindows; }
  bool CanAskUser() const override { return hasSeat; }
  int RunAlert(const std::string& messageText, const std::string& informativeText,
               const std::vector<std::string>& buttonTitles) override;
  bool OpenURL(const std::string& url) override;
  bool OpenPath(const std::string& path) override;
  bool CopyTextToClipboard(const std::string& text) override;
  void NoteRecentDocument(const std::string& path) override;
  std::vector<std::string> FontFamilies() override;
  bool DeliverKeyEvent(Window& window, const SynthesizedKeyEvent& event) override;
  void SetDocumentEdited(Window& window, bool isEdited) override;
  void PostNotification(const std::string& name) override;
};

}  // namespace ostrel::fakes
