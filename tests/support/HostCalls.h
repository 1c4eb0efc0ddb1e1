// The native host's recorded calls as text, for comparing in one line.
#pragma once

#include <string>
#include <vector>

#include "platform/device/NativeHost.h"

namespace Testing {

// "method(first, second), next()": texts bare, numbers as they print, nothing as "nil".
std::string SpellCalls(const std::vector<Orvid::HostCall>& calls);

}  // namespace Testing
