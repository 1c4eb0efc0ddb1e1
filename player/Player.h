// One run of a package, from the window to the shutdown.
#pragma once

#include "player/Options.h"

namespace Player {

// Gives the status to exit with. Throws when the run cannot begin.
int Run(const Options& options);

}  // namespace Player
