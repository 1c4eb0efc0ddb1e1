// The byte order of the second framework's wire: numbers travel big-endian, and this platform is little-endian.
#pragma once

#include <bit>
#include <cstdint>

namespace Zelkin {

class NetDataConverter {
public:
    static constexpr uint16_t swapByteOrder(uint16_t value) { return __builtin_bswap16(value); }
    static constexpr uint32_t swapByteOrder(uint32_t value) { return __builtin_bswap32(value); }
    static constexpr int32_t swapByteOrder(int32_t value) {
        return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(value)));
    }
    static constexpr int64_t swapByteOrder(int64_t value) {
        return static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(value)));
    }
    // Reverses the bytes of the IEEE form.
    static constexpr float swapByteOrder(float value) {
        return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(value)));
    }
    static constexpr double swapByteOrder(double value) {
        return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(value)));
    }

    template <class T>
    static constexpr T GetBigEndian(T value) {
        return swapByteOrder(value);
    }
    template <class T>
    static constexpr T GetLittleEndian(T value) {
        return value;
    }
};

}  // namespace Zelkin
