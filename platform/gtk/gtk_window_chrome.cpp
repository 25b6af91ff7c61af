// The window operations of the title bar: minimize, zoom, the edited mark
// and the title bar itself.
#include "gtk_desktop_services.h"
#include "gtk_title_bar.h"
#include "gtk_window.h"
#include "platform/linux/startup_timing.h"

namespace ostrel {

void GtkAppWindow::PerformMiniaturize() {
  if (!closed_) gtk_window_iconify(window_);
}

void GtkAppWindow::PerformZoom() {
  if (closed_) return;
  if (gtk_window_is_maximized(window_)) {
    gtk_window_unmaximize(window_);
  } else {
    gtk_window_maximize(window_);
  }
}

bool GtkAppWindow::IsDocumentEdited() const { return GtkDesktopServices::IsDocumentEdited(window_); }

std::shared_ptr<TitleBar> GtkAppWindow::InstallCustomTitleBar(const std::string& imagesDirectory) {
  if (closed_) return nullptr;
  auto titleBar = std::make_shared<GtkTitleBar>(window_, imagesDirectory);
  LogStartupPhase("title bar");
  return titleBar;
}

}  // namespace ostrel
