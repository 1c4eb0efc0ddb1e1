// Turns a project folder into a package that the player runs. docs/formats.md describes both.
#pragma once

#include <cstdint>
#include <string>

namespace Packer {

struct Options {
    // Also write "package.zip", which the android identity runs from.
    bool android = false;
    std::string appVersion = "1.0.0";
    std::string resVersion = "1";
    // Reads player.json and every scene and template against the class descriptions. Off only for showing the client a
    // faulty file.
    bool checksFiles = true;
};

// What a pack has written.
struct Summary {
    int bundles = 0;
    int assets = 0;
    int64_t bytes = 0;
};

// The same project always gives the same bytes. An earlier package in `out` is replaced, and what the player has saved
// there is kept. Throws an error that names the file at fault; a faulty project, or a failure to write, leaves `out` as
// it was: the package is written into a folder inside it and moved into place only when it is whole.
Summary Pack(const std::string& project, const std::string& out, const Options& options = {});

}  // namespace Packer
