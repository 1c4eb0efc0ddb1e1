// The fixture for tests of the real player program, on ClientTest's least project under the editor identity.
#pragma once

#include "tests/support/ClientTest.h"
#include "tests/support/RealWindow.h"
#include "tests/support/Shell.h"

namespace Testing {

class PlayerTest : public ClientTest {
protected:
    std::string Player(std::string_view options) const {
        return fmt::format("{} --package={} --platform=editor --data={} {}", ProgramPath("lumo-player"), folder.Path(),
                           folder / "user", options);
    }
    // The option that drives it by this script.
    std::string Driving(std::string_view script) const { return " --drive=" + folder.Write("drive.lua", script); }
    // Headless and on a stepped clock; the output has the errors too.
    ShellResult RunHeadless(const std::string& options) const {
        return Shell(Player("--headless --step=0.02 " + options) + " 2>&1");
    }
};

}  // namespace Testing
