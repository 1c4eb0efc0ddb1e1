// Drifts an object from one local position to another by a fixed step each frame, once or over and over. A repeat
// with a target to follow snaps back onto that target instead of onto the start.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvI2DLayerObject final : public Behaviour {
public:
    static void Describe(Class<QvI2DLayerObject>& type);

    bool autoMove = false, repeatMove = false;
    int onceTime = 1200;  // Frames for one pass.
    Vector3 fromPos, toPos;
    Handle<Transform> followTarget;
    Vector3 followPos;  // Kept between the target and the object when snapping.
    Vector3 mSpeed;     // A frame's step.
    bool mNeedFollowTarget = false;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void EndPass();
};

}  // namespace Morvane
