// What a TcpConnection tells its owner, from any thread.
#pragma once

#include <string>

#include "app/net/Framing.h"

namespace Morvane {

class TcpListener {
public:
    virtual void OnResolved(bool isIpv6) = 0;
    virtual void OnOpened() = 0;
    virtual void OnFrame(Bytes body) = 0;
    // With a code of QvNetRet. The owner closes the connection.
    virtual void OnFailed(const std::string& reason, int code) = 0;

protected:
    ~TcpListener() = default;
};

}  // namespace Morvane
