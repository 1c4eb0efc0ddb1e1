// Starts the crash-report service and passes lines to it.
#pragma once

#include "core/Platform.h"

namespace Morvane {

class QvFenwo {
public:
    // The service is started once; a later call changes nothing.
    static bool DoInit(bool bInitId, bool bDebug, const std::string& channel);
    static bool IsFenwoValid();
    // These two do nothing until it was started.
    static void PrintLog(const std::string& k, const std::string& v);
    static void SetUserId(const std::string& s);
    // The service stays up until the process ends.
    static void Destroy() {}
};

}  // namespace Morvane
