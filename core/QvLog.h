// The client's log. A call joins its parts, with no separator or prefix, into one console entry. Safe on any thread.
#pragma once

#include "core/QvString.h"
#include "platform/base/Console.h"

namespace Morvane {

class QvLog {
public:
    static void Describe(Class<QvLog>& type);

    static constexpr bool IsLogOpen() { return true; }

    template <class... Parts>
    static void Log(const Parts&... parts) {
        if (IsLogOpen()) _OrvidLog(QvString::StringConcat(parts...));
    }
    template <class... Parts>
    static void LogWarning(const Parts&... parts) {
        _OrvidLogWarning(QvString::StringConcat(parts...));
    }
    template <class... Parts>
    static void LogError(const Parts&... parts) {
        _OrvidLogError(QvString::StringConcat(parts...));
    }

    // One entry in brackets, with a line for each value.
    static void Log(const std::vector<Value>& values);
    static void LogWarning(const std::vector<Value>& values);

    static void _OrvidLog(std::string_view message) { Console::Log(message); }
    static void _OrvidLogWarning(std::string_view message) { Console::LogWarning(message); }
    static void _OrvidLogError(std::string_view message) { Console::LogError(message); }

    // For the scripts' own lines; the log adds none of them.
    static std::string QvLOG_TAG_NORMAL, QvLOG_TAG_WARNING, QvLOG_TAG_ERROR;
};

}  // namespace Morvane
