// Running work on the main thread, and knowing whether this is it.
//
// The UI process keeps its state on the main thread, the one that runs the
// main loop: windows, browsers, the client handler, the menus. Code on any
// other thread (the preview servers' worker threads, the node host's reader)
// does not touch that state; it posts a task with PostToMainThread, which is
// safe from any thread, and the task runs on a later turn of the main loop.
#pragma once

#include <cassert>
#include <functional>

namespace ostrel {

// Runs `task` on a later turn of the main loop, from any thread.
void PostToMainThread(std::function<void()> task);

// True on the process's main thread (the thread that started the program).
// Safe from any thread.
bool IsMainThread();

}  // namespace ostrel

// Marks an entry point that only the main thread may call: debug builds
// abort when another thread calls it.
#define OSTREL_ASSERT_MAIN_THREAD() assert(::ostrel::IsMainThread() && "main thread only")
