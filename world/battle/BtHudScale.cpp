/*
 * Compares the watched object's local scale with the last one seen on every late update, and
 * writes it to this element when they differ.
 */
#include "world/battle/BtHudScale.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(BtHudScale, "Morvane.BtHudScale");

void BtHudScale::Describe(Class<BtHudScale>& type) {
    type.Base<Behaviour>()
        .Field("mScaleTrans", &BtHudScale::mScaleTrans, Stored | Scripted)
        .Method("InitSceleTrans", &BtHudScale::InitSceleTrans)
        .Method("UpdateScale", &BtHudScale::UpdateScale);
}

// Recording the present scale here is what makes UpdateScale wait for a change.
void BtHudScale::InitSceleTrans(Transform* trans) {
    mScaleTrans = trans;
    if (trans) _mOldScale = trans->LocalScale();
}

void BtHudScale::UpdateScale() {
    if (!mScaleTrans) return;
    const Vector3 scale = mScaleTrans->LocalScale();
    if (scale == _mOldScale) return;
    GetTransform().SetLocalScale(scale);
    _mOldScale = scale;
}

}  // namespace Morvane
