/*
 * Start turns the distance between the two ends into a constant step, and each LateUpdate adds
 * that step while autoMove is set. Once the object reaches or passes toPos, EndPass stops the
 * drift, puts the object back on fromPos, or raises a flag that spends the next LateUpdate on the
 * snap.
 */
#include "world/camera/QvI2DLayerObject.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvI2DLayerObject, "Morvane.QvI2DLayerObject");

void QvI2DLayerObject::Describe(Class<QvI2DLayerObject>& type) {
    using Self = QvI2DLayerObject;
    type.Base<Behaviour>()
        .Field("autoMove", &Self::autoMove, Stored)
        .Field("repeatMove", &Self::repeatMove, Stored)
        .Field("onceTime", &Self::onceTime, Stored)
        .Field("fromPos", &Self::fromPos, Stored)
        .Field("toPos", &Self::toPos, Stored)
        .Field("followTarget", &Self::followTarget, Stored)
        .Field("followPos", &Self::followPos, Stored)
        .Field("mSpeed", &Self::mSpeed, Stored)
        .Field("mNeedFollowTarget", &Self::mNeedFollowTarget, Stored);
}

void QvI2DLayerObject::Start() {
    fromPos.z = toPos.z = GetTransform().Position().z;
    // A pass of no frames is made in one.
    const float frames = onceTime > 0 ? static_cast<float>(onceTime) : 1;
    // The step counts frames, not seconds: 600 units over 1200 frames make 0.5 a frame at any
    // frame rate.
    mSpeed = (toPos - fromPos) / frames;
    mSpeed.z = 0;
}

void QvI2DLayerObject::LateUpdate() {
    Transform& transform = GetTransform();
    if (mNeedFollowTarget) {
        mNeedFollowTarget = false;
        // A target gone by now leaves the object past toPos, so the next step ends the pass again
        // and returns it to fromPos.
        if (followTarget) transform.SetLocalPosition(followTarget->LocalPosition() - followPos);
        return;
    }
    if (!autoMove) return;
    transform.SetLocalPosition(transform.LocalPosition() + mSpeed);
    // The product is negative while toPos lies ahead. With 0.3 left and a step of 0.5 the object
    // overshoots by 0.2, the product becomes 0.1 and the pass ends; a zero step gives 0 and ends
    // it too.
    if (Vector3::Dot(transform.LocalPosition() - toPos, mSpeed) >= 0) EndPass();
}

void QvI2DLayerObject::EndPass() {
    if (!repeatMove) {
        autoMove = false;
    } else if (followTarget) {
        mNeedFollowTarget = true;
    } else {
        GetTransform().SetLocalPosition(fromPos);
    }
}

}  // namespace Morvane
