#include "second/shell/ScriptNetwork.h"

#include "platform/types/Class.h"
#include "second/shell/Util.h"

namespace Zelkin {
namespace {

// Set once by the network layer, so no reset clears it.
const char* managerClass = nullptr;

const ClassInfo& ManagerClass() {
    if (!managerClass) return ClassOf<ScriptNetwork>();
    const ClassInfo* chosen = ClassInfo::Find(managerClass);
    if (!chosen) throw Error("there is no network manager class {}", managerClass);
    return *chosen;
}

}  // namespace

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

void NetworkLink::SetManagerClass(const char* chosen) {
    managerClass = chosen;
}

Component& NetworkLink::AddTo(SceneObject& host) {
    return host.AddComponent(ManagerClass());
}

NetworkLink* NetworkLink::Of(SceneObject& host) {
    return dynamic_cast<NetworkLink*>(host.GetComponent(ManagerClass()));
}

}  // namespace Zelkin
