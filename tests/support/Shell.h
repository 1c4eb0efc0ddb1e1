// Runs another program for a test.
#pragma once

#include <string>

namespace Testing {

struct ShellResult {
    int status;
    std::string output;
};

// Through the shell; the output is the standard output alone.
ShellResult Shell(const std::string& command);

}  // namespace Testing
