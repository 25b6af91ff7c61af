// The heap's reuse of large payload buffers, measured in the resident
// memory of this process (each test runs in a process of its own).
#include "platform/linux/heap_reuse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ostrel {
namespace {

std::size_t ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A payload-sized block, written through so that it is resident, then freed.
void PassPayload(std::size_t bytes) {
  auto* block = static_cast<char*>(std::malloc(bytes));
  ASSERT_NE(block, nullptr);
  std::memset(block, 'x', bytes);
  // Keeps the compiler from eliding the block.
  asm volatile("" : : "r"(block) : "memory");
  std::free(block);
}

constexpr std::size_t kMiB = 1 << 20;

void WaitForTrim(const HeapReuse& heap) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (heap.TrimPending() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "the sanitizer's allocator has no such thresholds"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

TEST(HeapReuseTest, KeepsAFreedPayloadWhilePayloadsPassAndGivesItBackWhenQuiet) {
  SKIP_UNDER_SANITIZER();
  HeapReuse heap(std::chrono::milliseconds(50));
  WaitForTrim(heap);  // the one after start-up
  const std::size_t base = ResidentBytes();
  PassPayload(24 * kMiB);
  heap.NotePayload(24 * kMiB);
  // Kept for the next payload: still resident after the free.
  EXPECT_GE(ResidentBytes(), base + 20 * kMiB);
  ASSERT_TRUE(heap.TrimPending());

  WaitForTrim(heap);
  ASSERT_FALSE(heap.TrimPending());
  EXPECT_LE(ResidentBytes(), base + 4 * kMiB);
}

TEST(HeapReuseTest, SmallPayloadsLeaveTheHeapAlone) {
  HeapReuse heap(std::chrono::milliseconds(50));
  EXPECT_TRUE(heap.TrimPending());  // the one after start-up
  WaitForTrim(heap);
  heap.NotePayload(HeapReuse::kLargeBytes - 1);
  EXPECT_FALSE(heap.TrimPending());
  heap.NotePayload(HeapReuse::kLargeBytes);
  EXPECT_TRUE(heap.TrimPending());
}

}  // namespace
}  // namespace ostrel
