/*
 * Reads the process's heap use from the allocator, or from the address sanitizer when it is built
 * in, and its resident memory from the Linux proc file system.
 */
#include "platform/core/Memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define TOLVEK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVEK_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TOLVEK_ADDRESS_SANITIZER
// The sanitizer's runtime has it (its header is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace platform {

std::size_t HeapInUse() {
#ifdef TOLVEK_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Adds the bytes in use inside the arenas to those of large blocks that malloc maps
    // separately, which uordblks leaves out.
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    // The first two numbers are total and resident size, both in pages: 1000 resident pages of
    // 4096 bytes give 4096000.
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace platform
