#include "platform/linux/startup_timing.h"

#include <glib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ostrel {
namespace {

// The process's start in seconds of the boot-time clock; 0 when unknown.
double ProcessStartSeconds() {
  FILE* file = std::fopen("/proc/self/stat", "r");
  if (file == nullptr) return 0;
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  // The fields after the command name, which may hold spaces, are counted
  // from its closing parenthesis; the start time is field 22.
  const char* at = read ? std::strrchr(line, ')') : nullptr;
  if (at == nullptr) return 0;
  unsigned long long ticks = 0;
  int field = 2;
  for (const char* p = at + 1; *p != '\0'; ++p) {
    if (*p == ' ') {
      ++field;
      if (field == 22) {
        ticks = std::strtoull(p + 1, nullptr, 10);
        break;
      }
    }
  }
  const long hertz = ::sysconf(_SC_CLK_TCK);
  return hertz > 0 ? static_cast<double>(ticks) / static_cast<double>(hertz) : 0;
}

}  // namespace

void LogStartupPhase(const char* phase) {
  // Nothing is measured unless the debug log is on for the domain.
  if (g_log_writer_default_would_drop(G_LOG_LEVEL_DEBUG, "Ostrel")) return;
  static const double start = ProcessStartSeconds();
  timespec now {};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  const double elapsed = (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - start) * 1000;
  g_log("Ostrel", G_LOG_LEVEL_DEBUG, "start-up: %s at %.1f ms", phase, start > 0 ? elapsed : -1.0);
}

}  // namespace ostrel
