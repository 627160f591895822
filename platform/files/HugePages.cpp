/*
 * Trims a large buffer inward to whole 4 KiB pages and advises only that range.
 */
#include "platform/files/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(void* buffer, size_t size) {
    constexpr uintptr_t kPage = 4096;
    constexpr size_t kLarge = 8 * 1024 * 1024;
    if (size < kLarge)
        return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(buffer);
    // Rounded up because madvise rejects an unaligned start: 4097 becomes 8192.
    const uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (start + size) & ~(kPage - 1);
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}
