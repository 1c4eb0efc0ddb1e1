// The idle-battle map's camera. It scrolls the main camera along one axis of a repeating map, wrapping back by one
// map length and counting the wraps, or makes a timed move, or follows a target with a dead zone. Its layers below
// follow the camera by a share of its movement and shift themselves at each wrap, so that the map seems endless.
#pragma once

#include "world/camera/QvIMapCamera.h"

namespace Morvane {

class MapBTIdleLayer;

class MapBTIdleController final : public QvIMapCamera {
public:
    static constexpr int MOVE_TYPE_HORIZONTAL = 0, MOVE_TYPE_VERTICAL = 1;
    static constexpr int MOVE_MODE_NONE = 0, MOVE_MODE_AUTO = 1, MOVE_MODE_SET = 2, MOVE_MODE_FOLLOW = 3;

    static void Describe(Class<MapBTIdleController>& type);

    // The visible world size: from the screen's bottom-left corner to its top-right one.
    void UpdateResolution();
    // Takes the camera, measures, gathers the layers when none are known, and runs one whole step.
    void DoInit();
    void StopMove();
    void StartAutoMove();
    void StartMoveToPos(Vector3 pos, float time);
    void StartFollow(Transform* trans, Vector3 offset, float range);
    // Keeps the wrap count, so that layers reset here correct themselves for it on the next step.
    void ResetAll();
    void DoDisableAll();
    // Places the camera at once and counts one wrap.
    void CircleCamera(Vector3 pos);
    void TimePause() { isPaused = true; }
    void TimeResume() { isPaused = false; }

    bool IsVertical() const { return moveType == MOVE_TYPE_VERTICAL; }
    // On the scroll axis, in pixels.
    int MapLength() const { return IsVertical() ? mapHeight : mapWidth; }
    int DesignLength() const { return IsVertical() ? designHeight : designWidth; }

    int mapWidth = 3840, mapHeight = 1136;
    int designWidth = 640, designHeight = 1136;
    Vector3 cameraOffset;  // Kept for the scripts.
    int moveType = MOVE_TYPE_HORIZONTAL;
    int autoMoveSpeed = 200;  // World units a second.
    int moveMode = MOVE_MODE_NONE;
    int resetTime = 0;  // Wraps so far.
    Vector2 resolution;
    float moveTime = 0.1f;
    bool bMoving = false;
    Vector3 startPos, targetPos;
    float totalMoveTime = 0.1f;
    Vector3 followOffset{0, 0.7f, 0};
    Handle<Transform> followTrans;
    float followRange = 0.5f;  // Half the size of the dead zone.
    float followSmooth = 3;
    bool isPixelMode = false;  // Kept for the scripts.
    // The minimum and the maximum for following.
    Vector2 mMoveRangeX, mMoveRangeY;
    float unitPerPixel = 0.01f;
    bool bDisableAll = false;  // The layers stand still.
    std::vector<Handle<MapBTIdleLayer>> mIdleLayerList;
    bool isPaused = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CalcMapBound();
    void FindLayers();
    void Step();
    void RunAutoMove();
    void RunMoveTo();
    void RunFollowMove();
    void DoUpdateLayer();
    void Request(Vector3 pos);
    std::vector<MapBTIdleLayer*> ActiveLayersBelow() const;
};

}  // namespace Morvane
