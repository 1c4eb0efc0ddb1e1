#include "platform/types/SlotPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace Orvid::Detail {
namespace {

constexpr size_t FirstChunkBytes = 16 * 1024;
// The size of a large page; a chunk this large asks the system for one.
constexpr size_t LargePageBytes = 2 * 1024 * 1024;
constexpr size_t MinSlotsInChunk = 8;

size_t RoundUp(size_t value, size_t step) {
    return (value + step - 1) / step * step;
}

}  // namespace

SlotPool::SlotPool(size_t size, size_t alignment)
    : slotSize(RoundUp(std::max(size, sizeof(void*)), std::max(alignment, alignof(std::max_align_t)))),
      nextChunkBytes(FirstChunkBytes) {}

void SlotPool::Grow() {
    size_t bytes = std::max(nextChunkBytes, RoundUp(slotSize * MinSlotsInChunk, 4096));
    const bool isLarge = bytes >= LargePageBytes;
    if (isLarge) bytes = RoundUp(bytes, LargePageBytes);
    void* chunk = std::aligned_alloc(isLarge ? LargePageBytes : 4096, bytes);
    if (!chunk) throw std::bad_alloc();
    // Only advice: where the system has no large pages, the chunk is simply made of small ones.
    if (isLarge) madvise(chunk, bytes, MADV_HUGEPAGE);
    unused = static_cast<std::byte*>(chunk);
    unusedEnd = unused + bytes / slotSize * slotSize;
    nextChunkBytes = std::min(nextChunkBytes * 2, LargePageBytes);
}

void* SlotPool::Allocate() {
    if constexpr (!ReusesSlots) return ::operator new(slotSize);
    const std::lock_guard guard(lock);
    void* slot = freeSlots;
    if (slot) {
        freeSlots = *static_cast<void**>(slot);
        return slot;
    }
    if (unused == unusedEnd) Grow();
    slot = unused;
    unused += slotSize;
    return slot;
}

void SlotPool::Free(void* slot) {
    if constexpr (!ReusesSlots) return ::operator delete(slot);
    const std::lock_guard guard(lock);
    *static_cast<void**>(slot) = freeSlots;
    freeSlots = slot;
}

}  // namespace Orvid::Detail
