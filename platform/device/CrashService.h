// The crash-report service, which the native host serves as a class of its own. Without a host it never starts.
#pragma once

#include <optional>
#include <string>

#include "platform/base/Console.h"

namespace Orvid {

class CrashService {
public:
    static void SetDefaults(const std::string& channel, const std::optional<std::string>& version,
                            const std::optional<std::string>& user, int startDelay);
    static void SetDebugMode(bool isOn);
    // Throws when the service's native part is missing.
    static void CheckNativePart();
    static void InitWithAppId(const std::string& appId);
    static void EnableExceptionHandler();
    // Log lines of this level and above are reported by themselves.
    static void SetAutoReportLevel(LogLevel level);
    static void SetQuitAfterReport(bool quits);
    static bool IsInitialized();

    // In the format, "{0}" and "{1}" stand for the two texts.
    static void PrintLog(LogLevel level, const std::string& format, const std::string& first,
                         const std::string& second);
    static void SetUserId(const std::string& user);
};

}  // namespace Orvid
