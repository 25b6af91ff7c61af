/*
 * Bridges web pages to native handlers in the web process. Registered scripts wait in
 * `extensions_` until a frame's window object is cleared; if the policy admits that document, they
 * run in its new context, where each native declaration becomes a function that leads back to the
 * extension's handler. `browsers_` ties the page, context and message callbacks together: an entry
 * is made when a page is created and dropped when it is destroyed, and a signal for a page without
 * one is ignored. Throughout, the application's handler is optional, so page tracking works
 * without it.
 */
#include "extension_host.h"

#include <map>
#include <memory>
#include <string>

#include "platform/engine/extension_source.h"
#include "platform/transport/layer_messages.h"
#include "platform/transport/message_codec.h"
#include "platform/transport/sealed_wire.h"
#include "web_page_browser.h"

namespace ostrel {
namespace {

constexpr char kBinderName[] = "__ostrelNativeBinder";

// One native function of an extension, bound to the context it was made in.
struct NativeBinding {
  // Weak because the script function owns this binding and lives in the engine's context, which
  // `JscScriptContext` holds a reference to; a strong pointer would close a cycle.
  std::weak_ptr<JscScriptContext> context;
  std::string name;
  std::shared_ptr<ScriptHandler> handler;
};

// Runs when script calls a bound native. A page may still hold the function after its context was
// released, so validity is checked on each call and the handler isn't reached then. Each argument
// is wrapped with a reference of its own, so the handler may keep it beyond the call.
JSCValue* CallNative(GPtrArray* arguments, gpointer data) {
  auto* binding = static_cast<NativeBinding*>(data);
  std::shared_ptr<JscScriptContext> context = binding->context.lock();
  if (!context || !context->IsValid()) return nullptr;
  ScriptValueList scriptArguments;
  for (guint i = 0; i < arguments->len; ++i) {
    scriptArguments.push_back(std::make_shared<JscScriptValue>(JSC_VALUE(g_ptr_array_index(arguments, i))));
  }
  ScriptValuePtr retval;
  std::string exception;
  {
    ScriptContextScope scope(context);
    binding->handler->Execute(binding->name, nullptr, scriptArguments, retval, exception);
  }
  auto* result = dynamic_cast<JscScriptValue*>(retval.get());
  // The engine takes over the returned reference while `retval` drops its own at the end, hence
  // the extra one. A handler that leaves `retval` empty yields undefined.
  return result != nullptr ? JSC_VALUE(g_object_ref(result->Get())) : jsc_value_new_undefined(context->Get());
}

// The binder that the rewritten script calls once per declaration.
struct Binder {
  std::weak_ptr<JscScriptContext> context;
  std::shared_ptr<ScriptHandler> handler;
};

// Turns the declared name in the first argument into a callable function. The name is copied out
// before the bytes are released, and the binding shares the binder's handler, so the function
// outlives the binder.
JSCValue* BindNative(GPtrArray* arguments, gpointer data) {
  auto* binder = static_cast<Binder*>(data);
  std::shared_ptr<JscScriptContext> context = binder->context.lock();
  if (!context || arguments->len < 1) return nullptr;
  GBytes* bytes = jsc_value_to_string_as_bytes(JSC_VALUE(g_ptr_array_index(arguments, 0)));
  gsize size = 0;
  const char* data_ = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string name(data_, size);
  g_bytes_unref(bytes);
  // Owned by the new function from here on: the destroy callback below deletes it when the engine
  // drops the function.
  auto* binding = new NativeBinding{context, name, binder->handler};
  return jsc_value_new_function_variadic(
      context->Get(), name.c_str(), G_CALLBACK(CallNative), binding,
      [](gpointer p) { delete static_cast<NativeBinding*>(p); }, JSC_TYPE_VALUE);
}

}  // namespace

void ExtensionHost::InstallExtensions(const std::shared_ptr<JscScriptContext>& context) {
  JSCContext* jsc = context->Get();
  JSCValue* global = jsc_context_get_global_object(jsc);
  for (const RegisteredExtension& extension : extensions_) {
    auto* binder = new Binder{context, extension.handler};
    // A fresh binder per extension, so natives declared by one script reach that extension's
    // handler and not another's.
    JSCValue* binderFunction = jsc_value_new_function_variadic(
        jsc, kBinderName, G_CALLBACK(BindNative), binder, [](gpointer p) { delete static_cast<Binder*>(p); },
        JSC_TYPE_VALUE);
    // Configurable so that the delete after the script succeeds; otherwise the page's own scripts
    // would find the binder on the global object.
    jsc_value_object_define_property_data(global, kBinderName, JSC_VALUE_PROPERTY_CONFIGURABLE, binderFunction);
    const std::string uri = "ostrel-extension://" + extension.name + ".js";
    JSCValue* result = jsc_context_evaluate_with_source_uri(jsc, extension.script.data(),
                                                            static_cast<gssize>(extension.script.size()), uri.c_str(), 1);
    if (result != nullptr) g_object_unref(result);
    // A broken script must not stop the page: its error goes to the debug
    // log only.
    if (JSCException* exception = jsc_context_get_exception(jsc)) {
      char* report = jsc_exception_report(exception);
      g_debug("extension script %s failed: %s", uri.c_str(), report != nullptr ? report : "");
      g_free(report);
      // Without this the next extension's check would find the old exception and blame the wrong
      // script.
      jsc_context_clear_exception(jsc);
    }
    // Functions already bound keep working, as each carries its own binding.
    jsc_value_object_delete_property(global, kBinderName);
    g_object_unref(binderFunction);
  }
  g_object_unref(global);
}

RenderProcessHandler* ExtensionHost::Handler() const { return app_ ? app_->GetRenderProcessHandler() : nullptr; }

void ExtensionHost::ReleaseContext(const std::shared_ptr<WebPageBrowser>& browser, const std::shared_ptr<JscScriptContext>& context,
                    const FramePtr& frame) {
  // A frame's first document replaces nothing, so there may be no context to release.
  if (!context) return;
  // Marked before the handler is told, so natives called from here on are refused and the handler
  // sees an invalid context.
  context->Release();
  if (RenderProcessHandler* handler = Handler()) handler->OnContextReleased(browser, frame, context);
}

void ExtensionHost::OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame,
                                          gpointer data) {
  auto* host = static_cast<ExtensionHost*>(data);
  auto found = host->browsers_.find(page);
  if (found == host->browsers_.end()) return;
  std::shared_ptr<WebPageBrowser> browser = found->second;
  const std::uint64_t frameId = webkit_frame_get_id(frame);
  JSCContext* jsc = webkit_frame_get_js_context_for_script_world(frame, world);
  // The generation rises for every cleared window, admitted or not. Two loads in frame 7 might get
  // generations 3 and 4, so `IsSame` tells them apart although the frame id matches.
  auto context = std::make_shared<JscScriptContext>(jsc, browser, frameId, host->nextGeneration_++, host->contexts_);
  g_object_unref(jsc);
  const bool isMain = webkit_frame_is_main_frame(frame);
  if (isMain) browser->SetMainFrameId(frameId);
  const gchar* uri = webkit_frame_get_uri(frame);
  auto frameObject = std::make_shared<WebPageFrame>(browser, frameId, isMain, uri != nullptr ? uri : "");

  // Only the application's own documents get the bindings; any other
  // document's frame keeps no context, so its earlier bindings die with it.
  WebKitFrame* mainFrame = webkit_web_page_get_main_frame(page);
  const gchar* mainUri = mainFrame != nullptr ? webkit_frame_get_uri(mainFrame) : nullptr;
  // Asked for the main frame only, so a subframe's load can't use up the notice that an error page
  // follows.
  const bool errorPage = isMain && browser->TakeErrorPage(uri != nullptr ? uri : "");
  // An error page is refused before the policy is consulted, and a host without a policy admits no
  // document.
  const bool trusted = !errorPage && host->mayUseExtensions_ &&
                       host->mayUseExtensions_(uri != nullptr ? uri : "", mainUri != nullptr ? mainUri : "", isMain);
  // The old context goes before the new one is announced, so the handler hears of the release
  // first. This also runs for refused documents, which store null.
  host->ReleaseContext(browser, browser->ReplaceContext(frameId, trusted ? context : nullptr), frameObject);
  if (!trusted) return;
  // Installed before the announcement, so the handler finds the natives in place in
  // `OnContextCreated`.
  host->InstallExtensions(context);
  if (RenderProcessHandler* handler = host->Handler()) handler->OnContextCreated(browser, frameObject, context);
}

