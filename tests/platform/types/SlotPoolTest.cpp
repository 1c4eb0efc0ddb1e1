#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/types/SlotPool.h"

namespace Testing {
namespace {

using namespace Orvid;

struct Block {
    std::array<unsigned char, 96> bytes;
};

// Fills the slots with the mark, and tells whether each still holds it when all are filled.
bool FillAndCheck(std::span<void* const> slots, unsigned char mark) {
    for (void* slot : slots) std::memset(slot, mark, sizeof(Block));
    for (void* slot : slots) {
        const auto& bytes = static_cast<const Block*>(slot)->bytes;
        if (bytes.front() != mark || bytes.back() != mark) return false;
    }
    return true;
}

// While other threads take and free a few slots at a time, the main thread frees many and gives back the chunks that
// they emptied (which chunks depends on where the others' slots lie): no slot is handed out twice, and none that is
// taken loses its memory.
TEST(SlotPoolThreaded, ChunksGoBackWhileOtherThreadsTakeAndFreeSlots) {
    if (!Detail::ReusesSlots) GTEST_SKIP() << "every slot is a heap block of its own";
    constexpr int Rounds = 40, Many = 3000, Few = 20;
    Detail::SlotPool& pool = Detail::PoolOf<Block>();
    std::atomic<bool> isDone = false, isDamaged = false;
    std::vector<std::jthread> others;
    for (unsigned char mark : {1, 2}) {
        others.emplace_back([&, mark] {
            std::vector<void*> few(Few);
            while (!isDone) {
                for (void*& slot : few) slot = pool.Allocate();
                if (!FillAndCheck(few, mark)) isDamaged = true;
                for (void* slot : few) pool.Free(slot);
            }
        });
    }
    std::vector<void*> many(Many);
    for (int round = 0; round < Rounds; ++round) {
        for (void*& slot : many) slot = pool.Allocate();
        EXPECT_TRUE(FillAndCheck(many, 3));
        for (void* slot : many) pool.Free(slot);
        Detail::SlotPool::GiveBackFreeChunks();
    }
    isDone = true;
    others.clear();
    EXPECT_FALSE(isDamaged);
}

}  // namespace
}  // namespace Testing
