// Unix time stamps and their local forms.
#pragma once

#include "core/DateTime.h"

namespace Morvane {

class QvTime {
public:
    static void Describe(Class<QvTime>& type);

    // The nearest second; a half goes to the even one. Throws after the year 2106.
    static uint32_t GetTimestamp();
    // Always with the offset that the zone had in 1970: scripts may correct for that.
    static DateTime TimestampToLocalDateTime(uint32_t timestamp);
    static std::string TimestampFormatLocal(uint32_t timestamp, std::string_view format);
    // "09:05:03.7-1": the milliseconds unpadded, then the frame modulo 999.
    static std::string GetTimestampLogFormat();
};

}  // namespace Morvane
