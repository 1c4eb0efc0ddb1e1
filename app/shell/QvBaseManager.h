// The base of the managers that QvMgrCenter holds.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Task.h"

namespace Morvane {

class QvBaseManager : public Entity {
public:
    static void Describe(Class<QvBaseManager>& type);

    // Once, by the start-up sequence.
    virtual void Initialize() = 0;
    // For the managers that are stepped, from the first frame on: that may be before Initialize.
    virtual void OnUpdate(float deltaTime) = 0;
    // Once, at shutdown. Scripts can still reach the manager afterwards.
    virtual void OnDispose() = 0;
    // On the entry component, unless the manager has a looper of its own.
    virtual Task StartCoroutine(Task task);

    // For the scripts' own use.
    bool isOnUpdate = false;
};

}  // namespace Morvane
