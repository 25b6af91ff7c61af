/*
 * Drives one WebKitGTK view per browser object and turns its signals into calls on the client's
 * handlers. Create sets up a browser from the given settings, while OnCreate builds popups that
 * share their opener's; both connect signals after a shared_ptr owns the object, because handlers
 * call shared_from_this. Outgoing messages are checked against the limits, brought to the main
 * thread, then sent inline or as a sealed file, and incoming ones are unpacked from the same two
 * forms. Destroying the view leads to NotifyClosed, which sets closed_ before telling the client.
 */
#include "webkit_browser.h"

#include <utility>
#include <vector>

#include "platform/transport/message_codec.h"
#include "platform/transport/sealed_wire.h"
#include "gtk_undo_keys.h"
#include "gtk_window.h"
#include "webkit_context_menu.h"
#include "webkit_engine.h"

namespace ostrel {
namespace {

// A handle on the view's main frame, made anew by each GetMainFrame call. It holds its own
// reference, so the view pointer stays valid after the browser drops its own. The address is a
// copy, so a frame kept across a navigation still reports the document it was made for.
class ViewFrame : public Frame {
 public:
  ViewFrame(WebKitWebView* view, std::string committedUri) : view_(view), committedUri_(std::move(committedUri)) {
    g_object_ref(view_);
  }
  ~ViewFrame() override { g_object_unref(view_); }
  ViewFrame(const ViewFrame&) = delete;
  ViewFrame& operator=(const ViewFrame&) = delete;

  bool IsMain() const override { return true; }
  // The document the main frame shows: the last committed load, not one
  // that is still on its way (the view's own URI changes as a load starts).
  std::string GetURL() const override {
    // Before the first commit there is no stored address, so the view's own URI stands in, and a
    // null one becomes an empty string.
    if (!committedUri_.empty()) return committedUri_;
    const gchar* uri = webkit_web_view_get_uri(view_);
    return uri != nullptr ? uri : "";
  }
  ScriptContextPtr GetV8Context() override { return nullptr; }
  void ExecuteJavaScript(const std::string& code, const std::string& url, int) override {
    // The url labels the script in error messages; the line number is ignored. With no callback,
    // neither the script's result nor an exception gets back to the caller.
    webkit_web_view_evaluate_javascript(view_, code.data(), static_cast<gssize>(code.size()), nullptr, url.c_str(),
                                        nullptr, nullptr, nullptr);
  }
  void LoadURL(const std::string& url) override { webkit_web_view_load_uri(view_, url.c_str()); }
  void LoadString(const std::string& html, const std::string& url) override {
    webkit_web_view_load_alternate_html(view_, html.c_str(), url.c_str(), url.c_str());
  }

 private:
  WebKitWebView* view_;
  std::string committedUri_;
};

// Carries a message to the main loop. The browser is held weakly, so a queued message does not
// prolong its life and is dropped if the browser has gone by the time it runs.
struct PendingSend {
  std::weak_ptr<WebKitBrowser> browser;
  ProcessMessagePtr message;
};

// Lets the client answer a permission request after the signal handler has returned: the extra
// reference keeps the request alive until this object goes.
class PermissionAnswer : public PermissionCallback {
 public:
  explicit PermissionAnswer(WebKitPermissionRequest* request)
      : request_(WEBKIT_PERMISSION_REQUEST(g_object_ref(request))) {}
  ~PermissionAnswer() override { g_object_unref(request_); }
  PermissionAnswer(const PermissionAnswer&) = delete;
  PermissionAnswer& operator=(const PermissionAnswer&) = delete;
  void Continue(bool allow) override {
    allow ? webkit_permission_request_allow(request_) : webkit_permission_request_deny(request_);
  }

