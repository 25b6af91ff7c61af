#include "main_thread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ostrel {
namespace {

// Initialised while the process starts, before any other thread exists.
const std::thread::id kMainThreadId = std::this_thread::get_id();

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == kMainThreadId; }

void AssertMainThread(const char* function) {
  if (IsMainThread()) return;
  std::fprintf(stderr, "%s must run on the main thread\n", function);
  std::abort();
}

}  // namespace ostrel
