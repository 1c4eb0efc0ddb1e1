#include "platform/types/SlotPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace Orvid::Detail {
namespace {

constexpr size_t FirstChunkBytes = 16 * 1024;
constexpr size_t SmallPageBytes = 4096;
// The size of a large page; a chunk this large asks the system for one.
constexpr size_t LargePageBytes = 2 * 1024 * 1024;
constexpr size_t MinSlotsInChunk = 8;

size_t RoundUp(size_t value, size_t step) {
    return (value + step - 1) / step * step;
}

struct Registry {
    std::mutex lock;
    std::vector<SlotPool*> pools;
    std::atomic<bool> anyWantsLook = false;
};

// Never destroyed, as the pools are not.
Registry& Pools() {
    static auto* registry = new Registry;
    return *registry;
}

// Straight from the system, so that a chunk given back leaves the resident memory at once.
std::byte* MapChunk(size_t bytes, size_t alignment) {
    const size_t span = bytes + alignment - SmallPageBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* const first = static_cast<std::byte*>(mapped);
    auto* const begin = reinterpret_cast<std::byte*>(RoundUp(reinterpret_cast<uintptr_t>(first), alignment));
    if (begin != first) munmap(first, static_cast<size_t>(begin - first));
    if (const size_t after = static_cast<size_t>(first + span - (begin + bytes))) munmap(begin + bytes, after);
    return begin;
}

}  // namespace

SlotPool::SlotPool(size_t size, size_t alignment)
    : slotSize(RoundUp(std::max(size, sizeof(void*)), std::max(alignment, alignof(std::max_align_t)))),
      nextChunkBytes(FirstChunkBytes),
      lookAfter(std::max<size_t>(FirstChunkBytes / slotSize, 1)) {
    Registry& registry = Pools();
    const std::lock_guard guard(registry.lock);
    registry.pools.push_back(this);
}

void SlotPool::Grow() {
    size_t bytes = std::max(nextChunkBytes, RoundUp(slotSize * MinSlotsInChunk, SmallPageBytes));
    const bool isLarge = bytes >= LargePageBytes;
    if (isLarge) bytes = RoundUp(bytes, LargePageBytes);
    std::byte* const chunk = MapChunk(bytes, isLarge ? LargePageBytes : SmallPageBytes);
    // Only advice: where the system has no large pages, the chunk is simply made of small ones.
    if (isLarge) madvise(chunk, bytes, MADV_HUGEPAGE);
    const Chunk made{chunk, bytes};
    chunks.insert(std::ranges::upper_bound(chunks, chunk, {}, &Chunk::begin), made);
    carving = unused = chunk;
    unusedEnd = unused + bytes / slotSize * slotSize;
    nextChunkBytes = std::min(nextChunkBytes * 2, LargePageBytes);
}

void* SlotPool::Allocate() {
    if constexpr (!ReusesSlots) return ::operator new(slotSize);
    const std::lock_guard guard(lock);
    void* slot = freeSlots;
    if (slot) {
        freeSlots = *static_cast<void**>(slot);
        --freeCount;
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
    ++freeCount;
    if (++freedSinceLook < lookAfter || wantsLook) return;
    wantsLook = true;
    Pools().anyWantsLook.store(true, std::memory_order_relaxed);
}

size_t SlotPool::ChunkBytes() const {
    const std::lock_guard guard(lock);
    size_t bytes = 0;
    for (const Chunk& chunk : chunks) bytes += chunk.bytes;
    return bytes;
}

size_t SlotPool::GiveBackFreeChunks() {
    Registry& registry = Pools();
    if (!registry.anyWantsLook.exchange(false, std::memory_order_relaxed)) return 0;
    const std::lock_guard guard(registry.lock);
    size_t given = 0;
    for (SlotPool* pool : registry.pools) given += pool->GiveBackFreeChunksOfThis();
    return given;
}

size_t SlotPool::ChunkOf(const void* slot) const {
    const auto after = std::ranges::upper_bound(chunks, static_cast<const std::byte*>(slot), {}, &Chunk::begin);
    return static_cast<size_t>(after - chunks.begin()) - 1;
}

// The chunk being carved has handed out only the slots before `unused`.
size_t SlotPool::CarvedSlots(const Chunk& chunk) const {
    return chunk.begin == carving ? static_cast<size_t>(unused - chunk.begin) / slotSize : chunk.bytes / slotSize;
}

size_t SlotPool::GiveBackFreeChunksOfThis() {
    const std::lock_guard guard(lock);
    if (!std::exchange(wantsLook, false)) return 0;
    std::vector<size_t> freeIn(chunks.size());
    for (void* slot = freeSlots; slot; slot = *static_cast<void**>(slot)) ++freeIn[ChunkOf(slot)];
    std::vector<bool> goes(chunks.size());
    for (size_t i = 0; i < chunks.size(); ++i) goes[i] = freeIn[i] == CarvedSlots(chunks[i]);
    // An emptied pool keeps the chunk that its next slot comes from, for its class will likely be back.
    if (freeSlots && std::ranges::count(goes, false) == 0) goes[ChunkOf(freeSlots)] = false;

    void** link = &freeSlots;
    for (void* slot = freeSlots; slot; slot = *static_cast<void**>(slot)) {
        if (goes[ChunkOf(slot)]) continue;
        *link = slot;
        link = static_cast<void**>(slot);
    }
    *link = nullptr;

    std::vector<Chunk> kept;
    size_t given = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (!goes[i]) {
            kept.push_back(chunks[i]);
            continue;
        }
        freeCount -= freeIn[i];
        given += chunks[i].bytes;
        if (chunks[i].begin == carving) carving = unused = unusedEnd = nullptr;
        munmap(chunks[i].begin, chunks[i].bytes);
    }
    chunks = std::move(kept);
    size_t keptBytes = 0;
    for (const Chunk& chunk : chunks) keptBytes += chunk.bytes;
    // Grows again as a young pool would, and looks again once about as many slots as are free now have been freed.
    nextChunkBytes = std::clamp(keptBytes, FirstChunkBytes, LargePageBytes);
    freedSinceLook = 0;
    lookAfter = std::max(FirstChunkBytes / slotSize, freeCount) + 1;
    return given;
}

}  // namespace Orvid::Detail
