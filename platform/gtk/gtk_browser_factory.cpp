/*
 * Makes a web view, places it in the parent widget if there is one, and announces it to its client
 * before the first load.
 */
#include "gtk_browser_factory.h"

#include <gtk/gtk.h>

#include "platform/linux/startup_timing.h"
#include "webkit_browser.h"

namespace ostrel {

BrowserPtr GtkBrowserFactory::CreateBrowserSync(const WindowInfo& windowInfo, ClientPtr client,
                                                const std::string& url, const BrowserSettings& settings) {
  auto browser = WebKitBrowser::Create(engine_, popupWindows_, std::move(client), settings);
  GtkWidget* view = GTK_WIDGET(browser->View());
  auto* parent = reinterpret_cast<GtkWidget*>(windowInfo.parentView);
  // A GtkBox is also a GtkContainer, so it is tested first; packing is what lets the view expand.
  if (parent != nullptr && GTK_IS_BOX(parent)) {
    gtk_box_pack_start(GTK_BOX(parent), view, TRUE, TRUE, 0);
  } else if (parent != nullptr && GTK_IS_CONTAINER(parent)) {
    gtk_container_add(GTK_CONTAINER(parent), view);
  }
  if (windowInfo.width > 0 && windowInfo.height > 0) {
    // Only a starting size: the view fills its parent as the window changes.
    gtk_widget_set_size_request(view, 1, 1);
  }
  if (!windowInfo.hidden) gtk_widget_show(view);
  // `client` was moved from above, so the browser is asked for it; its handler hears of the
  // browser before LoadURL.
  if (ClientPtr owner = browser->GetClient()) {
    if (LifeSpanHandler* lifeSpan = owner->GetLifeSpanHandler()) lifeSpan->OnAfterCreated(browser);
  }
  LogStartupPhase("web view");
  browser->LoadURL(url);
  return browser;
}

}  // namespace ostrel
