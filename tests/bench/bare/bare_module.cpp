// The bare program's web-process module: gives every document a global
// `bare.send(operation, argument, payload, callback)` that sends one user
// message (name "operation:id:argument", the payload string's UTF-8 bytes
// as its parameters) and calls `callback(text)` with the answer's bytes as
// a string. Nothing else: no limits, no checks, no conversions of its own.
#include <webkit2/webkit-web-extension.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

WebKitWebPage* thePage = nullptr;
unsigned nextId = 0;
// Keyed by the id in the message name: Send adds an entry, MessageReceived takes it out along with
// its reference.
std::map<unsigned, JSCValue*> callbacks;  // each holds a reference

// Returns undefined at once; the answer arrives later in MessageReceived. A first call
// send("ping", "", "", f) files f under 0 and sends "ping:0:", to be answered by "reply:0". With
// fewer than four arguments, or before a page exists, nothing is sent.
JSCValue* Send(GPtrArray* arguments, gpointer) {
  JSCContext* context = jsc_context_get_current();
  if (arguments->len < 4 || thePage == nullptr) return jsc_value_new_undefined(context);
  auto argument = [&](guint i) { return JSC_VALUE(g_ptr_array_index(arguments, i)); };
  gchar* operation = jsc_value_to_string(argument(0));
  gchar* target = jsc_value_to_string(argument(1));
  GBytes* payload = jsc_value_to_string_as_bytes(argument(2));
  const unsigned id = nextId++;
  callbacks[id] = JSC_VALUE(g_object_ref(argument(3)));
  const std::string name = std::string(operation) + ":" + std::to_string(id) + ":" + target;
  g_free(operation);
  g_free(target);
  // Any bytes form a valid byte array, so the data may be marked as trusted. The variant holds its
  // own reference to them.
  GVariant* parameters = g_variant_new_from_bytes(G_VARIANT_TYPE_BYTESTRING, payload, TRUE);
  g_bytes_unref(payload);
  webkit_web_page_send_message_to_view(thePage, webkit_user_message_new(name.c_str(), parameters), nullptr, nullptr,
                                       nullptr);
  return jsc_value_new_undefined(context);
}

gboolean MessageReceived(WebKitWebPage*, WebKitUserMessage* message, gpointer) {
  const char* name = webkit_user_message_get_name(message);
  if (std::strncmp(name, "reply:", 6) != 0) return FALSE;
  auto found = callbacks.find(static_cast<unsigned>(std::strtoul(name + 6, nullptr, 10)));
  // An id that is unknown or already answered is dropped, yet still counts as handled.
  if (found == callbacks.end()) return TRUE;
  JSCValue* callback = found->second;
  // Erased before the call, since the callback may itself call send and change the map; the
  // reference now belongs to this function, which releases it at the end.
  callbacks.erase(found);
  GBytes* bytes = g_variant_get_data_as_bytes(webkit_user_message_get_parameters(message));
  JSCValue* text = jsc_value_new_string_from_bytes(jsc_value_get_context(callback), bytes);
  g_bytes_unref(bytes);
  JSCValue* result = jsc_value_function_call(callback, JSC_TYPE_VALUE, text, G_TYPE_NONE);
  if (result != nullptr) g_object_unref(result);
  g_object_unref(text);
  g_object_unref(callback);
  return TRUE;
}

// Runs again whenever a new document gets a fresh window object, which would otherwise lack the
// global. Subframes get none.
void WindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame, gpointer) {
  if (!webkit_frame_is_main_frame(frame)) return;
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* object = jsc_value_new_object(context, nullptr, nullptr);
  JSCValue* send = jsc_value_new_function_variadic(context, "send", G_CALLBACK(Send), nullptr, nullptr,
                                                   JSC_TYPE_VALUE);
  jsc_value_object_set_property(object, "send", send);
  jsc_context_set_value(context, "bare", object);
  // The script objects now keep the values alive, so only the local references are dropped.
  g_object_unref(send);
  g_object_unref(object);
  g_object_unref(context);
}

void PageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  thePage = page;
  g_signal_connect(page, "user-message-received", G_CALLBACK(MessageReceived), nullptr);
}

}  // namespace

// WebKit finds this entry point by its exact name, hence the C linkage. The default script world
// is the one the page's own scripts run in, so they can see the global.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
  g_signal_connect(extension, "page-created", G_CALLBACK(PageCreated), nullptr);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(WindowObjectCleared),
                   nullptr);
}
