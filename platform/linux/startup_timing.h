// Developer timing of start-up: each phase's time since the process began,
// to GLib's debug log under "Ostrel" ("start-up: PHASE at N ms"), silent
// unless G_MESSAGES_DEBUG asks for it.
#pragma once

namespace ostrel {

// Logs `phase` with the milliseconds since the process was started (the
// kernel's start time of the process, so the time before main counts too).
void LogStartupPhase(const char* phase);

}  // namespace ostrel
