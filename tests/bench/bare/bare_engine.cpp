// A bare WebKitGTK program, the floor the bench measures the shell against:
// one window, one web view, a minimal web-process module of its own
// (bare_module.cpp) and nothing of the shell. It answers the page's
// messages the plainest way the engine allows:
//   "ping:ID:"        answered with an empty payload
//   "read:ID:PATH"    answered with the whole file's bytes
//   "write:ID:PATH"   the payload written to PATH (replaced atomically),
//                     answered with an empty payload
// Answers are user messages named "reply:ID" whose parameters are one byte
// array (the payload). Usage: bare_engine MODULE_DIR URL
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* moduleDirectory = nullptr;

void InitializeExtensions(WebKitWebContext* context, gpointer) {
  webkit_web_context_set_web_extensions_directory(context, moduleDirectory);
}

GVariant* Payload(gchar* data, gsize size) {
  return g_variant_new_from_data(G_VARIANT_TYPE_BYTESTRING, data, size, TRUE, g_free, data);
}

void Reply(WebKitWebView* view, const std::string& id, GVariant* payload) {
  const std::string name = "reply:" + id;
  webkit_web_view_send_message_to_page(view, webkit_user_message_new(name.c_str(), payload), nullptr, nullptr,
                                       nullptr);
}

// With BARE_PHASES set, the moments of its start-up are printed as the
// shell prints its own ("start-up: PHASE at MS ms", from the process's
// start), for the bench to set side by side.
double ProcessStartSeconds() {
  gchar* stat = nullptr;
  if (!g_file_get_contents("/proc/self/stat", &stat, nullptr, nullptr)) return 0;
  const char* at = std::strrchr(stat, ')');
  unsigned long long ticks = 0;
  for (int field = 2; at != nullptr && *at != '\0'; ++at) {
    if (*at == ' ' && ++field == 22) {
      ticks = std::strtoull(at + 1, nullptr, 10);
      break;
    }
  }
  g_free(stat);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Phase(const char* phase) {
  if (g_getenv("BARE_PHASES") == nullptr) return;
  static const double start = ProcessStartSeconds();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double elapsed = (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - start) * 1000;
  g_printerr("start-up: %s at %.1f ms\n", phase, elapsed);
}

void LoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_STARTED) Phase("load started");
  if (event == WEBKIT_LOAD_COMMITTED) Phase("load committed");
  if (event == WEBKIT_LOAD_FINISHED) Phase("page loaded");
}

gboolean MessageReceived(WebKitWebView* view, WebKitUserMessage* message, gpointer) {
  // name = operation ":" id ":" argument
  const std::string name = webkit_user_message_get_name(message);
  const std::size_t first = name.find(':');
  const std::size_t second = first == std::string::npos ? first : name.find(':', first + 1);
  if (second == std::string::npos) return FALSE;
  const std::string operation = name.substr(0, first);
  const std::string id = name.substr(first + 1, second - first - 1);
  const std::string argument = name.substr(second + 1);
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (operation == "ping") {
    Reply(view, id, Payload(nullptr, 0));
  } else if (operation == "read") {
    gchar* contents = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(argument.c_str(), &contents, &size, nullptr)) contents = nullptr, size = 0;
    Reply(view, id, Payload(contents, size));
  } else if (operation == "write") {
    gsize size = 0;
    const void* data = parameters != nullptr ? g_variant_get_fixed_array(parameters, &size, 1) : nullptr;
    g_file_set_contents_full(argument.c_str(), static_cast<const gchar*>(data), static_cast<gssize>(size),
                             G_FILE_SET_CONTENTS_CONSISTENT, 0644, nullptr);
    Reply(view, id, Payload(nullptr, 0));
  } else {
    return FALSE;
  }
  return TRUE;
}

void TitleChanged(WebKitWebView* view, GParamSpec*, gpointer window) {
  const gchar* title = webkit_web_view_get_title(view);
  gtk_window_set_title(GTK_WINDOW(window), title != nullptr ? title : "");
}

}  // namespace

int main(int argc, char** argv) {
  Phase("main");
  gtk_init(&argc, &argv);
  Phase("toolkit");
  if (argc != 3) {
    g_printerr("usage: bare_engine MODULE_DIR URL\n");
    return 2;
  }
  moduleDirectory = argv[1];
  WebKitWebContext* context = webkit_web_context_get_default();
  g_signal_connect(context, "initialize-web-extensions", G_CALLBACK(InitializeExtensions), nullptr);

  Phase("engine");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1000, 700);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  g_signal_connect(view, "user-message-received", G_CALLBACK(MessageReceived), nullptr);
  Phase("web view");
  g_signal_connect(view, "load-changed", G_CALLBACK(LoadChanged), nullptr);
  g_signal_connect(view, "notify::title", G_CALLBACK(TitleChanged), window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, argv[2]);
  gtk_widget_show_all(window);
  Phase("main loop");
  gtk_main();
  return 0;
}
