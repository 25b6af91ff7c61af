#include "platform/gtk/glib_main_loop.h"

#include <glib.h>

#include <algorithm>

// GLib's own locks are futexes that ThreadSanitizer does not see: the
// hand-over of a posted task from its thread to the main loop is told to it.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define OSTREL_HANDED_OVER(address) __tsan_release(address)
#define OSTREL_TAKEN_OVER(address) __tsan_acquire(address)
#else
#define OSTREL_HANDED_OVER(address) ((void)(address))
#define OSTREL_TAKEN_OVER(address) ((void)(address))
#endif

namespace ostrel {

GlibMainLoop::~GlibMainLoop() {
  for (const auto& [id, source] : watches_) g_source_remove(source);
}

void GlibMainLoop::Post(std::function<void()> task) {
  auto* held = new std::function<void()>(std::move(task));
  OSTREL_HANDED_OVER(held);
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        OSTREL_TAKEN_OVER(data);
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      held, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

MainLoop::WatchId GlibMainLoop::WatchReadable(int fd, std::function<void()> onReady) {
  auto* held = new std::function<void()>(std::move(onReady));
  GIOChannel* channel = g_io_channel_unix_new(fd);
  // GLib keeps the callback data alive while it runs, so a callback that
  // cancels its own watch is safe.
  const unsigned source = g_io_add_watch_full(
      channel, G_PRIORITY_DEFAULT, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
      [](GIOChannel*, GIOCondition, gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_CONTINUE;
      },
      held, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  g_io_channel_unref(channel);
  watches_[++lastId_] = source;
  return lastId_;
}

MainLoop::WatchId GlibMainLoop::RunAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  struct Timer {
    GlibMainLoop* loop;
    WatchId id;
    std::function<void()> task;
  };
  auto* timer = new Timer{this, ++lastId_, std::move(task)};
  const auto milliseconds = static_cast<guint>(std::max<std::chrono::milliseconds::rep>(delay.count(), 0));
  const unsigned source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, milliseconds,
      [](gpointer data) -> gboolean {
        auto* fired = static_cast<Timer*>(data);
        // Fired: its id is no longer to be cancelled, and the task may start
        // new timers.
        fired->loop->watches_.erase(fired->id);
        fired->task();
        return G_SOURCE_REMOVE;
      },
      timer, [](gpointer data) { delete static_cast<Timer*>(data); });
  watches_[timer->id] = source;
  return timer->id;
}

void GlibMainLoop::CancelWatch(WatchId id) {
  auto found = watches_.find(id);
  if (found == watches_.end()) return;
  g_source_remove(found->second);
  watches_.erase(found);
}

}  // namespace ostrel
