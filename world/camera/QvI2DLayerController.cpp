/*
 * Moves a background layer by a share of the camera's position, so that it seems farther away than
 * the map, and can repeat its sprites sideways without end. Start takes the sizes from the camera
 * controller if there is one, then InitRange derives the shares, which InitLoopSprite needs for
 * its switching distance. Each LateUpdate places the layer first and then checks whether the
 * camera has gone far enough for one set of sprites to change sides.
 */
#include "world/camera/QvI2DLayerController.h"

#include "platform/base/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/camera/QvI2DCameraController.h"

namespace Morvane {
namespace {

// The camera's half travel over the map and the layer's half room beyond the design give the share it follows.
float FollowRate(float layerSize, float mapSize, float designSize, float pixelsPerUnit) {
    const float layer = (layerSize - designSize) * pixelsPerUnit * 0.5f;
    const float map = (mapSize - designSize) * pixelsPerUnit * 0.5f;
    // No room on either side, or equal room on both, gives 0: the layer stays at the world's
    // origin on that axis.
    if (!(layer > 0 && map > 0) || Approximately(layer, map)) return 0;
    // With a layer of 1000, a map of 1666, a design of 640 and 0.01 units per pixel, the halves
    // are 1.8 and 5.13 and the rate is about 0.65. At the camera's limit of 5.13 the layer stands
    // at 3.33, so the camera is 1.8 from its centre, just at the layer's edge.
    return (map - layer) / map;
}

float Follow(float rate, float camera) {
    // The rate is negative when the layer has more room than the map. The layer then moves along
    // with the camera in full.
    return rate >= 0 ? rate * camera : camera;
}

}  // namespace

ORVID_CLASS(QvI2DLayerController, "Morvane.QvI2DLayerController");

void QvI2DLayerController::Describe(Class<QvI2DLayerController>& type) {
    using Self = QvI2DLayerController;
    type.Base<Behaviour>()
        .Field("CT2DCameraCtrl", &Self::CT2DCameraCtrl, Stored)
        .Field("initLoop", &Self::initLoop, Stored)
        .Field("DesignWidth", &Self::DesignWidth, Stored)
        .Field("DesignHeight", &Self::DesignHeight, Stored)
        .Field("PixelsPerUnit", &Self::PixelsPerUnit, Stored)
        .Field("MapWidth", &Self::MapWidth, Stored)
        .Field("MapHeight", &Self::MapHeight, Stored)
        .Field("layerWidth", &Self::layerWidth, Stored)
        .Field("layerHeight", &Self::layerHeight, Stored)
        .Field("layerLoopWidth", &Self::layerLoopWidth, Stored)
        .Field("layerSprites", &Self::layerSprites, Stored)
        .Field("mSceneCamera", &Self::mSceneCamera, Stored)
        .Field("mLayerCurPos", &Self::mLayerCurPos, Stored)
        .Field("mMoveRate", &Self::mMoveRate, Stored)
        .Field("mLoopWidth", &Self::mLoopWidth, Stored)
        .Field("mMoveWidth", &Self::mMoveWidth, Stored)
        .Field("mCurCenterPosX", &Self::mCurCenterPosX, Stored)
        .Field("mChangeSpriteToward", &Self::mChangeSpriteToward, Stored)
        .Field("mIsNeedChangeSprite", &Self::mIsNeedChangeSprite, Stored)
        .Field("mIsLoopLayer", &Self::mIsLoopLayer, Stored)
        .Field("mLeftSprites", &Self::mLeftSprites, Stored)
        .Field("mRightSprites", &Self::mRightSprites, Stored)
        .Field("mTempSprites", &Self::mTempSprites, Stored);
}

void QvI2DLayerController::Start() {
    mLayerCurPos = GetTransform().Position();
    // The controller's sizes replace those stored in the layer, so both work from the same map and
    // design.
    if (CT2DCameraCtrl) {
        // Its camera is the main one unless it names another.
        mSceneCamera = CT2DCameraCtrl->SceneCamera ? CT2DCameraCtrl->SceneCamera : Handle<Camera>(Camera::Main());
        DesignWidth = CT2DCameraCtrl->designWidth;
        DesignHeight = CT2DCameraCtrl->designHeight;
        PixelsPerUnit = CT2DCameraCtrl->pixelsUnit;
        MapWidth = CT2DCameraCtrl->mapWidth;
        MapHeight = CT2DCameraCtrl->mapHeight;
    } else {
        mSceneCamera = Camera::Main();
    }
    InitRange();
    if (initLoop) InitLoopSprite();
}

void QvI2DLayerController::InitRange() {
    mMoveRate.x = FollowRate(layerWidth, static_cast<float>(MapWidth), static_cast<float>(DesignWidth), PixelsPerUnit);
    mMoveRate.y =
        FollowRate(layerHeight, static_cast<float>(MapHeight), static_cast<float>(DesignHeight), PixelsPerUnit);
}

void QvI2DLayerController::InitLoopSprite() {
    mLoopWidth = layerLoopWidth * PixelsPerUnit;
    // The camera gains just 1 - rate on the layer for each unit it travels. With a loop width of
    // 10 and a rate of 0.5 it must travel 20 units to pass one width of the layer.
    mMoveWidth = mMoveRate.x > 0 ? mLoopWidth / (1 - mMoveRate.x) : mLoopWidth;
    mCurCenterPosX = 0;
    // Matches the layout built below, with the copies to the right of the originals. The sign says
    // on which side of the centre the second set stands.
    mChangeSpriteToward = 1;
    mLeftSprites.clear();
    mRightSprites.clear();
    if (layerSprites.empty()) return;
    mIsLoopLayer = true;
    for (const Handle<SpriteRenderer>& sprite : std::vector(layerSprites)) {
        if (!sprite) continue;
        Transform& original = sprite->GetTransform();
        const Ref<SceneObject> copy = Object::Instantiate(sprite->Owner(), original.Parent());
        Transform& moved = copy->GetTransform();
        moved.SetLocalScale(original.LocalScale());
        moved.SetLocalRotation(original.LocalRotation());
        // Placed one loop width to the right, so that the two sets join. Empty entries were
        // skipped, so both lists hold matching pairs.
        moved.SetPosition(original.Position() + Vector3(mLoopWidth, 0, 0));
        mLeftSprites.emplace_back(&original);
        mRightSprites.emplace_back(&moved);
    }
}

void QvI2DLayerController::LateUpdate() {
    // While the controller's dragging is switched off, the layer stands still, even if a script
    // moves the camera.
    if (CT2DCameraCtrl && !CT2DCameraCtrl->touchMove) return;
    LayerMove();
    if (mIsLoopLayer) LayerLoop();
}

void QvI2DLayerController::LayerMove() {
    if (!mSceneCamera) return;
    const Vector3 camera = mSceneCamera->GetTransform().Position();
    // Sets the position outright instead of adding to it, so no error builds up. Just the depth of
    // the starting position is kept.
    GetTransform().SetPosition({Follow(mMoveRate.x, camera.x), Follow(mMoveRate.y, camera.y), mLayerCurPos.z});
}

void QvI2DLayerController::LayerLoop() {
    if (!mSceneCamera) return;
    const float x = mSceneCamera->GetTransform().Position().x;
    // Crossing the centre brings the spare set over to the camera's side, and travelling a full
    // mMoveWidth moves the centre on. With a width of 20, a camera going from 0 to 20 makes 20 the
    // new centre. At most one change happens per frame, so a longer leap is caught up over the
    // following frames.
    if (x >= mCurCenterPosX) {
        if (mChangeSpriteToward == -1) {
            mChangeSpriteToward = 1;
            mIsNeedChangeSprite = true;
        } else if (x >= mCurCenterPosX + mMoveWidth) {
            mCurCenterPosX += mMoveWidth;
            mChangeSpriteToward = 1;
            mIsNeedChangeSprite = true;
        }
    } else if (mChangeSpriteToward == 1) {
        mChangeSpriteToward = -1;
        mIsNeedChangeSprite = true;
    } else if (x <= mCurCenterPosX - mMoveWidth) {
        mCurCenterPosX -= mMoveWidth;
        mChangeSpriteToward = -1;
        mIsNeedChangeSprite = true;
    }
    // Taking the flag also clears it, so one request leads to one change of sides.
    if (!std::exchange(mIsNeedChangeSprite, false)) return;
    LoopChangeSprites(mChangeSpriteToward);
}

void QvI2DLayerController::LoopChangeSprites(int toward) {
    // For a positive direction the left set is the one left behind. It is moved ahead and becomes
    // the right set, while the former right set becomes the left one.
    std::vector<Handle<Transform>>& trailing = toward > 0 ? mLeftSprites : mRightSprites;
    std::vector<Handle<Transform>>& leading = toward > 0 ? mRightSprites : mLeftSprites;
    mTempSprites = std::move(trailing);
    trailing = std::move(leading);
    leading.clear();
    for (const Handle<Transform>& copy : mTempSprites) {
        // Two widths carry a sprite across the other set: with a loop width of 10, sets at 0 and
        // 10 become 10 and 20. A sprite that is gone keeps its entry in the list but isn't moved.
        if (copy) copy->SetPosition(copy->Position() + Vector3(2 * static_cast<float>(toward) * mLoopWidth, 0, 0));
        leading.push_back(copy);
    }
    mTempSprites.clear();
}

}  // namespace Morvane
