// Walks its object through a list of points at a constant speed, in local coordinates and in the plane.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class TimeCopyObjectView final : public Behaviour {
public:
    static void Describe(Class<TimeCopyObjectView>& type);

    void AddPathPoint(Vector3 point, bool bClear);
    // From the first point. Throws for an empty path.
    void StartPathMove(float speed);
    // With bEnd, the object lands on the point it was walking to.
    void StopMove(bool bEnd);
    // Stops, snapped, at the next point reached.
    void StopMoveNext(bool bStopNext) { mIsStopMoveNext = bStopNext; }
    // The walk goes on while the flag is true: PauseMove(true) walks, PauseMove(false) halts. Scripts rely on it.
    void PauseMove(bool bPause) { mIsMoving = bPause; }
    bool IsMoving() const { return mIsMoving; }
    int GetCurrentIndex() const { return mCurrentIndex; }
    // One step of the walk.
    void UpdatePos();

    float mSpeed = 0;

private:
    void Update() override {
        if (mIsMoving) UpdatePos();
    }

    bool mIsMoving = false;
    bool mIsStopMoveNext = false;
    int mCurrentIndex = 0;
    std::vector<Vector3> mPathList;
    Vector3 mTarPos;
};

}  // namespace Morvane
