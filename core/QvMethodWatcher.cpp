/*
 * Times stretches of script code by tag, with one call for both ends. The first
 * WatchMethodTimeUsed for a tag stores a start time; the second takes it out again and files the
 * elapsed time under that tag. Both maps live in a single Global<Watches>, so the calls may come
 * from different places as long as the tag matches. Records pile up over repeated runs until
 * DestroyWatcher drops them.
 */
#include "core/QvMethodWatcher.h"

#include "core/QvLog.h"
#include "platform/base/Statics.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct Watches {
    std::map<std::string, microseconds> startTimes;
    std::map<std::string, std::vector<QvMethodWatcher::METHOD_WATCH_MSG>> records;
};

microseconds Now() {
    return std::chrono::round<microseconds>(std::chrono::duration<double>(Time::RealtimeSinceStartup()));
}

}  // namespace

ORVID_CLASS(QvMethodWatcher, "Morvane.QvMethodWatcher");

void QvMethodWatcher::Describe(Class<QvMethodWatcher>& type) {
    type.Constructor<>()
        .StaticMethod("WatchMethodTimeUsed", &WatchMethodTimeUsed)
        .StaticMethod("PrintWatchMsg", &PrintWatchMsg)
        .StaticMethod("DestroyWatcher", &DestroyWatcher);
}

void QvMethodWatcher::WatchMethodTimeUsed(const OptionalText& tag, std::string_view tips) {
    Watches& watches = Global<Watches>();
    // try_emplace leaves an existing start time alone, so on the second call `watch` still holds
    // the first call's time.
    const auto [watch, isNew] = watches.startTimes.try_emplace(RequireText(tag), Now());
    if (isNew) return;

    const int64_t total = std::chrono::floor<milliseconds>(Now() - watch->second).count();
    watches.startTimes.erase(watch);
    // The stopwatch is already erased here, so after a run too short to record the next call
    // starts a new one.
    if (total == 0) return;
    // 61,234 ms is shown as "1m 1s 234ms".
    QvLog::LogWarning(
        fmt::format("{0} | {1}m {2}s {3}ms | {4}", *tag, total / 60'000, total / 1000 % 60, total % 1000, tips));
    watches.records[*tag].push_back({total, std::string(tips)});
}

void QvMethodWatcher::PrintWatchMsg(const OptionalText& tag) {
    std::string text = RequireText(tag) + "\n";
    auto& records = Global<Watches>().records;
    if (const auto found = records.find(*tag); found != records.end()) {
        std::ranges::sort(found->second, [](const auto& a, const auto& b) { return SortWatchMs(a, b) < 0; });
        for (const METHOD_WATCH_MSG& record : found->second) text += fmt::format("{}ms | {}\n", record.ms, record.tips);
    }
    QvLog::LogWarning(text);
}

void QvMethodWatcher::DestroyWatcher(const OptionalText& tag) {
    Watches& watches = Global<Watches>();
    if (!tag) {
        watches = {};
        return;
    }
    watches.startTimes.erase(*tag);
    watches.records.erase(*tag);
}

int QvMethodWatcher::SortWatchMs(const METHOD_WATCH_MSG& first, const METHOD_WATCH_MSG& second) {
    // With 30 ms and 10 ms this is 0 - 1 = -1, which puts the 30 first; equal times give 0.
    return (first.ms < second.ms) - (first.ms > second.ms);
}

}  // namespace Morvane
