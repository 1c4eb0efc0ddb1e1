#include "core/DateTime.h"

#include <unicode/smpdtfmt.h>

#include <ctime>

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

std::chrono::seconds ZoneOffsetAt(DateTime::Instant instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    tzset();
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

ORVID_CLASS(DateTime, "Morvane.DateTime");

void DateTime::Describe(Class<DateTime>& type) {
    type.Property("Year", &DateTime::Year)
        .Property("Month", &DateTime::Month)
        .Property("Day", &DateTime::Day)
        .Property("Hour", &DateTime::Hour)
        .Property("Minute", &DateTime::Minute)
        .Property("Second", &DateTime::Second)
        .Method("ToString", &DateTime::Format, Defaults(""));
}

DateTime::DateTime(Instant instant, Instant offsetAt)
    : time(std::chrono::floor<std::chrono::milliseconds>(instant.time_since_epoch()) + ZoneOffsetAt(offsetAt)) {}

DateTime DateTime::Now() {
    const Instant now = Time::WallClock();
    return {now, now};
}

std::string DateTime::Format(std::string_view pattern) const {
    if (pattern.empty()) pattern = "yyyy-MM-dd HH:mm:ss";
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu::Locale::getEnglish(), status);
    icu::UnicodeString text;
    if (U_SUCCESS(status)) {
        format.setTimeZone(*icu::TimeZone::getGMT());
        format.format(static_cast<UDate>(time.time_since_epoch().count()), text, nullptr, status);
    }
    if (U_FAILURE(status)) throw Error("\"{}\" is not a date pattern", pattern);
    std::string result;
    return text.toUTF8String(result);
}

}  // namespace Morvane
