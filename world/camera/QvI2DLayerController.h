// Makes a background layer of the flat scene follow the camera by a fixed share of its movement, so that it seems
// farther away, and repeats the layer's sprites endlessly by leapfrogging a trailing and a leading copy of each.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvI2DCameraController;

class QvI2DLayerController final : public Behaviour {
public:
    static void Describe(Class<QvI2DLayerController>& type);

    // The share of the camera's movement that each axis follows: 0 for none, below 0 for all of it.
    void InitRange();
    void InitLoopSprite();
    void LayerMove();
    void LayerLoop();
    // Moves the copies that trail the direction past the ones that lead it.
    void LoopChangeSprites(int toward);

    // When set, its design size, map size and pixels per unit replace the ones below.
    Handle<QvI2DCameraController> CT2DCameraCtrl;
    bool initLoop = false;
    int DesignWidth = 1136, DesignHeight = 640;
    float PixelsPerUnit = 0.01f;
    int MapWidth = 1666, MapHeight = 1400;
    float layerWidth = 1666, layerHeight = 1400;
    float layerLoopWidth = 1666;  // The sprites' repeat, in pixels.
    std::vector<Handle<SpriteRenderer>> layerSprites;
    Handle<Camera> mSceneCamera;
    Vector3 mLayerCurPos;
    Vector2 mMoveRate;
    float mLoopWidth = 24;  // The repeat, in world units.
    float mMoveWidth = 24;  // The camera's travel that moves the pattern by one repeat.
    float mCurCenterPosX = 0;
    int mChangeSpriteToward = 0;
    bool mIsNeedChangeSprite = false, mIsLoopLayer = false;
    std::vector<Handle<Transform>> mLeftSprites, mRightSprites, mTempSprites;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Morvane