gboolean ExtensionHost::OnUserMessageReceived(WebKitWebPage* page, WebKitUserMessage* message, gpointer data) {
  auto* host = static_cast<ExtensionHost*>(data);
  auto found = host->browsers_.find(page);
  RenderProcessHandler* handler = host->Handler();
  // FALSE leaves the message to other receivers of the same signal.
  if (found == host->browsers_.end() || handler == nullptr) return FALSE;
  GVariant* parameters = webkit_user_message_get_parameters(message);
  if (g_strcmp0(webkit_user_message_get_name(message), transport::kErrorPageFollows) == 0) {
    std::optional<ListValue> url = transport::DecodeList(parameters);
    // A malformed notice sets no expectation but still counts as handled.
    if (url && url->GetType(0) == ValueType::String) found->second->ExpectErrorPage(url->GetString(0));
    return TRUE;
  }
  std::optional<ListValue> arguments;
  std::uint64_t sealedSize = 0;
  const bool sealed = transport::IsSealedWireMarker(parameters, sealedSize);
  if (sealed) {
    // For a sealed message the parameters are just a marker, so the payload size comes from the
    // marker and the arguments from the attached files.
    host->heap_.NotePayload(static_cast<std::size_t>(sealedSize));
    arguments = transport::ReadSealedFiles(webkit_user_message_get_fd_list(message), sealedSize);
  } else {
    if (parameters != nullptr) host->heap_.NotePayload(g_variant_get_size(parameters));
    arguments = transport::DecodeList(parameters);
  }
  auto processMessage = ProcessMessage::Create(webkit_user_message_get_name(message));
  if (arguments) {
    processMessage->GetArgumentList() = std::move(*arguments);
  } else {
    // Refused (no memory for its values, say), it still reaches the handler
    // with its callback id, so that the call it answers is answered.
    g_debug("message \"%s\" from the UI process arrives refused: its arguments do not decode",
            webkit_user_message_get_name(message));
    processMessage->SetArgumentsRefused();
    const std::optional<std::int32_t> id = sealed
                                               ? transport::PeekSealedCallbackId(webkit_user_message_get_fd_list(message))
                                               : transport::PeekCallbackId(parameters);
    if (id) processMessage->GetArgumentList().SetInt(0, *id);
  }
  return handler->OnProcessMessageReceived(found->second, ProcessId::Browser, processMessage) ? TRUE : FALSE;
}

