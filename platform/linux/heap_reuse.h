// Large message payloads (a document read or written through the bridge)
// pass through several buffers of their size in each process. By default
// the C library hands such a buffer back to the system when it is freed,
// and the next one of the same size is faulted in again page by page, which
// costs more than copying it. `HeapReuse` has the heap keep freed blocks of
// up to `kReusedBlockBytes` for the next payload, and gives the memory back
// (malloc_trim) once no large payload has passed for a while (`kQuiet`).
#pragma once

#include <glib.h>

#include <chrono>
#include <cstddef>

namespace ostrel {

class HeapReuse {
 public:
  // Payloads from this size on count as large.
  static constexpr std::size_t kLargeBytes = 1 << 20;
  // Blocks below this size come from the heap and stay there when freed
  // (the C library allows at most 32 MiB here).
  static constexpr std::size_t kReusedBlockBytes = 32u << 20;
  // Free memory at the top of the heap is kept up to this size while
  // payloads pass.
  static constexpr std::size_t kKeptFreeBytes = 128u << 20;
  static constexpr std::chrono::milliseconds kQuiet{3000};

  // Sets the heap's thresholds for the whole process. The heap is trimmed
  // between one and two `quiet` periods after the last large payload, and
  // once after start-up, which frees memory of its own.
  explicit HeapReuse(std::chrono::milliseconds quiet = kQuiet);
  ~HeapReuse();
  HeapReuse(const HeapReuse&) = delete;
  HeapReuse& operator=(const HeapReuse&) = delete;

  // Notes a payload of `bytes` on the main thread, before its buffers are
  // freed: a large one (re)starts the wait before the heap is trimmed.
  void NotePayload(std::size_t bytes);
  // Whether a trim is waiting for quiet.
  bool TrimPending() const { return timer_ != 0; }

 private:
  static gboolean OnTimer(gpointer self);

  std::chrono::milliseconds quiet_;
  guint timer_ = 0;
  bool recent_ = false;
};

}  // namespace ostrel
