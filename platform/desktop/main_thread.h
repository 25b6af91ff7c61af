// The main thread: running work on it, and checking that UI entry points
// run on it.
#pragma once

#include <functional>

namespace ostrel {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Runs `task` on a later turn of the main loop; safe from any thread.
  virtual void Post(std::function<void()> task) = 0;
};

// True on the thread that started the process.
bool IsMainThread();
// Stops the process with a message naming `function` when called off the
// main thread.
void AssertMainThread(const char* function);

}  // namespace ostrel

// Marks an entry point that must run on the main thread. Debug builds stop
// the process when it does not; release builds (NDEBUG) check nothing.
#ifdef NDEBUG
#define OSTREL_ASSERT_MAIN_THREAD() ((void)0)
#else
#define OSTREL_ASSERT_MAIN_THREAD() ::ostrel::AssertMainThread(__func__)
#endif