 private:
  WebKitPermissionRequest* request_;
};

// The user style sheet of a "data:text/css;...;base64,..." location.
std::string StyleSheetFromDataUrl(const std::string& location) {
  const std::string marker = ";base64,";
  const std::size_t at = location.find(marker);
  if (location.rfind("data:text/css", 0) != 0 || at == std::string::npos) return {};
  gsize size = 0;
  // Decoding starts just past the marker: in "data:text/css;base64,Yg==" the marker is found at 13
  // and is 8 long, so the data begins at 21. The decoded bytes carry their own length and are
  // copied before being freed.
  guchar* bytes = g_base64_decode(location.c_str() + at + marker.size(), &size);
  std::string css(reinterpret_cast<const char*>(bytes), size);
  g_free(bytes);
  return css;
}

// WebKit's URL pattern ("scheme://host/path*") for a location of the forms
// "scheme:", "scheme://host[:port]" and "file:///folder/"; "" for a form it
// cannot express. WebKit's patterns match no port: an origin's pattern
// matches its host on every port.
std::string UrlPatternOf(const std::string& location) {
  if (location.rfind("file://", 0) == 0) {
    gchar* uri = g_filename_to_uri(location.substr(7).c_str(), nullptr, nullptr);
    if (uri == nullptr) return {};
    std::string pattern = std::string(uri) + "*";
    g_free(uri);
    return pattern;
  }
  const std::size_t separator = location.find("://");
  if (separator == std::string::npos) {
    return !location.empty() && location.back() == ':' ? location + "//*/*" : std::string();
  }
  std::string host = location.substr(separator + 3);
  const std::size_t bracket = host.rfind(']');
  const std::size_t colon = host.rfind(':');
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) host.erase(colon);
  return location.substr(0, separator + 3) + host + "/*";
}

// The user style sheet of `settings`, limited to its documents.
void AddUserStyleSheet(WebKitWebView* view, const BrowserSettings& settings) {
  const std::string css = StyleSheetFromDataUrl(settings.userStyleSheetLocation);
  if (css.empty()) return;
  std::vector<std::string> patterns;
  for (const std::string& location : settings.userStyleSheetDocuments) {
    if (std::string pattern = UrlPatternOf(location); !pattern.empty()) patterns.push_back(std::move(pattern));
  }
  // Locations given but none expressible: the sheet applies nowhere.
  if (!settings.userStyleSheetDocuments.empty() && patterns.empty()) return;
  // These pointers refer to the strings inside patterns, so they are taken once that vector is
  // complete; a later push_back could move the strings. WebKit finds the end of the list by the
  // final null.
  std::vector<const gchar*> allowList;
  for (const std::string& pattern : patterns) allowList.push_back(pattern.c_str());
  allowList.push_back(nullptr);
  // A null allow list means all documents. That is why the case of given but inexpressible
  // locations had to return above: it would otherwise widen the sheet to each page.
  WebKitUserStyleSheet* sheet =
      webkit_user_style_sheet_new(css.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER,
                                  patterns.empty() ? nullptr : allowList.data(), nullptr);
  webkit_user_content_manager_add_style_sheet(webkit_web_view_get_user_content_manager(view), sheet);
  // The content manager keeps its own reference, so the one from creation is released here.
  webkit_user_style_sheet_unref(sheet);
}

}  // namespace

