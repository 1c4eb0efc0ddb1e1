/*
 * Start copies the object's height into its depth once and fits a line, scale = mLineK * z +
 * mLineB, through the two given depth and scale pairs. Update then rescales only when the depth
 * has changed; a later change of height alone has no effect.
 */
#include "world/camera/QvI2DObjectScaler.h"

#include "platform/base/Math.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

using namespace Orvid;

ORVID_CLASS(QvI2DObjectScaler, "QvI2DObjectScaler");

void QvI2DObjectScaler::Describe(Class<QvI2DObjectScaler>& type) {
    using Self = QvI2DObjectScaler;
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("fromZ", &Self::fromZ, Both)
        .Field("toZ", &Self::toZ, Both)
        .Field("fromScale", &Self::fromScale, Both)
        .Field("toScale", &Self::toScale, Both)
        .Field("mLineK", &Self::mLineK, Stored)
        .Field("mLineB", &Self::mLineB, Stored)
        .Field("mCurScale", &Self::mCurScale, Stored)
        .Field("mCurLineZ", &Self::mCurLineZ, Stored)
        .Field("mCurPos", &Self::mCurPos, Stored);
}

void QvI2DObjectScaler::Start() {
    Transform& transform = GetTransform();
    mCurPos = transform.Position();
    mCurPos.z = mCurPos.y;
    transform.SetPosition(mCurPos);
    // With the defaults the span is -4, the slope 0.5 / -4 = -0.125 and the offset (-1 - 2) / -4 =
    // 0.75, which gives 1 at depth -2 and 0.5 at depth 2.
    const float span = fromZ - toZ;
    // Two equal depths make no line: the object keeps the scale given for them.
    mLineK = span == 0 ? 0 : (fromScale - toScale) / span;
    mLineB = span == 0 ? fromScale : (toScale * fromZ - fromScale * toZ) / span;
    ScaleForDepth(mCurPos.z);
}

void QvI2DObjectScaler::Update() {
    const float z = GetTransform().Position().z;
    if (!Approximately(z, mCurLineZ)) ScaleForDepth(z);
}

void QvI2DObjectScaler::ScaleForDepth(float z) {
    mCurLineZ = z;
    // Past depth 6 the default line falls below 0, and a negative scale would mirror the object.
    mCurScale = Vector3::One() * std::max(0.0f, mLineK * z + mLineB);
    GetTransform().SetLocalScale(mCurScale);
}
