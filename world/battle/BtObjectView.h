// Moves a battle unit from where it stands to a target over a given time, in a straight line or along an arced jump.
// Its depth follows its height, so that a lower unit is drawn over a higher one; it can turn the unit toward its
// heading and grow it from nothing while it travels.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class BtObjectView final : public Behaviour {
public:
    static void Describe(Class<BtObjectView>& type);

    // The unit's world position with isPosWorld, else its local one. Every move works in it.
    Vector3 ViewPosition() const;
    void SetViewPosition(Vector3 value);

    // A move starts from the view position, `calcTime` seconds in; a negative one starts it before its start. The
    // `scale` is accepted and ignored.
    void StartMove(Vector3 pos, float time, float calcTime, int scale);
    // Arcs through `topPos`, which pulls the path as a control point does.
    void StartJump(Vector3 pos, Vector3 topPos, float time, float calcTime);
    // With bEnd, the unit lands on the target at the depth of its height.
    void StopMove(bool bEnd);
    bool IsMoving() const { return mIsMoving; }
    void TimePause() { isPaused = true; }
    void TimeResume() { isPaused = false; }
    // Places the unit for the time gone by.
    void UpdatePos();
    // From the start at 0 to the target at 1.
    Vector3 GetPoint(float t) const;
    void SetRandZ(float randZ) { mRandZ = randZ; }
    // Shifts the whole path, so that the unit jumps by the offset at its next step.
    void SetOffsetPos(Vector3 pos);
    void EnableAngle(bool bEnable) { isAngel = bEnable; }
    // The unit shrinks to nothing at once and grows to maxScale over the move.
    void EnableScale(bool bEnable, float maxScale);

    // Tags for the scripts.
    std::string mObjectKey;
    int mObjectType = 0;
    bool isPaused = false;
    bool isPosWorld = false;
    float mRandZ = 0;
    bool isAngel = false;
    bool isScale = false;
    float mMaxScale = 1;

private:
    static constexpr int Straight = 0, Jump = 1;

    void Update() override;
    void Begin(int type, Vector3 pos, float time, float calcTime);
    void TurnToHeading();
    float DepthOf(float y) const { return mRandZ + y * 0.01f; }

    Vector3 mStartPos, mTargetPos, mTopPos;
    float mTime = 0, mCalcTime = 0;
    bool mIsMoving = false;
    int moveType = Straight;
    Vector3 latsPos;
};

}  // namespace Morvane
