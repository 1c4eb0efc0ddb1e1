// Lets the client's namespaces use the platform's names without their prefix.
#pragma once

#include "platform/base/Error.h"
#include "platform/types/Callback.h"

namespace Morvane {
using namespace Orvid;
}

namespace Kavrin {
using namespace Orvid;
}
