/*
 * Tunes the C library's heap to keep freed blocks, then returns free memory to the system from a
 * main-loop timer once large payloads stop.
 */
#include "heap_reuse.h"

#include <malloc.h>

#include "platform/desktop/main_thread.h"

namespace ostrel {

HeapReuse::HeapReuse(std::chrono::milliseconds quiet) : quiet_(quiet) {
  g_debug("heap: blocks below %zu bytes are reused, %s", kReusedBlockBytes,
          mallopt(M_MMAP_THRESHOLD, static_cast<int>(kReusedBlockBytes)) == 1 &&
                  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeBytes)) == 1
              ? "set"
              : "refused by the C library");
  timer_ = g_timeout_add(static_cast<guint>(quiet_.count()), &HeapReuse::OnTimer, this);
}

HeapReuse::~HeapReuse() {
  if (timer_ != 0) g_source_remove(timer_);
}

void HeapReuse::NotePayload(std::size_t bytes) {
  OSTREL_ASSERT_MAIN_THREAD();
  if (bytes < kLargeBytes) return;
  recent_ = true;
  if (timer_ == 0) timer_ = g_timeout_add(static_cast<guint>(quiet_.count()), &HeapReuse::OnTimer, this);
}

// Fires every quiet period while payloads pass; trims after a whole
// period without one.
gboolean HeapReuse::OnTimer(gpointer self) {
  auto* heap = static_cast<HeapReuse*>(self);
  // With 3000 ms, a payload 1 s into a period is cleared at 3 s and the trim comes at 6 s.
  if (heap->recent_) {
    heap->recent_ = false;
    return G_SOURCE_CONTINUE;
  }
  // The source ends here; zero lets NotePayload start a new timer and keeps the destructor off a
  // dead id.
  heap->timer_ = 0;
  malloc_trim(0);
  g_debug("heap: trimmed after a quiet period");
  return G_SOURCE_REMOVE;
}

}  // namespace ostrel
