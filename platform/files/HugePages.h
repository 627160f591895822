#pragma once
// Asks the kernel to back the whole pages of a large buffer that is about to be filled with
// huge pages where it can, so that filling it takes a page fault per 2 MiB instead of one per
// 4 KiB. Only advice: nothing changes where the kernel declines, and buffers under 8 MiB are
// left alone. Safe on any thread.
#include <cstddef>

void AdviseHugePages(void* buffer, size_t size);
