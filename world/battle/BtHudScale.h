// Copies the scale of a watched object onto a UI element whenever it changes, so that a head-up display grows and
// shrinks with its unit.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class BtHudScale final : public Behaviour {
public:
    static void Describe(Class<BtHudScale>& type);

    // The element keeps its own scale until the watched one first changes.
    void InitSceleTrans(Transform* trans);
    void UpdateScale();

    Handle<Transform> mScaleTrans;

private:
    void LateUpdate() override { UpdateScale(); }

    Vector3 _mOldScale;
};

}  // namespace Morvane