std::shared_ptr<WebKitBrowser> WebKitBrowser::Create(WebKitEngine& engine, GtkWindowSystem* popupWindows,
                                                     ClientPtr client, const BrowserSettings& settings) {
  std::shared_ptr<WebKitBrowser> browser(
      new WebKitBrowser(std::move(client), popupWindows, engine, engine.Context(), nullptr));
  WebKitSettings* viewSettings = webkit_web_view_get_settings(browser->view_);
  // The inspector (and the context menu's Inspect Element) only when the
  // developer asked for it on the command line; ShowDeveloperTools turns it
  // on later.
  webkit_settings_set_enable_developer_extras(
      viewSettings, engine.Settings().remoteDebuggingRequested && engine.Settings().remoteDebuggingPort > 0);
  // Scripts may open windows without a user gesture; such requests arrive at OnCreate, where the
  // client can still refuse them.
  webkit_settings_set_javascript_can_open_windows_automatically(viewSettings, TRUE);
  // This relaxes the access rules for documents loaded from file: addresses; the two settings do
  // not alter them for documents from the network.
  if (settings.webSecurityDisabled) {
    webkit_settings_set_allow_file_access_from_file_urls(viewSettings, TRUE);
    webkit_settings_set_allow_universal_access_from_file_urls(viewSettings, TRUE);
  }
  // A page taken from the back-forward cache would come back with bindings
  // whose context is gone: every history load makes its document anew.
  webkit_settings_set_enable_page_cache(viewSettings, FALSE);
  AddUserStyleSheet(browser->view_, settings);
  // Comes after the settings and style sheet, and after the shared_ptr has taken ownership: a
  // handler that called shared_from_this earlier would throw.
  browser->ConnectSignals();
  return browser;
}

WebKitBrowser::WebKitBrowser(ClientPtr client, GtkWindowSystem* popupWindows, WebKitEngine& engine,
                             WebKitWebContext* context, WebKitWebView* relatedView)
    : client_(std::move(client)), popupWindows_(popupWindows), engine_(engine), heap_(engine.Heap()) {
  // A popup shares its opener's web process, settings and content manager.
  view_ = relatedView != nullptr ? WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(relatedView))
                                 : WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  // A new widget has a floating reference. Sinking it makes this object an owner, so view_ remains
  // a valid pointer after the widget is destroyed or removed from its container.
  g_object_ref_sink(view_);
  identifier_ = static_cast<int>(webkit_web_view_get_page_id(view_));
}

WebKitBrowser::~WebKitBrowser() {
  if (view_ != nullptr) {
    // The container or a ViewFrame may keep the view alive longer than this object. The handlers
    // hold a raw pointer to it, so they are disconnected before the reference is given up.
    g_signal_handlers_disconnect_by_data(view_, this);
    g_object_unref(view_);
  }
}

void WebKitBrowser::ConnectSignals() {
  ConnectLoadSignals();
  g_signal_connect(view_, "user-message-received", G_CALLBACK(OnUserMessageReceived), this);
  g_signal_connect(view_, "destroy", G_CALLBACK(OnViewDestroyed), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(OnPermissionRequest), this);
  g_signal_connect(view_, "drag-data-received", G_CALLBACK(OnDragDataReceived), this);
  g_signal_connect(view_, "notify::title", G_CALLBACK(OnTitleChanged), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(OnContextMenu), this);
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
  // GLib runs handlers in the order they were connected, so for one load event OnLoadChanged runs
  // before OnLoadCommitted. The client is told of start and finish, not of commit: at the start
  // GetMainFrame still gives the previous address, at the finish the new one.
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "close", G_CALLBACK(OnClose), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadCommitted), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  CarryOutUnhandledUndoKeys(view_);
}

