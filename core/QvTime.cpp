/*
 * Converts between the wall clock, 32-bit Unix seconds and local dates or text, and builds a short
 * stamp for log lines from the local time and the frame number.
 */
#include "core/QvTime.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvTime, "Morvane.QvTime");

void QvTime::Describe(Class<QvTime>& type) {
    type.Constructor<>()
        .StaticMethod("GetTimestamp", &GetTimestamp)
        .StaticMethod("TimestampToLocalDateTime", &TimestampToLocalDateTime)
        .StaticMethod("TimestampFormatLocal", &TimestampFormatLocal)
        .StaticMethod("GetTimestampLogFormat", &GetTimestampLogFormat);
}

uint32_t QvTime::GetTimestamp() {
    const int64_t seconds = std::chrono::round<std::chrono::seconds>(Time::WallClock().time_since_epoch()).count();
    // A clock set before 1970 gives a negative number and throws too, instead of wrapping around.
    if (!std::in_range<uint32_t>(seconds)) throw Error("the time stamp {} overflows 32 bits", seconds);
    return static_cast<uint32_t>(seconds);
}

DateTime QvTime::TimestampToLocalDateTime(uint32_t timestamp) {
    constexpr DateTime::Instant Epoch;
    // The second argument fixes the instant whose zone offset applies, so summer and winter dates
    // are shifted alike.
    return {Epoch + std::chrono::seconds(timestamp), Epoch};
}

std::string QvTime::TimestampFormatLocal(uint32_t timestamp, std::string_view format) {
    return TimestampToLocalDateTime(timestamp).Format(format);
}

std::string QvTime::GetTimestampLogFormat() {
    // The remainder runs from 0 to 998: frame 999 shows as 0 and frame 1000 as 1.
    constexpr int FrameModulus = 999;
    const DateTime now = DateTime::Now();
    return fmt::format("{:02}:{:02}:{:02}.{}-{}", now.Hour(), now.Minute(), now.Second(), now.Millisecond(),
                       Time::FrameCount() % FrameModulus);
}

}  // namespace Morvane
