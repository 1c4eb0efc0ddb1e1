// The codes of the HTTP client's reports.
#pragma once

#include "core/Platform.h"

namespace Morvane {

struct QvWebRet {
    static void Describe(Class<QvWebRet>& type);

    static constexpr int ok = 0;
    static constexpr int Loading = 11;
    static constexpr int Error = -1;  // Every failure, a time-out too.

    // For the scripts' own use.
    static constexpr int PakVersionFull = 101;
    static constexpr int PakForceUpdate = 201;
    static constexpr int Timeout = -2;
    static constexpr int FileException = -3;
    static constexpr int LowVersion = -101;
    static constexpr int HighVersion = -102;
};

}  // namespace Morvane
