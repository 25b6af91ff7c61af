// Custom URL schemes on a WebKitWebContext, answered by the portable
// SchemeHandlerFactory.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "platform/engine/scheme_handler.h"

namespace ostrel {

// Registers `scheme` on `context`: handlers run on a worker thread and the
// request is finished on the main thread. The scheme counts as secure and
// CORS-enabled so that pages load its scripts with <script> and fetch.
void RegisterWebKitScheme(WebKitWebContext* context, const std::string& scheme,
                          std::shared_ptr<SchemeHandlerFactory> factory);

}  // namespace ostrel
