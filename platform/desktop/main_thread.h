// Running work on the main thread, knowing whether this is it, and checking
// that UI entry points run on it.
//
// The UI process keeps its state on the main thread, the one that runs the
// main loop: windows, browsers, the client handler, the menus. Code on any
// other thread (the preview servers' worker threads, the node host's reader,
// the single-instance listener's hand-off) does not touch that state; it
// posts a task through the `MainThread` it was handed, which is safe from any
// thread, and the task runs on a later turn of the main loop.
#pragma once

#include <functional>

namespace ostrel {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Runs `task` on a later turn of the main loop; safe from any thread.
  virtual void Post(std::function<void()> task) = 0;
};

// True on the process's main thread (the thread that started the program).
// Safe from any thread.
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
