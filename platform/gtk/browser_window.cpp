/*
 * Opens a top-level GTK window around a new browser's view and ties the two lifetimes together.
 * Open applies the settings, connects the signals, tells the client about the browser and only
 * then loads the page. The window's destroy signal later reports the browser closed and releases
 * the reference held for the window.
 */
#include "browser_window.h"

#include "webkit_engine.h"

namespace ostrel {
namespace {

struct WindowData {
  std::shared_ptr<WebKitBrowser> browser;
};

void OnWindowDestroyed(GtkWidget*, gpointer data) {
  auto* windowData = static_cast<WindowData*>(data);
  // Must come before the delete, which may drop the last reference to the browser.
  windowData->browser->NotifyClosed();
  delete windowData;
}

// The window shows the page's title once it has one.
void OnTitleChanged(WebKitWebView* view, GParamSpec*, gpointer window) {
  const gchar* title = webkit_web_view_get_title(view);
  if (title != nullptr && *title != '\0') gtk_window_set_title(GTK_WINDOW(window), title);
}

}  // namespace

std::shared_ptr<WebKitBrowser> BrowserWindow::Open(ClientPtr client, const std::string& url,
                                                   const BrowserWindowOptions& options) {
  auto browser = WebKitBrowser::Create(std::move(client));
  WebKitSettings* settings = webkit_web_view_get_settings(browser->View());
  WebKitEngine* engine = WebKitEngine::Instance();
  // The engine may be absent; a remote debugging port above 0 turns developer extras on even if
  // the options leave them off.
  const bool inspector = engine != nullptr && engine->Settings().remoteDebuggingPort > 0;
  webkit_settings_set_enable_developer_extras(settings, options.developerExtras || inspector);
  if (!options.webSecurity) {
    webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, TRUE);
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), options.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), options.width, options.height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(browser->View()));
  g_signal_connect(window, "destroy", G_CALLBACK(OnWindowDestroyed), new WindowData{browser});
  // Connected as an object, so the handler goes away with the window and never receives a dead
  // one.
  g_signal_connect_object(browser->View(), "notify::title", G_CALLBACK(OnTitleChanged), window, G_CONNECT_DEFAULT);

  if (auto owner = browser->GetClient()) owner->OnAfterCreated(browser);
  browser->LoadURL(url);
  if (options.show) gtk_widget_show_all(window);
  return browser;
}

GtkWindow* WindowOfBrowser(const WebKitBrowser& browser) {
  // For a view outside any window GTK answers the topmost widget, possibly the view itself, hence
  // the type check.
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(browser.View()));
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

}  // namespace ostrel