GtkWidget* WebKitBrowser::OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  auto* opener = static_cast<WebKitBrowser*>(self);
  GtkWindowSystem* popupWindows = opener->popupWindows_;
  // Returning null tells WebKit that no view was made, so the page's request to open a window
  // fails.
  if (popupWindows == nullptr || opener->closed_) return nullptr;
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const gchar* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  const std::string target = uri != nullptr ? uri : "";
  LifeSpanHandler* lifeSpan = opener->client_ ? opener->client_->GetLifeSpanHandler() : nullptr;
  WindowInfo info;
  // The client may fill in info while deciding; returning true cancels the popup. Its position,
  // size and hidden flag are used from here on, and a size left at zero gives the window a default
  // one for now.
  if (lifeSpan != nullptr && lifeSpan->OnBeforePopup(opener->shared_from_this(), opener->GetMainFrame(), target, info)) {
    return nullptr;
  }
  std::shared_ptr<GtkAppWindow> window = popupWindows->CreatePopupWindow(
      Rect{static_cast<double>(info.x), static_cast<double>(info.y), static_cast<double>(info.width),
           static_cast<double>(info.height)});
  // The context may be null because the opener's view is passed, and the constructor then makes a
  // related view, which WebKit requires for the view returned from this signal. Create is
  // bypassed, since its settings and style sheet are already shared.
  std::shared_ptr<WebKitBrowser> popup(new WebKitBrowser(opener->client_, popupWindows, opener->engine_, nullptr, view));
  popup->isPopup_ = true;
  popup->popupInfo_ = info;
  popup->ConnectSignals();
  // The window is not presented here: WebKit emits this signal when the new view's window
  // properties are known and it may be shown.
  g_signal_connect(popup->view_, "ready-to-show", G_CALLBACK(OnReadyToShow), popup.get());
  gtk_box_pack_start(GTK_BOX(reinterpret_cast<GtkWidget*>(window->ContentView())), GTK_WIDGET(popup->view_), TRUE,
                     TRUE, 0);
  gtk_widget_show(GTK_WIDGET(popup->view_));
  // The client keeps the browser from here on (by its view).
  if (lifeSpan != nullptr) lifeSpan->OnAfterCreated(popup);
  return GTK_WIDGET(popup->view_);
}

void WebKitBrowser::OnReadyToShow(WebKitWebView* view, gpointer self) {
  auto* popup = static_cast<WebKitBrowser*>(self);
  if (popup->popupWindows_ == nullptr || popup->closed_) return;
  std::shared_ptr<Window> window = popup->popupWindows_->WindowForView(reinterpret_cast<ViewHandle>(view));
  auto gtkWindow = std::dynamic_pointer_cast<GtkAppWindow>(window);
  if (!gtkWindow) return;
  // A popup whose size the client left alone takes the one the page asked
  // for.
  if (popup->popupInfo_.width <= 0 || popup->popupInfo_.height <= 0) {
    // Position and size are taken together. If the client left the width at 0 and the page asked
    // for 400 by 300 at 50, 60, the window gets all four values. A geometry without a positive
    // width and height leaves the window as it was created.
    GdkRectangle geometry{};
    webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(view), &geometry);
    if (geometry.width > 0 && geometry.height > 0) {
      gtk_window_resize(gtkWindow->Widget(), geometry.width, geometry.height);
      gtk_window_move(gtkWindow->Widget(), geometry.x, geometry.y);
    }
  }
  if (!popup->popupInfo_.hidden) gtk_window_present(gtkWindow->Widget());
}

void WebKitBrowser::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (browser->closed_ || !browser->client_) return;
  PageProcessHandler* pages = browser->client_->GetPageProcessHandler();
  browser->engine_.NoteLoadEvent(event);
  // The page process handler hears of a finished load before the load handler does, and hears of
  // it even when there is no load handler.
  if (event == WEBKIT_LOAD_FINISHED && pages != nullptr) pages->OnPageLoaded(browser->shared_from_this());
  LoadHandler* handler = browser->client_->GetLoadHandler();
  if (handler == nullptr) return;
  // Holds the browser through the callbacks, in which the client may let go of its own reference.
  auto keep = browser->shared_from_this();
  if (event == WEBKIT_LOAD_STARTED) handler->OnLoadStart(keep, browser->GetMainFrame());
  if (event == WEBKIT_LOAD_FINISHED) handler->OnLoadEnd(keep, browser->GetMainFrame());
}

// The page closed its own window (window.close()): a popup's window closes
// without asking the page again.
void WebKitBrowser::OnClose(WebKitWebView* view, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  // For a browser that is not a popup, a page's window.close() has no effect here.
  if (!browser->isPopup_ || browser->popupWindows_ == nullptr) return;
  std::shared_ptr<Window> window = browser->popupWindows_->WindowForView(reinterpret_cast<ViewHandle>(view));
  if (!window) return;
  // The flag has to be set before PerformClose, so that the delegate already knows the close is
  // final when it is consulted.
  if (auto delegate = window->GetDelegate()) delegate->SetIsReallyClosing();
  window->PerformClose();
}

