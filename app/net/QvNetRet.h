// The codes of what the TCP client delivers: positive for news, negative for the end of a connection.
#pragma once

#include "core/Platform.h"

namespace Morvane {

struct QvNetRet {
    static void Describe(Class<QvNetRet>& type);

    static constexpr int ok = 0;
    static constexpr int Connected = 1;
    static constexpr int Message = 101;
    static constexpr int Error = -1;

    static constexpr int DoDisConnect = -100;      // The scripts closed the connection.
    static constexpr int HostInvalid = -101;       // The name has no address.
    static constexpr int ConnectException = -102;  // The attempt could not begin.
    static constexpr int ConnectTimeout = -103;
    static constexpr int ConnectFailed = -104;       // The connection was lost as soon as it was made.
    static constexpr int OnConnectException = -105;  // Refused or unreachable.

    static constexpr int ReadException = -21;
    static constexpr int OnReadException = -22;  // A reset, or a frame with a negative length.
    static constexpr int ReadWrongSize = -23;    // The server closed the connection.
    static constexpr int WriteException = -31;   // Also for a write without a connection.
    static constexpr int OnWriteException = -32;
};

}  // namespace Morvane
