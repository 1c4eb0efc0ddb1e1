// Memory for the entities of one class, kept together so that walking many of them (a frame's updates) reads memory
// in order rather than all over the heap. Freed slots are reused; chunks grow from small to large pages, and a chunk
// whose slots are all free again goes back to the system once the frame has ended.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include "platform/types/Entity.h"

namespace Orvid::Detail {

// Under the address sanitizer every slot is a heap block of its own, so that use after free and leaks are still found.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ReusesSlots = false;
#else
inline constexpr bool ReusesSlots = true;
#endif

class SlotPool {
public:
    SlotPool(size_t slotSize, size_t alignment);
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // Throws std::bad_alloc.
    void* Allocate();
    // A slot that Allocate gave. Safe on any thread.
    void Free(void* slot);

    size_t SlotSize() const { return slotSize; }
    // The bytes of its chunks.
    size_t ChunkBytes() const;

    // Of every pool that has freed many slots since it last looked: gives back the chunks whose slots are all free,
    // and tells how many bytes went. Called once the frame's deferred destruction is done; no slot in use moves.
    static size_t GiveBackFreeChunks();

private:
    struct Chunk {
        std::byte* begin;
        size_t bytes;
    };

    void Grow();
    size_t GiveBackFreeChunksOfThis();
    size_t ChunkOf(const void* slot) const;
    size_t CarvedSlots(const Chunk& chunk) const;

    mutable std::mutex lock;
    const size_t slotSize;
    void* freeSlots = nullptr;     // Each holds the address of the next.
    std::byte* carving = nullptr;  // The chunk that `unused` lies in.
    std::byte* unused = nullptr;
    std::byte* unusedEnd = nullptr;
    size_t nextChunkBytes;
    std::vector<Chunk> chunks;  // By address.
    size_t freeCount = 0;
    // Looking costs a walk of the free slots, so a pool looks again only after about as many more have been freed.
    size_t freedSinceLook = 0;
    size_t lookAfter;
    bool wantsLook = false;
};

// One pool for each class, never destroyed: entities may be let go of while statics are torn down.
template <class T>
SlotPool& PoolOf() {
    static SlotPool* pool = new SlotPool(sizeof(T), alignof(T));
    return *pool;
}

struct Pooled {
    // A new T in its class's pool, which the last Ref gives it back to.
    template <class T>
    static T* Make() {
        SlotPool& pool = PoolOf<T>();
        void* place = pool.Allocate();
        T* made;
        try {
            made = ::new (place) T();
        } catch (...) {
            pool.Free(place);
            throw;
        }
        static_cast<Entity*>(made)->pool = &pool;
        return made;
    }
};

}  // namespace Orvid::Detail
