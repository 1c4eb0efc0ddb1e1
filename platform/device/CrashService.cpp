#include "platform/device/CrashService.h"

#include "platform/base/Statics.h"
#include "platform/device/NativeHost.h"

namespace Orvid {
namespace {

struct Service : HostClass {
    Service() : HostClass("CrashService") {}

    // Either the application id or the exception handler starts it: a host may know its own id.
    template <class... A>
    void StartBy(const std::string& method, const A&... arguments) {
        Call(method, arguments...);
        isInitialized = NativeHost::Current() != nullptr;
    }

    bool isInitialized = false;
};

HostValue TextOrNothing(const std::optional<std::string>& text) {
    return text ? HostValue(*text) : HostValue();
}

}  // namespace

void CrashService::SetDefaults(const std::string& channel, const std::optional<std::string>& version,
                               const std::optional<std::string>& user, int startDelay) {
    Global<Service>().Call("SetDefaults", channel, TextOrNothing(version), TextOrNothing(user), startDelay);
}

void CrashService::SetDebugMode(bool isOn) {
    Global<Service>().Call("SetDebugMode", isOn);
}

void CrashService::CheckNativePart() {
    Global<Service>().Call("CheckNativePart");
}

void CrashService::InitWithAppId(const std::string& appId) {
    Global<Service>().StartBy("InitWithAppId", appId);
}

void CrashService::EnableExceptionHandler() {
    Global<Service>().StartBy("EnableExceptionHandler");
}

void CrashService::SetAutoReportLevel(LogLevel level) {
    Global<Service>().Call("SetAutoReportLevel", std::string(NameOf(level)));
}

void CrashService::SetQuitAfterReport(bool quits) {
    Global<Service>().Call("SetQuitAfterReport", quits);
}

bool CrashService::IsInitialized() {
    return Global<Service>().isInitialized;
}

void CrashService::PrintLog(LogLevel level, const std::string& format, const std::string& first,
                            const std::string& second) {
    Global<Service>().Call("PrintLog", std::string(NameOf(level)), format, first, second);
}

void CrashService::SetUserId(const std::string& user) {
    Global<Service>().Call("SetUserId", user);
}

}  // namespace Orvid
