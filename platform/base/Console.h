// The engine's log: three levels, usable from any thread.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Orvid {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// "info", "warning" or "error".
std::string_view NameOf(LogLevel level);

// Info lines go to the standard output, the others to the standard error.
class Console {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Log(std::string_view text) { Write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
};

// Collects the entries written while it lives.
class LogCapture {
public:
    enum class Mode { Silence, Echo };

    explicit LogCapture(Mode mode = Mode::Silence);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    // The entries since the last call.
    std::vector<LogEntry> Take();

private:
    friend class Console;

    Mode mode;
    std::vector<LogEntry> entries;
};

// Runs a step whose failure must not reach the caller: an exception is logged as an error and gives false.
template <class Step>
bool Guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Console::LogError(error.what());
        return false;
    }
}

}  // namespace Orvid
