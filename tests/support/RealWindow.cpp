#include "tests/support/RealWindow.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "tests/support/Shell.h"

namespace Testing {

using Orvid::Error;

Process::Process(const std::string& command) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw Error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    // With a limit, so that a test which waits in vain fails rather than hangs.
    const std::string line = "exec timeout --foreground --preserve-status -k 5 120 env " + command;
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    const int failure = posix_spawnp(&id, "sh", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    output = fdopen(ends[0], "r");
    if (failure) throw Error("cannot run {}", command);
}

Process::~Process() {
    Signal(SIGTERM);
    Wait();
    std::fclose(output);
}

std::string Process::AwaitLine(std::string_view text) {
    for (char line[4096]; std::fgets(line, sizeof line, output);) {
        transcript += line;
        if (std::string_view(line).find(text) != std::string_view::npos) return std::string(Orvid::Trim(line));
    }
    throw Error("the output ended without \"{}\":\n{}", text, transcript);
}

void Process::Signal(int signal) const {
    if (id > 0) kill(id, signal);
}

int Process::Wait() {
    while (std::fgetc(output) != EOF) {
    }
    int status = 0;
    if (id > 0) waitpid(std::exchange(id, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The server picks a free display, and prints its number once it listens. Leaks are not looked for: the window system's
// libraries are unloaded before the check, and what they keep would count as lost.
VirtualDisplay::VirtualDisplay()
    : server("Xvfb -displayfd 1 -screen 0 1280x1280x24 -nolisten tcp -noreset 2>/dev/null"),
      environment("ASAN_OPTIONS=detect_leaks=0 DISPLAY=:" + server.AwaitLine("") + " ") {}

std::string VirtualDisplay::Do(const std::string& commands) const {
    const ShellResult result =
        Shell(environment + "timeout 60 xdotool search --sync --onlyvisible --name Lumo " + commands);
    if (result.status != 0) throw Error("xdotool failed: {}", commands);
    return result.output;
}

}  // namespace Testing
