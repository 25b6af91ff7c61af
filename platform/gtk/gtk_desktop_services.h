// The desktop services on GTK: GtkFileChooserDialog panels and a
// GtkMessageDialog alert, modal to the key window; GIO's default handlers;
// the CLIPBOARD selection, handed to a clipboard manager where one runs so
// the text outlives the shell; GtkRecentManager; Pango's font families; key
// events put through GTK's event dispatch.
//
// The edited mark is shown in the window title as a "• " prefix, kept in
// front of every title the page sets while the mark is on.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/desktop_services.h"
#include "platform/gtk/gtk_recent_documents.h"

namespace ostrel {

class GtkWindowSystem;

inline constexpr const char* kEditedTitlePrefix = "\u2022 ";

class GtkDesktopServices : public DesktopServices {
 public:
  explicit GtkDesktopServices(GtkWindowSystem& windows) : windows_(windows) {}

  std::vector<std::string> RunOpenPanel(const OpenPanelOptions& options) override;
  std::string RunSavePanel(const SavePanelOptions& options) override;
  bool HasWindows() const override;
  bool CanAskUser() const override;
  int RunAlert(const std::string& messageText, const std::string& informativeText,
               const std::vector<std::string>& buttonTitles) override;
  bool OpenURL(const std::string& url) override;
  bool OpenPath(const std::string& path) override;
  bool CopyTextToClipboard(const std::string& text) override;
  void NoteRecentDocument(const std::string& path) override;
  std::vector<std::string> FontFamilies() override;
  bool DeliverKeyEvent(Window& window, const SynthesizedKeyEvent& event) override;
  void SetDocumentEdited(Window& window, bool edited) override;
  void PostNotification(const std::string& name) override;

  // The edited mark that SetDocumentEdited gave the window.
  static bool IsDocumentEdited(GtkWindow* window);

  // Runs `observer` for every later notification of that name.
  void AddObserver(const std::string& name, std::function<void()> observer);

 private:
  GtkWindow* ParentWindow() const;

  GtkWindowSystem& windows_;
  GtkRecentDocuments recent_;
  std::multimap<std::string, std::function<void()>> observers_;
};

}  // namespace ostrel
