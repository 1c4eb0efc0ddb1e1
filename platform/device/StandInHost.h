// A native host for where there is no real one. It records the calls and gives the answers that were set.
#pragma once

#include <deque>
#include <functional>
#include <map>

#include "platform/device/NativeHost.h"

namespace Orvid {

class StandInHost final : public NativeHost {
public:
    // May throw, as a failing method does.
    using Handler = std::function<HostValue(const HostCall&)>;

    // Makes a fresh one the host of this run, whatever the platform.
    static StandInHost& Install();

    // A method that was given no answer gives nothing.
    void Answer(const std::string& method, HostValue answer);
    void AnswerWith(const std::string& method, Handler handler);
    // The calls since they were last taken. Only the latest thousand are kept.
    std::vector<HostCall> TakeCalls();

    HostValue Call(const HostCall& call) override;

private:
    std::map<std::string, Handler> handlers;
    std::deque<HostCall> calls;
};

}  // namespace Orvid
