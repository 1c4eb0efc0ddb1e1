#include "platform/base/Console.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Orvid {
namespace {

std::mutex mutex;
std::vector<LogCapture*> captures;

void Print(LogLevel level, std::string_view text) {
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    std::string line = level == LogLevel::Info ? "" : std::string(NameOf(level)) + ": ";
    line.append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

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
        silenced |= capture->mode == LogCapture::Mode::Silence;
    }
    if (!silenced) Print(level, text);
}

LogCapture::LogCapture(Mode mode) : mode(mode) {
    const std::lock_guard lock(mutex);
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(mutex);
    std::erase(captures, this);
}

std::vector<LogEntry> LogCapture::Take() {
    const std::lock_guard lock(mutex);
    return std::exchange(entries, {});
}

}  // namespace Orvid
