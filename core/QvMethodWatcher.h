// A stopwatch for each tag, with which scripts time their own code. Main thread only.
#pragma once

#include "core/OptionalText.h"

namespace Morvane {

class QvMethodWatcher {
public:
    struct METHOD_WATCH_MSG {
        int64_t ms = 0;
        std::string tips;
    };

    static void Describe(Class<QvMethodWatcher>& type);

    // Starts the tag's stopwatch, or stops it and then logs and records its time, if that is at least a millisecond.
    static void WatchMethodTimeUsed(const OptionalText& tag, std::string_view tips);
    // Logs the tag's records, the slowest first.
    static void PrintWatchMsg(const OptionalText& tag);
    // Forgets the tag, or without one everything.
    static void DestroyWatcher(const OptionalText& tag);
    // Negative when the first is the slower.
    static int SortWatchMs(const METHOD_WATCH_MSG& first, const METHOD_WATCH_MSG& second);
};

}  // namespace Morvane
