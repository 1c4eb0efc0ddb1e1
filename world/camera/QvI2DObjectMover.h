// Walks an object through a list of local points at a speed, after every other per-frame step.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvI2DObjectMover final : public Behaviour {
public:
    static void Describe(Class<QvI2DObjectMover>& type);

    void UpdatePos();
    // Throws when there is no point to go to, before anything changes.
    void StartPathMove(float speed);
    void SetSpeed(float speed) { mSpeed = speed; }
    void AddPathPoint(Vector3 point, bool bClear);
    bool IsMoving() const { return mIsMoving; }
    int GetCurrentIndex() const { return mCurrentIndex; }
    // With `bEnd` the object is put on the point it was heading for.
    void StopMove(bool bEnd);
    void PauseMove(bool bPause) { mIsPause = bPause; }

    bool mIsMoving = false, mIsPause = false;
    int mCurrentIndex = 0;
    std::vector<Vector3> mPathList;
    Vector3 mTarPos;
    float mSpeed = 0;  // World units a second.

protected:
    void LateUpdate() override;
};

}  // namespace Morvane
