/*
 * Copies a position, scale or active flag from a followed object to the component's own object in
 * every frame. Both position followers work in LateUpdate, after the Updates of the frame, so they
 * see where the followed object ended up. The scale and visibility followers compare first and
 * write only on a difference.
 */
#include "second/map/FollowComponents.h"

#include "core/AppConst.h"
#include "platform/device/Screen.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(PosFollow, "Zelkin.PosFollow");
ORVID_CLASS(PosFollowAcrossSpace, "Zelkin.PosFollowAcrossSpace");
ORVID_CLASS(ScaleFollow, "Zelkin.ScaleFollow");
ORVID_CLASS(VisibleFollow, "Zelkin.VisibleFollow");

// Compares squares to avoid a root: the limit corresponds to a distance of 0.00001 between the
// scales.
bool ScalesDiffer(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() >= 1e-10f;
}

void PosFollow::Describe(Class<PosFollow>& type) {
    type.Base<Behaviour>()
        .Field("mPTrans", &PosFollow::mPTrans, Stored | Scripted)
        .Field("mDelta", &PosFollow::mDelta, Stored | Scripted);
}

void PosFollow::LateUpdate() {
    const Transform& followed = Require(mPTrans.Get());
    // With the followed object at x 100 and scale 2, an x offset of 10 lands at 120, so the gap
    // grows with the object.
    GetTransform().SetLocalPosition(followed.LocalPosition() + mDelta * followed.LocalScale().x);
}

void PosFollowAcrossSpace::Describe(Class<PosFollowAcrossSpace>& type) {
    type.Base<Behaviour>()
        .Field("mATrans", &PosFollowAcrossSpace::mATrans, Stored | Scripted)
        .Field("mDelta", &PosFollowAcrossSpace::mDelta, Stored | Scripted)
        .Field("mACamera", &PosFollowAcrossSpace::mACamera, Scripted);
}

// Adds to the offset already set: a screen 100 pixels wider and 100 taller than the design adds 50
// to x and 45 to y. A missing camera is reported only in LateUpdate.
void PosFollowAcrossSpace::Start() {
    const SceneObject* holder = SceneObject::Find(CameraObject);
    mACamera = holder ? holder->GetComponent<Camera>() : nullptr;
    mDelta.x += static_cast<float>(Screen::Width() - Morvane::AppConst::ScreenDesignWidth) * 0.5f;
    mDelta.y += static_cast<float>(Screen::Height() - Morvane::AppConst::ScreenDesignHeight) * 0.45f;
}

void PosFollowAcrossSpace::LateUpdate() {
    const Vector3 onScreen = Require(mACamera.Get()).WorldToScreenPoint(Require(mATrans.Get()).Position());
    GetTransform().SetLocalPosition(onScreen - mDelta);
}

void ScaleFollow::Describe(Class<ScaleFollow>& type) {
    type.Base<Behaviour>().Field("pTrans", &ScaleFollow::pTrans, Stored | Scripted);
}

void ScaleFollow::Update() {
    const Vector3 followed = Require(pTrans.Get()).LocalScale();
    if (ScalesDiffer(GetTransform().LocalScale(), followed)) GetTransform().SetLocalScale(followed);
}

void VisibleFollow::Describe(Class<VisibleFollow>& type) {
    type.Base<Behaviour>().Field("pGo", &VisibleFollow::pGo, Stored | Scripted);
}

void VisibleFollow::Update() {
    const bool shown = Require(pGo.Get()).ActiveSelf();
    if (Owner().ActiveSelf() != shown) Owner().SetActive(shown);
}

}  // namespace Zelkin