void WebKitBrowser::OnLoadCommitted(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const gchar* uri = webkit_web_view_get_uri(view);
  auto* browser = static_cast<WebKitBrowser*>(self);
  // The generation rises with each commit and also when the web process ends, so a value
  // remembered earlier tells whether the page has been replaced since.
  ++browser->pageGeneration_;
  // Guards the string against GetMainFrame, which copies it under the same lock. The counter is
  // raised outside it.
  std::lock_guard lock(browser->committedLock_);
  browser->committedUri_ = uri != nullptr ? uri : "";
}

std::shared_ptr<Frame> WebKitBrowser::GetMainFrame() {
  // Null once the browser has closed, so a caller has to check before using the frame.
  if (closed_) return nullptr;
  std::lock_guard lock(committedLock_);
  return std::make_shared<ViewFrame>(view_, committedUri_);
}

void WebKitBrowser::LoadURL(const std::string& url) {
  if (!closed_) webkit_web_view_load_uri(view_, url.c_str());
}

bool WebKitBrowser::SendProcessMessage(ProcessId target, ProcessMessagePtr message) {
  // Messages go to the renderer only; another target or a null message is refused.
  if (target != ProcessId::Renderer || !message) return false;
  // The web process would refuse it: it is not sent, and the sender hears so.
  if (!transport::WithinWireLimits(message->GetArgumentList())) {
    g_debug("message \"%s\" not sent: its arguments are beyond the message limits", message->GetName().c_str());
    return false;
  }
  if (g_main_context_is_owner(g_main_context_default())) return SendOnMainThread(message);
  // From another thread: hand the message to the main loop.
  auto* pending = new PendingSend{weak_from_this(), std::move(message)};
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* send = static_cast<PendingSend*>(data);
        if (auto browser = send->browser.lock()) browser->SendOnMainThread(send->message);
        return G_SOURCE_REMOVE;
      },
      pending, [](gpointer data) { delete static_cast<PendingSend*>(data); });
  // Here true means queued. The outcome of SendOnMainThread is not reported back to the other
  // thread, unlike on the main thread, where its result is returned.
  return true;
}

bool WebKitBrowser::SendOnMainThread(const ProcessMessagePtr& message) {
  if (closed_) return false;
  const std::size_t size = transport::WireSize(message->GetArgumentList());
  heap_.NotePayload(size);
  // A large list goes in a sealed memory file beside the message, which the
  // engine passes on without copying it; the inline form is the fallback.
  const ListValue& arguments = message->GetArgumentList();
  // A descriptor of -1 means inline, either because the list is below the threshold or because the
  // file could not be written. At or above the threshold the marker takes the place of the
  // arguments and carries just the size.
  const int sealed = size >= transport::kSealedWireBytes ? transport::WriteSealedWire(arguments, size) : -1;
  GVariant* parameters = sealed >= 0 ? transport::SealedWireMarker(size) : transport::EncodeList(arguments);
  if (parameters == nullptr) {
    g_debug("message \"%s\" not sent: no memory for its %zu bytes", message->GetName().c_str(), size);
    return false;
  }
  // Nobody else holds the message: its values go before the engine copies
  // the wire form, so a large payload is held twice at most, not three times.
  if (message.use_count() == 1) message->GetArgumentList().Clear();
  WebKitUserMessage* userMessage = nullptr;
  if (sealed >= 0) {
    // The list takes over the descriptor, so it is not closed here. The message holds its own
    // reference to the list, which allows this one to be released.
    GUnixFDList* files = g_unix_fd_list_new_from_array(&sealed, 1);
    userMessage = webkit_user_message_new_with_fd_list(message->GetName().c_str(), parameters, files);
    g_object_unref(files);
  } else {
    userMessage = webkit_user_message_new(message->GetName().c_str(), parameters);
  }
  // The new message has a floating reference, which this call consumes, so nothing is unreferenced
  // afterwards. There is no reply callback: true means handed to WebKit, not received by the page.
  webkit_web_view_send_message_to_page(view_, userMessage, nullptr, nullptr, nullptr);
  return true;
}

