// Reverses the byte order of integers.
#pragma once

#include <span>

#include "core/Platform.h"

namespace Morvane {

class QvEndianConvert {
public:
    enum class QvEndian { bigEndian, littleEndian };

    static constexpr uint16_t ConvertUInt16(uint16_t n) { return __builtin_bswap16(n); }
    static constexpr uint32_t ConvertUInt32(uint32_t n) { return __builtin_bswap32(n); }
    static constexpr uint64_t ConvertUInt64(uint64_t n) { return __builtin_bswap64(n); }
    static constexpr int16_t ConvertInt16(int16_t n) { return static_cast<int16_t>(ConvertUInt16(n)); }
    static constexpr int32_t ConvertInt32(int32_t n) { return static_cast<int32_t>(ConvertUInt32(n)); }
    static constexpr int64_t ConvertInt64(int64_t n) { return static_cast<int64_t>(ConvertUInt64(n)); }

    static constexpr void ConvertToNumber(int32_t& v) { v = ConvertInt32(v); }
    static constexpr void ConvertToNumber(uint32_t& v) { v = ConvertUInt32(v); }
    static constexpr void ConvertToNumber(int64_t& v) { v = ConvertInt64(v); }
    static constexpr void ConvertToNumber(uint64_t& v) { v = ConvertUInt64(v); }

    // The first four bytes, read as big-endian. Throws when there are fewer.
    static int32_t ConvertInt32(std::span<const uint8_t> buffer, int32_t /*n*/) {
        uint32_t number = 0;
        for (int i = 0; i < 4; ++i) number = number << 8 | At(buffer, i);
        return static_cast<int32_t>(number);
    }
    static void ConvertToNumber(std::span<const uint8_t> buffer, int32_t& v) { v = ConvertInt32(buffer, v); }
};

}  // namespace Morvane
