/*
 * Works out a world point each frame and moves a UI element to the matching place through the
 * scene and UI cameras. DoFollowTrans and DoFollowPos merely store what to follow, and UpdatePos
 * does the placing, so a change shows at the next placement. Init must supply both cameras before
 * that.
 */
#include "world/battle/BtHudFollow.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/battle/OverWorldPoint.h"

namespace Morvane {
namespace {

using Self = BtHudFollow;

}  // namespace

ORVID_CLASS(BtHudFollow, "Morvane.BtHudFollow");

void BtHudFollow::Describe(Class<BtHudFollow>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("mUiCamera", &Self::mUiCamera, Both)
        .Field("mSceneCamera", &Self::mSceneCamera, Both)
        .Field("mFollowPos", &Self::mFollowPos, Both)
        .Field("mSceneCamerPos", &Self::mSceneCamerPos, Both)
        .Field("mFollowType", &Self::mFollowType, Both)
        .Field("mFollowTrans", &Self::mFollowTrans, Both)
        .Method("Init", &Self::Init)
        .Method("DoFollowTrans", &Self::DoFollowTrans)
        .Method("DoFollowPos", &Self::DoFollowPos)
        .Method("ClearFollow", &Self::ClearFollow)
        .Method("UpdatePos", &Self::UpdatePos);
}

// The position is recorded just before UpdatePos compares it, which is why an object is placed
// here and a fixed point is not.
void BtHudFollow::Init(Camera* uiCamera, Camera* sceneCamera) {
    mUiCamera = uiCamera;
    mSceneCamera = sceneCamera;
    if (sceneCamera) mSceneCamerPos = sceneCamera->GetTransform().Position();
    UpdatePos(false);
}

void BtHudFollow::DoFollowTrans(Transform* followTrans, Vector3 followPos) {
    mFollowType = FollowObject;
    mFollowTrans = followTrans;
    mFollowPos = {followPos.x, followPos.y, 0};
}

void BtHudFollow::DoFollowPos(Vector3 followPos) {
    mFollowType = FollowPoint;
    mFollowPos = {followPos.x, followPos.y, 0};
}

// Dropping the cameras is what stops the placing. With the object alone cleared, UpdatePos would
// send the element to the origin plus its offset.
void BtHudFollow::ClearFollow() {
    mUiCamera = nullptr;
    mSceneCamera = nullptr;
    mFollowTrans = nullptr;
}

void BtHudFollow::UpdatePos(bool bInit) {
    if (!mUiCamera || !mSceneCamera) return;
    Vector3 point;
    if (mFollowType == FollowObject) {
        // An object that is gone stands at the origin.
        const Vector3 followed = mFollowTrans ? mFollowTrans->Position() : Vector3();
        point = {followed.x + mFollowPos.x, followed.y + mFollowPos.y, 0};
    } else if (mFollowType == FollowPoint) {
        // The comparison is with the position from Init, not with last frame's, so a camera
        // standing elsewhere has the point placed on every call.
        if (!bInit && mSceneCamera->GetTransform().Position().IsExactly(mSceneCamerPos)) return;
        point = mFollowPos;
    } else {
        return;
    }
    GetTransform().SetPosition(OverWorldPoint(*mSceneCamera, *mUiCamera, point));
}

}  // namespace Morvane