void WebKitBrowser::CloseBrowser(bool) {
  // A second call does nothing. The first destroys the widget, whose "destroy" signal runs
  // OnViewDestroyed and then NotifyClosed, and that sets closed_.
  if (closed_) return;
  // Destroying the view tells the client; the window goes on its own close.
  gtk_widget_destroy(GTK_WIDGET(view_));
}

void WebKitBrowser::SetFocus(bool focus) {
  if (closed_) return;
  if (focus) {
    gtk_widget_grab_focus(GTK_WIDGET(view_));
  } else if (GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_)); GTK_IS_WINDOW(top)) {
    // Focus is cleared only if this view has it; otherwise another widget in the same window would
    // lose the keyboard.
    if (gtk_window_get_focus(GTK_WINDOW(top)) == GTK_WIDGET(view_)) gtk_window_set_focus(GTK_WINDOW(top), nullptr);
  }
}

void WebKitBrowser::NotifyClosed() {
  if (closed_) return;
  // Set before the client is called, so a CloseBrowser or a further NotifyClosed from inside those
  // callbacks returns at once.
  closed_ = true;
  // The client may drop its last reference in OnBeforeClose; this one keeps the object alive until
  // both calls are done.
  auto self = shared_from_this();
  if (LifeSpanHandler* lifeSpan = client_ ? client_->GetLifeSpanHandler() : nullptr) {
    lifeSpan->DoClose(self);
    lifeSpan->OnBeforeClose(self);
  }
}

gboolean WebKitBrowser::OnUserMessageReceived(WebKitWebView*, WebKitUserMessage* message, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (browser->closed_ || !browser->client_) return FALSE;
  // A list that does not decode still reaches the client, refused, so that
  // its call is answered.
  GVariant* parameters = webkit_user_message_get_parameters(message);
  const char* name = webkit_user_message_get_name(message);
  ProcessMessagePtr processMessage;
  std::uint64_t sealedSize = 0;
  if (transport::IsSealedWireMarker(parameters, sealedSize)) {
    // A large list came in a sealed memory file, which is checked before it
    // is mapped. One that fails the checks (only a broken web process sends
    // such a file) or does not decode arrives refused, with the id of its
    // first entry when the file is sealed.
    browser->heap_.NotePayload(static_cast<std::size_t>(sealedSize));
    processMessage = ProcessMessage::Create(name != nullptr ? name : "");
    // The size announced in the marker is passed along with the files to read. With no list back,
    // the message is still delivered, marked as refused.
    if (std::optional<ListValue> list = transport::ReadSealedFiles(webkit_user_message_get_fd_list(message), sealedSize)) {
      processMessage->GetArgumentList() = std::move(*list);
    } else {
      g_debug("message \"%s\" arrives refused: its sealed file does not read", name != nullptr ? name : "");
      processMessage->SetArgumentsRefused();
      const auto id = transport::PeekSealedCallbackId(webkit_user_message_get_fd_list(message));
      // The id goes in entry 0, where the receiver would find it in an intact list, so the refusal
      // can be matched to the waiting call.
      if (id) processMessage->GetArgumentList().SetInt(0, *id);
    }
  } else {
    if (parameters != nullptr) browser->heap_.NotePayload(g_variant_get_size(parameters));
    processMessage = transport::DecodeMessage(name, parameters);
  }
  // TRUE tells WebKit the message was handled, FALSE that this handler did not take it.
  return browser->client_->OnProcessMessageReceived(browser->shared_from_this(), ProcessId::Renderer,
                                                     processMessage)
             ? TRUE
             : FALSE;
}

