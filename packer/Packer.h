// Turns a project folder into a package that the player runs. docs/formats.md describes both.
#pragma once

#include <string>

namespace Packer {

struct Options {
    // Also write "package.zip", which the android identity runs from.
    bool android = false;
    std::string appVersion = "1.0.0";
    std::string resVersion = "1";
};

// The same project always gives the same bytes. An earlier package in `out` is replaced, and what the player has saved
// there is kept. Throws an error that names the file at fault; a faulty project leaves `out` as it was.
void Pack(const std::string& project, const std::string& out, const Options& options = {});

}  // namespace Packer
