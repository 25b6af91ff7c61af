// The web process module's entry point: unpacks the data the UI process
// sends along, makes the process's objects and hands off to the layer's
// extension host with the application object of the web process.
#include <webkit2/webkit-web-extension.h>

#include <memory>
#include <string>

#include "common/document_trust.h"
#include "common/startup_values.h"
#include "platform/linux/linux_environment.h"
#include "platform/webprocess/extension_host.h"
#include "platform/webprocess/page_monitor.h"
#include "renderer/renderer_app.h"
#include "renderer/web_font_request.h"

namespace {

std::string LookupString(GVariant* data, const char* key) {
  const gchar* value = nullptr;
  if (data != nullptr && g_variant_lookup(data, key, "&s", &value)) return value;
  return {};
}

// The locations whose documents may use the bridge; none when the UI
// process sent no list.
ostrel::TrustedLocations LookupTrusted(GVariant* data) {
  ostrel::TrustedLocations trusted;
  gchar** locations = nullptr;
  if (data == nullptr || !g_variant_lookup(data, "trustedDocuments", "^aay", &locations)) return trusted;
  for (gchar** location = locations; *location != nullptr; ++location) trusted.emplace_back(*location);
  g_strfreev(locations);
  return trusted;
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                                GVariant* userData) {
  using namespace ostrel;
  GVariant* data = userData != nullptr && g_variant_is_of_type(userData, G_VARIANT_TYPE_VARDICT) ? userData : nullptr;
  // The module's objects live as long as the web process and are never
  // destroyed.
  auto* environment = new LinuxEnvironment(LookupString(data, "executablePath"));
  auto* startup = new StartupState;
  startup->startupTimestamp = environment->AbsoluteTimeNow();

  auto* monitor = new PageMonitor(
      [](const std::string& url, RequestHeaders& added) { ApplyWebFontRequestRule(url, WebFontOrigin(), added); },
      [environment](std::string& script) { return ReadResourceFile(*environment, "frame_error.js", script); });
  monitor->Start(extension);
  auto* host = new ExtensionHost;
  host->Start(extension, std::make_shared<RendererApp>(*environment, *startup, host),
              [trusted = LookupTrusted(data)](const std::string& frameUrl, const std::string& mainFrameUrl,
                                              bool isMainFrame) {
                return FrameMayUseBridge(frameUrl, mainFrameUrl, isMainFrame, trusted);
              });
}
