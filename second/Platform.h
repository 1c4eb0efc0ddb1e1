// Lets the second framework's namespaces use the platform's names without their prefix.
#pragma once

#include "core/Platform.h"

namespace Zelkin {
using namespace Orvid;
}

namespace Pelgra {
using namespace Orvid;
}

namespace Quilm {
using namespace Orvid;
}
