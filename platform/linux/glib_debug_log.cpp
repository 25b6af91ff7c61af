/*
 * Passes messages to GLib; the fixed format keeps percent signs literal.
 */
#include "platform/linux/glib_debug_log.h"

#include <glib.h>

namespace ostrel {

void GlibDebugLog::Write(const std::string& message) { g_debug("%s", message.c_str()); }

}  // namespace ostrel
