// A set of small non-negative numbers, one bit each. The first `InlineWords` * 64 numbers are held in the object
// itself, so that a set kept in a larger object costs no further memory to reach; higher ones go to the heap.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvane {

template <size_t InlineWords>
class NumberSet {
public:
    bool Contains(int number) const {
        const size_t word = static_cast<size_t>(number) / 64;
        return word < InlineWords ? Test(near[word], number)
                                  : word - InlineWords < far.size() && Test(far[word - InlineWords], number);
    }
    // `number` must not be negative.
    void Insert(int number) { WordOf(number) |= Bit(number); }
    void Erase(int number) {
        if (Contains(number)) WordOf(number) &= ~Bit(number);
    }

    // Calls `use` with each number, from the lowest.
    template <class Use>
    void ForEach(Use use) const {
        for (size_t word = 0; word < InlineWords + far.size(); ++word) {
            for (uint64_t bits = word < InlineWords ? near[word] : far[word - InlineWords]; bits != 0;
                 bits &= bits - 1) {
                use(static_cast<int>(word * 64) + std::countr_zero(bits));
            }
        }
    }

private:
    static uint64_t Bit(int number) { return uint64_t{1} << (number % 64); }
    static bool Test(uint64_t word, int number) { return (word & Bit(number)) != 0; }
    uint64_t& WordOf(int number) {
        const size_t word = static_cast<size_t>(number) / 64;
        if (word < InlineWords) return near[word];
        if (word - InlineWords >= far.size()) [[unlikely]]
            Grow(word - InlineWords + 1);
        return far[word - InlineWords];
    }
    // Apart, so that an insertion that needs no room stays short where it is inlined.
    [[gnu::noinline]] void Grow(size_t words) { far.resize(words); }

    std::array<uint64_t, InlineWords> near{};
    std::vector<uint64_t> far;
};

}  // namespace Morvane
