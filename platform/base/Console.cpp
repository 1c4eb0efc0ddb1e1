/*
 * Each entry goes to the living captures first and then, unless one of them silences it, through a
 * folder of repeats to a standard stream. One mutex guards the list of captures, their entries and
 * the printing, so threads may write and capture at the same time.
 */
#include "platform/base/Console.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include <fmt/format.h>

namespace Orvid {
namespace {

// Not recursive: code that runs while it is held must not log, or its thread would lock it a
// second time.
std::mutex mutex;
std::vector<LogCapture*> captures;

void WriteLine(LogLevel level, std::string_view line) {
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// A message that comes again and again, such as an error of a listener in every frame, is printed once and then
// counted; the count is printed when another message comes, or at the end. Captures still see every entry.
class RepeatFolder {
public:
    ~RepeatFolder() { PrintCount(); }

    void Print(LogLevel level, std::string_view text) {
        // Without hasLast, a first message that is an empty info text would equal the initial
        // values and be counted instead of printed.
        if (hasLast && level == lastLevel && text == lastText) {
            ++repeats;
            return;
        }
        // The count belongs to the previous message, so it must go out before lastLevel changes.
        PrintCount();
        WriteLine(level, level == LogLevel::Info ? std::string(text) : fmt::format("{}: {}", NameOf(level), text));
        hasLast = true;
        lastLevel = level;
        lastText = text;
    }

private:
    void PrintCount() {
        if (repeats == 0) return;
        const std::string_view kind = lastLevel == LogLevel::Info ? "message" : NameOf(lastLevel);
        WriteLine(lastLevel, fmt::format("the same {} again, {} time{}", kind, repeats, repeats == 1 ? "" : "s"));
        repeats = 0;
    }

    bool hasLast = false;
    LogLevel lastLevel = LogLevel::Info;
    std::string lastText;
    int64_t repeats = 0;
};

RepeatFolder printer;

}  // namespace

std::string_view NameOf(LogLevel level) {
    if (level == LogLevel::Info) return "info";
    return level == LogLevel::Warning ? "warning" : "error";
}

void Console::Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex);
    bool silenced = false;
    for (LogCapture* capture : captures) {
        capture->entries.push_back({level, std::string(text)});
        // One silencing capture is enough to stop the printing, even when others echo.
        silenced |= capture->mode == LogCapture::Mode::Silence;
    }
    if (!silenced) printer.Print(level, text);
}

LogCapture::LogCapture(Mode mode) : mode(mode) {
    const std::lock_guard lock(mutex);
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(mutex);
    // Done under the lock, so that no Write can push into a capture that is gone.
    std::erase(captures, this);
}

std::vector<LogEntry> LogCapture::Take() {
    const std::lock_guard lock(mutex);
    return std::exchange(entries, {});
}

}  // namespace Orvid
