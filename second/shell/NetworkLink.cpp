#include "second/shell/NetworkLink.h"

#include "platform/scene/Component.h"
#include "second/shell/ScriptNetwork.h"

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
