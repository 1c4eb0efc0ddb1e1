// The tile map's camera: a timed straight move, a follow with a dead zone, and a coast. Each writes the requested
// position, which the base applies in its normal state.
#pragma once

#include "world/camera/QvIMapCamera.h"

namespace Morvane {

class MapTileController final : public QvIMapCamera {
public:
    static constexpr int MOVE_MODE_NONE = 0, MOVE_MODE_SET = 1, MOVE_MODE_FOLLOW = 2, MOVE_MODE_INERTIA = 3;

    static void Describe(Class<MapTileController>& type);

    void StartMoveToPos(Vector3 pos, float time);
    void StartFollow(Transform* trans, Vector3 offset, float range);
    // `delta` is the thousandths of the velocity that are left after one second.
    void StartInertia(Vector3 velocityPos, int delta);
    void StopMove();
    bool IsMoveMode(int mode) const { return mode == moveMode; }
    void SetMapBounds(Vector2 rangeX, Vector2 rangeY);
    void ResetAll();

    int moveType = 0;  // Kept for the scripts.
    Vector3 followOffset{0, 0.7f, 0};
    Handle<Transform> followTrans;
    float followRange = 0.5f;  // Half the size of the dead zone.
    float followSmooth = 3;
    // The minimum and the maximum for following and coasting.
    Vector2 mMoveRangeX, mMoveRangeY;
    float inertia = 0.05f;
    Vector3 velocity;

private:
    void Update() override;
    void RunMoveTo();
    void RunFollowMove();
    // Nothing within the dead zone.
    std::optional<float> FollowStep(int axis, float from) const;
    void RunInertia();
    float ClampToMap(int axis, float value) const;
    void Request(Vector3 pos);

    int moveMode = MOVE_MODE_NONE;
    Vector3 startPos, targetPos;
    float moveTime = 0.1f, totalMoveTime = 0.1f;
};

}  // namespace Morvane
