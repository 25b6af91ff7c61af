#include "platform/gtk/glib_main_loop.h"

#include <glib.h>

namespace ostrel {

GlibMainLoop::~GlibMainLoop() {
  for (const auto& [id, source] : watches_) g_source_remove(source);
}

void GlibMainLoop::Post(std::function<void()> task) {
  auto* held = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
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

void GlibMainLoop::CancelWatch(WatchId id) {
  auto found = watches_.find(id);
  if (found == watches_.end()) return;
  g_source_remove(found->second);
  watches_.erase(found);
}

}  // namespace ostrel
