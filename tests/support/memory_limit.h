// Runs test code in a child process whose address space may grow by only a
// little, so that a large allocation fails there as it would on a machine
// short of memory.
#pragma once

#include <cstddef>
#include <functional>

namespace ostrel_test {

// Whether address-space limits work in this build: the sanitizers reserve
// far more address space than any limit leaves.
bool CanLimitMemory();

// Runs `body` in a forked child whose address space is limited to what it
// uses now plus `headroom` bytes. True when the child ran to the end and
// `body` answered true; false when it answered false, let an exception out
// or the child died (an abort on an allocation failure, say).
bool RunsWithLittleMemory(std::size_t headroom, const std::function<bool()>& body);

}  // namespace ostrel_test
