// A display of the test's own, for running the player in a real window and working it from outside.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace Testing {

// A program that runs beside the test, through the shell. It is ended, if need be, with the object.
class Process {
public:
    explicit Process(const std::string& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Reads its output, errors too, up to a line that holds the text, and gives that line. Throws when the output ends.
    std::string AwaitLine(std::string_view text);
    void Signal(int signal) const;
    // Waits for its end, and gives its status.
    int Wait();

private:
    pid_t id = 0;
    std::FILE* output = nullptr;
    std::string transcript;
};

class VirtualDisplay {
public:
    VirtualDisplay();

    // What to put before a command so that it uses this display.
    const std::string& Environment() const { return environment; }
    // Runs xdotool on it, and gives what that printed. "%1" stands for the player's window.
    std::string Do(const std::string& commands) const;

private:
    Process server;
    std::string environment;
};

}  // namespace Testing
