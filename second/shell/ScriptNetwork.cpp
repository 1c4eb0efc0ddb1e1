#include "second/shell/ScriptNetwork.h"

#include "platform/types/Class.h"
#include "second/shell/Util.h"

namespace Zelkin {
ORVID_CLASS(ScriptNetwork, "Zelkin.ScriptNetwork");

void ScriptNetwork::Describe(Class<ScriptNetwork>& type) {
    type.Base<Behaviour>();
}

void ScriptNetwork::OnInit() {
    Util::CallMethod("Network", "Start");
    Util::CallMethod("NetworkSocial", "Start");
}

void ScriptNetwork::Unload() {
    Util::CallMethod("Network", "Unload");
    Util::CallMethod("NetworkSocial", "Unload");
}

}  // namespace Zelkin
