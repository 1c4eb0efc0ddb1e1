/*
 * Logs the calls it gets and answers each from a table of handlers keyed by method name, where a
 * fixed answer is simply a handler that returns it.
 */
#include "platform/device/StandInHost.h"

namespace Orvid {
namespace {

constexpr size_t KeptCalls = 1000;

}  // namespace

StandInHost& StandInHost::Install() {
    const auto host = std::make_shared<StandInHost>();
    Set(host);
    return *host;
}

void StandInHost::Answer(const std::string& method, HostValue answer) {
    AnswerWith(method, [answer = std::move(answer)](const HostCall&) { return answer; });
}

void StandInHost::AnswerWith(const std::string& method, Handler handler) {
    handlers[method] = std::move(handler);
}

std::vector<HostCall> StandInHost::TakeCalls() {
    std::vector<HostCall> taken(calls.begin(), calls.end());
    calls.clear();
    return taken;
}

HostValue StandInHost::Call(const HostCall& call) {
    // Call 1001 pushes out call 1. Logging comes before the handler runs, so a call whose handler
    // throws is recorded too.
    if (calls.size() == KeptCalls) calls.pop_front();
    calls.push_back(call);
    const auto found = handlers.find(call.method);
    if (found == handlers.end()) return {};
    const Handler handler = found->second;  // It may replace itself.
    return handler(call);
}

}  // namespace Orvid
