/*
 * Compares the scroll view's speed with a threshold in each frame, and calls a script only when
 * the answer changes.
 */
#include "ui/pointer/QvUIScrollVCheck.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIScrollVCheck, "Morvane.QvUIScrollVCheck");

void QvUIScrollVCheck::Describe(Class<QvUIScrollVCheck>& type) {
    type.Base<Behaviour>()
        .Field("mCheckVeclocity", &QvUIScrollVCheck::mCheckVeclocity, Stored | Scripted)
        .Field("mOnStartScroll", &QvUIScrollVCheck::mOnStartScroll)
        .Field("mOnEndScroll", &QvUIScrollVCheck::mOnEndScroll);
}

void QvUIScrollVCheck::Update() {
    if (!mTarget) return;
    const bool isMoving = mTarget->m_Velocity.Magnitude() >= mCheckVeclocity;
    // The state begins as not moving, so a view that is at rest from the outset reports no end.
    if (UI::Change(mVelocityState, isMoving)) isMoving ? mOnStartScroll() : mOnEndScroll();
}

}  // namespace Morvane
