/*
 * Collects a command's standard output up to its end and only then waits for its status, so a full
 * pipe cannot block the child.
 */
#include "tests/support/Shell.h"

#include <sys/wait.h>

#include <cstdio>

#include "platform/base/Error.h"

namespace Testing {

ShellResult Shell(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw Orvid::Error("cannot run {}", command);
    std::string output;
    for (int character; (character = std::fgetc(pipe)) != EOF;) output.push_back(static_cast<char>(character));
    const int status = pclose(pipe);
    // A shell killed by signal 9 gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

}  // namespace Testing
