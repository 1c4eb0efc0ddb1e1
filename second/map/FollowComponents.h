// Components that copy a value of another object each frame: its position, its place on the screen, its scale or
// whether it is shown. Following an object that is gone is an error in the log.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "second/Platform.h"

namespace Zelkin {

// Keeps the followed local position, offset by `mDelta` times the followed x scale.
class PosFollow final : public Behaviour {
public:
    static void Describe(Class<PosFollow>& type);

    Handle<Transform> mPTrans;
    Vector3 mDelta;

private:
    void LateUpdate() override;
};

// Places a UI object where a world object appears on the screen of the map's camera, less `mDelta` pixels, which
// the first frame widens by the screen's excess over the design size.
class PosFollowAcrossSpace final : public Behaviour {
public:
    static void Describe(Class<PosFollowAcrossSpace>& type);

    static constexpr const char* CameraObject = "CameraMap";

    Handle<Transform> mATrans;
    Vector3 mDelta;
    Handle<Camera> mACamera;

private:
    void Start() override;
    void LateUpdate() override;
};

class ScaleFollow final : public Behaviour {
public:
    static void Describe(Class<ScaleFollow>& type);

    Handle<Transform> pTrans;

private:
    void Update() override;
};

// Takes over the followed object's own active flag. Once hidden it runs no more, so it never shows itself again.
class VisibleFollow final : public Behaviour {
public:
    static void Describe(Class<VisibleFollow>& type);

    Handle<SceneObject> pGo;

private:
    void Update() override;
};

// Whether two scales differ by more than rounding: a squared difference of at least 1e-10.
bool ScalesDiffer(Vector3 a, Vector3 b);

}  // namespace Zelkin
