// Lets a window script switch a list of nodes on and off together.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class QvUIWndAnimationRoot final : public Behaviour {
public:
    static void Describe(Class<QvUIWndAnimationRoot>& type);

    // Passes over entries that are empty or destroyed.
    void SetNodesActive(bool bActive);

    Array<Handle<Transform>> ctrlNodes = NewArray<Handle<Transform>>();
};

}  // namespace Morvane
