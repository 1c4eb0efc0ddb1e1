// The camera of an endless strip: it moves the main camera at a constant speed along one axis of a strip that
// repeats every map length, wrapping its pixel position and counting the wraps. Two components share this body.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class MapStripCamera : public Behaviour {
public:
    static constexpr int MOVE_TYPE_HORIZONTAL = 0, MOVE_TYPE_VERTICAL = 1;

    static void Describe(Class<MapStripCamera>& type);

    // Back to the start, with the camera at the world origin and the visible size measured again.
    void ResetCamera();
    // The first frame's set-up, once; layers that start first call it so that they see the measured size.
    void EnsureStarted();

    int moveSpeed = 200;  // Pixels a second.
    int mapWidth = 3840, mapHeight = 1136;
    int designWidth = 640, designHeight = 1136;
    bool isAutoMove = false;
    float pixelPerUnit = 0.01f;
    Handle<Transform> cameraTrans;
    Handle<Camera> camera;
    Vector3 cameraPos;  // In pixels.
    int resetTime = 0;  // Wraps so far.
    int moveType = MOVE_TYPE_HORIZONTAL;
    Vector2 resolution;

protected:
    void Start() override { EnsureStarted(); }
    void Update() override;

private:
    bool started = false;
};

class MapUnlimitedCamera final : public MapStripCamera {
public:
    static void Describe(Class<MapUnlimitedCamera>& type);
};

// The same camera under another name; the strip layers do not follow it.
class MapDynamicCamera final : public MapStripCamera {
public:
    static void Describe(Class<MapDynamicCamera>& type);
};

// Sits on the endless camera, after every other per-frame step.
class MapFollowLayer final : public Behaviour {
public:
    static void Describe(Class<MapFollowLayer>& type);

    Handle<MapUnlimitedCamera> unlimitedCamera;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Morvane
