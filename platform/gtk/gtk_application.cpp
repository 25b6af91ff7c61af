#include "gtk_application.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>
#include <vector>

namespace ostrel {
namespace {

gboolean OnTerminationSignal(gpointer application) {
  static_cast<GtkApplicationObject*>(application)->TerminationSignal();
  return G_SOURCE_CONTINUE;
}

// Puts `folder` first among the system's configuration folders until
// destroyed, for the toolkit's settings to be read with it.
class LentConfigFolder {
 public:
  explicit LentConfigFolder(const std::string& folder) {
    // A folder with a colon cannot be told apart in the list.
    if (folder.empty() || folder.find(':') != std::string::npos) return;
    const char* current = g_getenv(kVariable);
    if (current != nullptr) saved_ = current;
    had_ = current != nullptr;
    const std::string rest = current != nullptr && *current != '\0' ? current : "/etc/xdg";
    lent_ = g_setenv(kVariable, (folder + ":" + rest).c_str(), TRUE);
  }
  ~LentConfigFolder() {
    if (!lent_) return;
    if (had_) {
      g_setenv(kVariable, saved_.c_str(), TRUE);
    } else {
      g_unsetenv(kVariable);
    }
  }
  LentConfigFolder(const LentConfigFolder&) = delete;
  LentConfigFolder& operator=(const LentConfigFolder&) = delete;

 private:
  static constexpr const char* kVariable = "XDG_CONFIG_DIRS";
  std::string saved_;
  bool had_ = false;
  bool lent_ = false;
};

}  // namespace

void GtkApplicationObject::Create(int argc, char** argv) {
  // GTK takes its own options out of the vector it is given; the shell keeps
  // reading the untouched one.
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);
  int count = argc;
  char** vector = copy.data();
  GtkSettings* settings = nullptr;
  {
    // The application is dark throughout, its menus and dialogs included.
    // The toolkit reads that wish from the application's own settings.ini
    // as it makes its settings, and loads its theme once, dark: set after
    // that, the whole theme would be read a second time (some 35 ms of
    // start-up). The folder is lent to this process's toolkit only; the
    // processes it starts later see the variable as it was.
    LentConfigFolder lent(resourcesDirectory_);
    gtk_init(&count, &vector);
    settings = gtk_settings_get_default();
  }
  g_set_prgname("ostrel");
  g_set_application_name("Zell Ostrel");
  // A user's or the desktop's own settings may still say otherwise (or the
  // folder was not read): the wish is then set as it always was.
  gboolean dark = FALSE;
  if (settings != nullptr) g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
  if (settings != nullptr && !dark) g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  g_unix_signal_add(SIGTERM, OnTerminationSignal, this);
  g_unix_signal_add(SIGINT, OnTerminationSignal, this);
}

void GtkApplicationObject::RunModalAlert(const std::string& messageText) {
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, "%s",
                                             messageText.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), g_get_application_name());
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

void GtkApplicationObject::Terminate() {
  if (terminating_) return;
  if (delegate_ && delegate_->ApplicationShouldTerminate() == TerminateReply::Cancel) return;
  EndNow();
}

void GtkApplicationObject::TerminationSignal() {
  // The session ending (a logout, a shutdown) signals again when the first
  // request got no answer; it must not be kept waiting by a page that never
  // answers.
  if (signalled_ && delegate_ && delegate_->QuitQuestionWaiting()) {
    EndNow();
    return;
  }
  signalled_ = true;
  Terminate();
}

void GtkApplicationObject::EndNow() {
  if (terminating_) return;
  terminating_ = true;
  if (delegate_) delegate_->ApplicationWillTerminate();
  std::exit(0);
}

void GtkApplicationObject::LastWindowClosed() {
  if (!delegate_ || delegate_->ApplicationShouldTerminateAfterLastWindowClosed()) Terminate();
}

}  // namespace ostrel
