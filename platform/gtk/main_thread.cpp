/*
 * A posted task moves to the heap, runs once from GLib's default main loop, and is deleted by the
 * source's destroy notify.
 */
#include "platform/gtk/main_thread.h"

#include <glib.h>

namespace ostrel {

void GlibMainThread::Post(std::function<void()> task) {
  auto* held = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      held, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace ostrel
