// The results of operations as scripts hear them: 0 is success, below 0 a failure, above 0 a status.
#pragma once

#include "core/Platform.h"

namespace Morvane {

struct QvOpRet {
    static void Describe(Class<QvOpRet>& type);

    static constexpr int ok = 0;
    static constexpr int Executed = 1;
    static constexpr int Progress = 3;
    static constexpr int Error = -1;
    static constexpr int TimeOut = -2;
};

}  // namespace Morvane
