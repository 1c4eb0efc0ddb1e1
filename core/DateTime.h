// A date and a time of day as a clock shows them, without a zone.
#pragma once

#include <chrono>

#include "core/Platform.h"

namespace Morvane {

class DateTime {
public:
    using Instant = std::chrono::system_clock::time_point;

    static void Describe(Class<DateTime>& type);

    DateTime() = default;
    // The device's clock at that instant, with the offset that its zone had at `offsetAt`.
    DateTime(Instant instant, Instant offsetAt);
    static DateTime Now();

    int Year() const { return static_cast<int>(Date().year()); }
    unsigned Month() const { return static_cast<unsigned>(Date().month()); }
    unsigned Day() const { return static_cast<unsigned>(Date().day()); }
    int64_t Hour() const { return TimeOfDay().hours().count(); }
    int64_t Minute() const { return TimeOfDay().minutes().count(); }
    int64_t Second() const { return TimeOfDay().seconds().count(); }
    int64_t Millisecond() const { return TimeOfDay().subseconds().count(); }

    // The pattern is a Unicode date pattern, such as "yyyy-MM-dd HH:mm:ss", which the empty one stands for.
    std::string Format(std::string_view pattern) const;

private:
    std::chrono::local_days Midnight() const { return std::chrono::floor<std::chrono::days>(time); }
    std::chrono::year_month_day Date() const { return std::chrono::year_month_day(Midnight()); }
    std::chrono::hh_mm_ss<std::chrono::milliseconds> TimeOfDay() const {
        return std::chrono::hh_mm_ss(time - Midnight());
    }

    std::chrono::local_time<std::chrono::milliseconds> time;
};

}  // namespace Morvane
