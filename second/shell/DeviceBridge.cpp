/*
 * Finds the bridge by its object's name, then by a run-time cast of each component, as
 * DeviceBridge itself is no Component.
 */
#include "second/shell/DeviceBridge.h"

#include "platform/scene/Component.h"

namespace Zelkin {

DeviceBridge* DeviceBridge::Find() {
    SceneObject* object = SceneObject::Find(ObjectName);
    if (!object) return nullptr;
    for (Component* component : object->Components()) {
        if (auto* bridge = dynamic_cast<DeviceBridge*>(component)) return bridge;
    }
    return nullptr;
}

}  // namespace Zelkin