void WebKitBrowser::OnTitleChanged(WebKitWebView* view, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  DisplayHandler* handler = browser->client_ ? browser->client_->GetDisplayHandler() : nullptr;
  const gchar* title = webkit_web_view_get_title(view);
  // WebKit reports a missing title as null; the client gets an empty string instead.
  if (handler != nullptr && !browser->closed_) handler->OnTitleChange(browser->shared_from_this(), title ? title : "");
}

gboolean WebKitBrowser::OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit,
                                      gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  ContextMenuHandler* handler = browser->client_ ? browser->client_->GetContextMenuHandler() : nullptr;
  if (handler == nullptr || browser->closed_) return FALSE;
  // A command can be chosen after this handler has returned, so the callback holds the browser
  // weakly and looks up the handler again. If the browser has gone, the choice is ignored.
  std::weak_ptr<WebKitBrowser> weak = browser->weak_from_this();
  WebKitContextMenuModel model([weak](int commandId) {
    auto chosen = weak.lock();
    ContextMenuHandler* target = chosen && chosen->client_ ? chosen->client_->GetContextMenuHandler() : nullptr;
    if (target != nullptr) target->OnContextMenuCommand(chosen, commandId);
  });
  handler->OnBeforeContextMenu(browser->shared_from_this(),
                               ContextMenuTypeFlags(webkit_hit_test_result_get_context(hit), false), model);
  if (!model.Cleared()) return FALSE;  // the engine's own menu
  if (model.IsEmpty()) return TRUE;   // no menu at all
  // The client cleared the menu and added its own items: they are put into WebKit's menu object,
  // and FALSE then lets WebKit show it.
  model.FillMenu(menu);
  return FALSE;
}

void WebKitBrowser::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  // Losing the process also ends the current page, so the generation rises before the client hears
  // of it, and does so even without a handler.
  ++browser->pageGeneration_;
  PageProcessHandler* handler = browser->client_ ? browser->client_->GetPageProcessHandler() : nullptr;
  if (handler != nullptr && !browser->closed_) handler->OnRenderProcessTerminated(browser->shared_from_this());
}

void WebKitBrowser::OnViewDestroyed(GtkWidget*, gpointer self) { static_cast<WebKitBrowser*>(self)->NotifyClosed(); }

gboolean WebKitBrowser::OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  GeolocationHandler* handler = browser->client_ ? browser->client_->GetGeolocationHandler() : nullptr;
  // Requests other than geolocation are left to WebKit's default handling by returning FALSE.
  if (handler == nullptr || !WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return FALSE;
  const std::string url = browser->GetMainFrame() ? browser->GetMainFrame()->GetURL() : "";
  // Returning true means the client has taken the request and answers through Continue, now or
  // later. The url is the main frame's committed address, or empty once the browser is closed.
  return handler->OnRequestGeolocationPermission(browser->shared_from_this(), url,
                                                 std::make_shared<PermissionAnswer>(request))
             ? TRUE
             : FALSE;
}

void WebKitBrowser::OnDragDataReceived(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint,
                                       gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  DragHandler* handler = browser->client_ ? browser->client_->GetDragHandler() : nullptr;
  if (handler == nullptr || data == nullptr) return;
  DragData drag;
  if (gchar** uris = gtk_selection_data_get_uris(data)) {
    for (gchar** uri = uris; *uri != nullptr; ++uri) {
      if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
        drag.fileNames.emplace_back(path);
        g_free(path);
      }
    }
    g_strfreev(uris);
    drag.isFile = !drag.fileNames.empty();
  }
  // Text is read when no local file was found, so a dragged web link can still arrive as text.
  if (!drag.isFile) {
    if (guchar* text = gtk_selection_data_get_text(data)) {
      drag.text = reinterpret_cast<const char*>(text);
      g_free(text);
    }
  }
  handler->OnDragEnter(browser->shared_from_this(), drag, 0);
}

}  // namespace ostrel
