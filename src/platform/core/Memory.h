#pragma once
// How much memory the process holds, for soak runs that compare it over time.
#include <cstddef>

namespace platform {

// Bytes of heap in use by live allocations (under the address sanitizer, its own count, which
// leaves out the freed memory it holds back in quarantine).
std::size_t HeapInUse();
// The resident set of the process in bytes (0 where it cannot be read).
std::size_t ResidentBytes();

}  // namespace platform
