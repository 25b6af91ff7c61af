// Running work on the main thread.
#pragma once

#include <functional>

namespace ostrel {

// Runs `task` on a later turn of the main loop, from any thread.
void PostToMainThread(std::function<void()> task);

}  // namespace ostrel
