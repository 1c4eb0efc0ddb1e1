// The event codes that the socket clients report, the first argument of every Network.OnSocket call.
#pragma once

#include "second/Platform.h"

namespace Zelkin {

class Protocal {
public:
    static void Describe(Class<Protocal>& type);

    // The game socket.
    static constexpr int Connect = 191;
    static constexpr int Exception = 192;
    static constexpr int Disconnect = 193;
    static constexpr int Message = 194;
    static constexpr int SendError = 199;
    // The social socket. SException is known to the scripts and never sent.
    static constexpr int SConnect = 291;
    static constexpr int SException = 292;
    static constexpr int SDisconnect = 293;
    static constexpr int SMessage = 294;
    static constexpr int SNeedNetMac = 295;
};

// How a client's connection ended, for its own disconnect handling.
enum class DisType { Exception, Disconnect };
enum class DisTypeSocial { Exception, Disconnect };

}  // namespace Zelkin
