// The stand-in network manager: it passes start and unload to the scripts' network globals, and carries no sockets.
#pragma once

#include "platform/scene/Behaviour.h"
#include "second/shell/NetworkLink.h"

namespace Zelkin {

class ScriptNetwork final : public Behaviour, public NetworkLink {
public:
    static void Describe(Class<ScriptNetwork>& type);

    void OnInit() override;
    void Unload() override;
};

}  // namespace Zelkin