// The page is already being disposed of, so its pointer serves only as a map key. The local
// `browser` keeps the object alive past the erase until the handler has heard of each released
// context and then of the browser's end.
void ExtensionHost::OnPageDestroyed(gpointer data, GObject* page) {
  auto* host = static_cast<ExtensionHost*>(data);
  auto found = host->browsers_.find(reinterpret_cast<WebKitWebPage*>(page));
  if (found == host->browsers_.end()) return;
  std::shared_ptr<WebPageBrowser> browser = found->second;
  host->browsers_.erase(found);
  browser->Detach();
  for (auto& [frameId, context] : browser->TakeContexts()) host->ReleaseContext(browser, context, nullptr);
  if (RenderProcessHandler* handler = host->Handler()) handler->OnBrowserDestroyed(browser);
}

void ExtensionHost::OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer data) {
  auto* host = static_cast<ExtensionHost*>(data);
  auto browser = std::make_shared<WebPageBrowser>(page, host->heap_);
  host->browsers_[page] = browser;
  g_signal_connect(page, "user-message-received", G_CALLBACK(OnUserMessageReceived), host);
  // A weak reference doesn't prolong the page's life; it removes the map entry before the address
  // can be reused for another page.
  g_object_weak_ref(G_OBJECT(page), OnPageDestroyed, host);
  if (RenderProcessHandler* handler = host->Handler()) handler->OnBrowserCreated(browser);
}


bool ExtensionHost::RegisterExtension(const std::string& name, const std::string& source,
                                      std::shared_ptr<ScriptHandler> handler) {
  if (!handler) return false;
  // Rewritten once here rather than per document. Contexts that already exist don't gain the
  // extension, and names aren't compared, so a repeated name runs both scripts in order of
  // registration.
  extensions_.push_back({name, RewriteNativeDeclarations(source, kBinderName), std::move(handler)});
  return true;
}

// The application and policy are stored before the signals are connected, since the callbacks read
// both. The signals carry a bare pointer to this host, which must outlive them.
void ExtensionHost::Start(WebKitWebExtension* extension, AppPtr app, FramePolicy mayUseExtensions) {
  app_ = std::move(app);
  mayUseExtensions_ = std::move(mayUseExtensions);
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), this);
  // Only the default script world is watched, so contexts of separately created worlds get no
  // bindings.
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowObjectCleared),
                   this);
  if (RenderProcessHandler* handler = Handler()) {
    handler->OnRenderThreadCreated();
    handler->OnWebKitInitialized();
  }
}

}  // namespace ostrel
