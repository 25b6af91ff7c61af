// Runs the web process side of the layer: tracks pages, their frames'
// script contexts and the messages from the UI process, installs the
// registered extension in every new context, and hands everything to the
// application's render-process handler.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include "common/document_trust.h"
#include "platform/engine/app_handlers.h"

namespace ostrel {

// Starts the host for `app`; called once from the module's entry point.
// Only frames whose documents `trusted` holds get the extensions.
void StartExtensionHost(WebKitWebExtension* extension, AppPtr app, TrustedLocations trusted);

}  // namespace ostrel
