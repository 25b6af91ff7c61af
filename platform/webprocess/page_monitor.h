// Watches every page of the web process for what the UI process must hear
// of or decide: console messages are forwarded to the UI process, and
// outgoing requests get the web-font request rule.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include "platform/desktop/environment.h"

namespace ostrel {

// Called once from the module's entry point, before the extension host
// starts; `environment` lives as long as the web process.
void StartPageMonitor(WebKitWebExtension* extension, const Environment& environment);

}  // namespace ostrel
