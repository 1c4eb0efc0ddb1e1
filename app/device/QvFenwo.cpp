#include "app/device/QvFenwo.h"

#include <BuildSettings.h>

#include "core/QvLog.h"
#include "platform/device/CrashService.h"

namespace Morvane {
namespace {

constexpr int StartDelay = 10;

void ReportMissingNativePart() {
    try {
        CrashService::CheckNativePart();
    } catch (const std::exception&) {
        QvLog::LogError("cannot find exception jar");
    }
}

}  // namespace

bool QvFenwo::DoInit(bool bInitId, bool bDebug, const std::string& channel) {
    if (IsFenwoValid()) return true;
    CrashService::SetDefaults(channel, std::nullopt, std::nullopt, StartDelay);
    CrashService::SetDebugMode(bDebug);
    ReportMissingNativePart();
    if (bInitId) CrashService::InitWithAppId(BuildSettings::CrashReportAppId);
    CrashService::EnableExceptionHandler();
    CrashService::SetAutoReportLevel(LogLevel::Error);
    CrashService::SetQuitAfterReport(false);
    QvLog::LogWarning("QvFenwo | debug = ", bDebug);
    return true;
}

bool QvFenwo::IsFenwoValid() {
    return CrashService::IsInitialized();
}

void QvFenwo::PrintLog(const std::string& k, const std::string& v) {
    if (IsFenwoValid()) CrashService::PrintLog(LogLevel::Warning, "{0} | {1}", k, v);
}

void QvFenwo::SetUserId(const std::string& s) {
    if (IsFenwoValid()) CrashService::SetUserId(s);
}

}  // namespace Morvane
