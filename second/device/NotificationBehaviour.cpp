#include "second/device/NotificationBehaviour.h"

#include <algorithm>
#include <ctime>

#include "platform/base/Error.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "second/device/BridgeBehaviour.h"

namespace Zelkin {
namespace {

using Clock = NotificationBehaviour::Clock;

// Today's date on the device's clock at that time of day. The clock's own rules would carry an hour of 25 into
// tomorrow, so one out of range throws instead.
Clock::time_point TodayAt(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw Error("{}:{}:{} is no time of day", hour, minute, second);
    const std::time_t now = Clock::to_time_t(Time::WallClock());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

int64_t MillisecondsUntil(Clock::time_point target) {
    return NotificationBehaviour::GetTimeSpanSeconds(target - Time::WallClock()) * 1000;
}

}  // namespace

ORVID_CLASS(NotificationBehaviour, "Zelkin.NotificationBehaviour");

void NotificationBehaviour::Describe(Class<NotificationBehaviour>& type) {
    using TimeOfDay = void (NotificationBehaviour::*)(const std::string&, int, int, int, bool, const std::string&, int);
    type.Base<Behaviour>()
        .Method("PushMessage", &NotificationBehaviour::PushMessage)
        .Method("NotificationMessage", static_cast<TimeOfDay>(&NotificationBehaviour::NotificationMessage))
        .Method("SetIndex", &NotificationBehaviour::SetIndex)
        .Method("ClearNotification", &NotificationBehaviour::ClearNotification)
        .Method("SetPauseCall", &NotificationBehaviour::SetPauseCall)
        .Method("ClearNotificationCall", &NotificationBehaviour::ClearNotificationCall)
        .Property("idxList", &NotificationBehaviour::Indices);
}

void NotificationBehaviour::Awake() {
    mBridge = GetComponent<BridgeBehaviour>();
}

BridgeBehaviour& NotificationBehaviour::Bridge() const {
    if (!mBridge) throw Error("the notifications have no BridgeBehaviour beside them");
    return *mBridge;
}

void NotificationBehaviour::PushMessage(int type, const std::string& msg, const std::string& title, int hour,
                                        int minute, int second, int index, bool isRepeatDay) {
    if (type == AtTimeOfDay) return NotificationMessage(msg, hour, minute, second, isRepeatDay, title, index);
    if (type != AfterDelay) return;
    const Clock::time_point target = Time::WallClock() + std::chrono::seconds(second);
    NotificationMessage(msg, target, isRepeatDay, title, index, int64_t{second} * 1000);
}

void NotificationBehaviour::NotificationMessage(const std::string& message, int hour, int min, int seconds,
                                                bool isRepeatDay, const std::string& title, int index) {
    const Clock::time_point target = TodayAt(hour, min, seconds);
    NotificationMessage(message, target, isRepeatDay, title, index, MillisecondsUntil(target));
}

void NotificationBehaviour::NotificationMessage(const std::string& message, Clock::time_point newDate, bool isRepeatDay,
                                                const std::string& title, int index, int64_t ms) {
    DefaultBridge& bridge = Bridge().Bridge();
    if (newDate > Time::WallClock()) {
        if (!isRepeatDay) return bridge.RegisterLocalNotification(index, title, message, ms);
        return bridge.RegisterRepeatLocalNotification(index, title, message, MillisecondsUntil(newDate), DayMs);
    }
    if (!isRepeatDay) return;
    const Clock::time_point tomorrow = newDate + std::chrono::days(1);
    bridge.RegisterRepeatLocalNotification(index, title, message, MillisecondsUntil(tomorrow), DayMs);
}

int64_t NotificationBehaviour::GetTimeSpanSeconds(Clock::duration ts) {
    return std::chrono::duration_cast<std::chrono::seconds>(ts).count();
}

void NotificationBehaviour::SetIndex(int idx, bool isEnd) {
    if (std::ranges::find(idxList, idx) == idxList.end()) idxList.push_back(idx);
    if (isEnd) ClearNotification();
}

void NotificationBehaviour::ClearNotification() {
    DefaultBridge& bridge = Bridge().Bridge();
    for (const int index : std::vector(idxList)) bridge.CancelLocalNotification(index);
}

void NotificationBehaviour::ClearNotificationCall() {
    Function released = std::exchange(mPauseCall, {});
    released.Dispose();
}

void NotificationBehaviour::OnApplicationPause(bool isPaused) {
    if (!mPauseCall) return;
    if (!isPaused) return ClearNotification();
    // Held while it runs: it may set its successor or clear itself.
    const Function function = mPauseCall;
    function.Call();
}

}  // namespace Zelkin
