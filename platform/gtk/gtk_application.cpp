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

}  // namespace

void GtkApplicationObject::Create(int argc, char** argv) {
  // GTK takes its own options out of the vector it is given; the shell keeps
  // reading the untouched one.
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);
  int count = argc;
  char** vector = copy.data();
  gtk_init(&count, &vector);
  g_set_prgname("ostrel");
  g_set_application_name("Zell Ostrel");
  // The application is dark throughout, its menus and dialogs included.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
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
