// For operations that report a failure by one logged error and a false result.
#pragma once

#include "core/QvLog.h"

namespace Morvane {

// Logs the failure's message, directly followed by the further parts.
template <class Step, class... Parts>
bool Attempt(Step&& step, const Parts&... further) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        QvLog::LogError(error.what(), further...);
        return false;
    }
}

// The line of a call trace that names the operation which failed.
inline std::string CallTrace(std::string_view operation) {
    return QvString::StringConcat("\n    in ", operation);
}

}  // namespace Morvane
