/*
 * Notes each of these requests in one journal, which gives the order across all kinds, and keeps
 * the arguments in a list per kind. Answers come from fields the test sets beforehand; no panel,
 * alert or program is opened.
 */
#include "tests/fakes/fake_desktop_services.h"

namespace ostrel::fakes {

std::vector<std::string> FakeDesktopServices::RunOpenPanel(const OpenPanelOptions& options) {
  journal.push_back("openPanel");
  openPanels.push_back(options);
  return openPanelAnswer;
}

std::string FakeDesktopServices::RunSavePanel(const SavePanelOptions& options) {
  journal.push_back("savePanel");
  savePanels.push_back(options);
  return savePanelAnswer;
}

int FakeDesktopServices::RunAlert(const std::string& messageText, const std::string& informativeText,
                                  const std::vector<std::string>& buttonTitles) {
  journal.push_back("alert");
  alertTexts.emplace_back(messageText, informativeText);
  alertButtons.push_back(buttonTitles);
  // Runs after the alert is recorded and before the answer is read, so the test can act while the
  // caller waits and can still change alertAnswer.
  if (whileAlertOpen) whileAlertOpen();
  return alertAnswer;
}

bool FakeDesktopServices::OpenURL(const std::string& url) {
  journal.push_back("openURL");
  // Shared with OpenPath, and filled even when the launch is set to fail.
  opened.push_back(url);
  return launchesSucceed;
}

bool FakeDesktopServices::OpenPath(const std::string& path) {
  journal.push_back("openPath");
  opened.push_back(path);
  return launchesSucceed;
}

bool FakeDesktopServices::CopyTextToClipboard(const std::string& text) {
  journal.push_back("clipboard");
  // Without a seat the request is in the journal, but the text is not in the clipboard list.
  if (!hasSeat) return false;
  clipboard.push_back(text);
  return true;
}

void FakeDesktopServices::NoteRecentDocument(const std::string& path) {
  journal.push_back("recent");
  recent.push_back(path);
}

std::vector<std::string> FakeDesktopServices::FontFamilies() {
  journal.push_back("fonts");
  return fonts;
}

bool FakeDesktopServices::DeliverKeyEvent(Window& window, const SynthesizedKeyEvent& event) {
  journal.push_back(event.keyDown ? "keyDown" : "keyUp");
  if (!hasSeat) return false;
  // Only the window's address is kept, for comparison; the window may be gone later.
  keys.emplace_back(&window, event);
  return true;
}

void FakeDesktopServices::SetDocumentEdited(Window& window, bool isEdited) {
  journal.push_back(isEdited ? "edited" : "clean");
  edited.emplace_back(&window, isEdited);
}

void FakeDesktopServices::PostNotification(const std::string& name) {
  journal.push_back("notify:" + name);
  notifications.push_back(name);
}

}  // namespace ostrel::fakes
