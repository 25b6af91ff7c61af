#include "platform/desktop/main_thread.h"

#include <thread>

namespace ostrel {
namespace {

// Set while the program starts, before main() runs, on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == kMainThread; }

}  // namespace ostrel
