// Local notifications on "BridgeObj", beside the device bridge: at a time of day or after a delay, once or every day.
// It remembers the indices that scripts give it, and cancels them all when the application comes back from the
// background, provided that scripts have set a background function.
#pragma once

#include <chrono>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "second/Platform.h"

namespace Zelkin {

class BridgeBehaviour;

class NotificationBehaviour final : public Behaviour {
public:
    using Clock = std::chrono::system_clock;
    using Function = Varnu::LuaFunction;

    // Types of PushMessage.
    static constexpr int AtTimeOfDay = 1, AfterDelay = 2;
    static constexpr int64_t DayMs = 86400000;

    static void Describe(Class<NotificationBehaviour>& type);

    // Type 1 at hour:minute:second today, type 2 after `second` seconds; any other type registers nothing.
    void PushMessage(int type, const std::string& msg, const std::string& title, int hour, int minute, int second,
                     int index, bool isRepeatDay);
    // At that time of day today. Throws for an hour, minute or second out of range.
    void NotificationMessage(const std::string& message, int hour, int min, int seconds, bool isRepeatDay,
                             const std::string& title, int index);
    // A target still to come is registered, once with the delay ms or daily; a daily one whose time has passed
    // starts a day later; a one-off whose time has passed is dropped.
    void NotificationMessage(const std::string& message, Clock::time_point newDate, bool isRepeatDay,
                             const std::string& title, int index, int64_t ms);
    static int64_t GetTimeSpanSeconds(Clock::duration ts);

    // Remembers idx; with isEnd, cancels every remembered index at once.
    void SetIndex(int idx, bool isEnd);
    // Cancels every remembered index, and still remembers them.
    void ClearNotification();
    void SetPauseCall(Function luaf) { mPauseCall = std::move(luaf); }
    void ClearNotificationCall();

    const std::vector<int>& Indices() const { return idxList; }

private:
    void Awake() override;
    void OnApplicationPause(bool isPaused) override;
    BridgeBehaviour& Bridge() const;

    Handle<BridgeBehaviour> mBridge;
    std::vector<int> idxList;
    Function mPauseCall;
};

}  // namespace Zelkin
