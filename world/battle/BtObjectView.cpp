/*
 * Moves a unit along a path by turning elapsed time into a share of the way. StartMove and
 * StartJump store the path through Begin, and Update then advances the clock and calls UpdatePos
 * until the time is used up. Path points are kept flat, with z at 0, and the depth is worked out
 * from y whenever the unit is placed. Pausing stops the clock but keeps the move.
 */
#include "world/battle/BtObjectView.h"

#include "core/QvBezier.h"
#include "platform/base/Math.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Self = BtObjectView;

Vector3 Flat(Vector3 point) {
    return {point.x, point.y, 0};
}

}  // namespace

ORVID_CLASS(BtObjectView, "Morvane.BtObjectView");

void BtObjectView::Describe(Class<BtObjectView>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("mObjectKey", &Self::mObjectKey, Both)
        .Field("mObjectType", &Self::mObjectType, Both)
        .Field("isPaused", &Self::isPaused, Both)
        .Field("isPosWorld", &Self::isPosWorld, Both)
        .Field("mRandZ", &Self::mRandZ, Stored)
        .Field("isAngel", &Self::isAngel, Stored)
        .Field("isScale", &Self::isScale, Stored)
        .Field("mMaxScale", &Self::mMaxScale, Stored)
        .Property("viewPosition", &Self::ViewPosition, &Self::SetViewPosition)
        .Method("StartMove", &Self::StartMove)
        .Method("StartJump", &Self::StartJump)
        .Method("StopMove", &Self::StopMove)
        .Method("IsMoving", &Self::IsMoving)
        .Method("TimePause", &Self::TimePause)
        .Method("TimeResume", &Self::TimeResume)
        .Method("UpdatePos", &Self::UpdatePos)
        .Method("GetPoint", &Self::GetPoint)
        .Method("SetRandZ", &Self::SetRandZ)
        .Method("SetOffsetPos", &Self::SetOffsetPos)
        .Method("EnableAngle", &Self::EnableAngle)
        .Method("EnableScale", &Self::EnableScale);
}

Vector3 BtObjectView::ViewPosition() const {
    return isPosWorld ? GetTransform().Position() : GetTransform().LocalPosition();
}

void BtObjectView::SetViewPosition(Vector3 value) {
    isPosWorld ? GetTransform().SetPosition(value) : GetTransform().SetLocalPosition(value);
}

void BtObjectView::StartMove(Vector3 pos, float time, float calcTime, int /*scale*/) {
    Begin(Straight, pos, time, calcTime);
}

void BtObjectView::StartJump(Vector3 pos, Vector3 topPos, float time, float calcTime) {
    mTopPos = Flat(topPos);
    Begin(Jump, pos, time, calcTime);
}

// Replaces a move still under way and starts from where the unit stands now. The start is read in
// the space isPosWorld selects, so that flag must not change during a move. With a time of 2 and a
// calcTime of 0.5 the unit begins a quarter of the way along.
void BtObjectView::Begin(int type, Vector3 pos, float time, float calcTime) {
    moveType = type;
    mTargetPos = Flat(pos);
    mStartPos = Flat(ViewPosition());
    mTime = time;
    mCalcTime = calcTime;
    mIsMoving = true;
}

void BtObjectView::StopMove(bool bEnd) {
    mIsMoving = false;
    if (!bEnd) return;
    // Begin dropped the target's z, so it is worked out here: a y of 50 with an mRandZ of 0.2
    // gives 0.7.
    mTargetPos.z = DepthOf(mTargetPos.y);
    SetViewPosition(mTargetPos);
}

void BtObjectView::Update() {
    if (!mIsMoving || isPaused) return;
    mCalcTime += Time::DeltaTime();
    UpdatePos();
    // Tested after the unit is placed, so that the last step lands it on the target before the
    // move ends.
    if (mTime <= mCalcTime) mIsMoving = false;
}

void BtObjectView::UpdatePos() {
    // A move of no time lands at once; there is no lower bound, so a negative elapsed time lies before the start.
    const float t = std::min(mTime > 0 ? mCalcTime / mTime : 1.0f, 1.0f);
    const Vector3 point = GetPoint(t);
    // Must be read before the unit is placed, because TurnToHeading takes a jump's last step as
    // the difference between the two positions.
    latsPos = ViewPosition();
    SetViewPosition({point.x, point.y, DepthOf(point.y)});
    if (isAngel) TurnToHeading();
    if (isScale) GetTransform().SetLocalScale({mMaxScale * t, mMaxScale * t, 0});
}

Vector3 BtObjectView::GetPoint(float t) const {
    return moveType == Jump ? QvBezier::GetPoint(mStartPos, mTopPos, mTargetPos, t)
                            : QvBezier::GetPoint(mStartPos, mTargetPos, t);
}

// Runs after the unit is placed, as a jump's heading needs the new position. A heading of (1, 1)
// gives 45 degrees, or 135 for a mirrored unit.
void BtObjectView::TurnToHeading() {
    // A jump turns along its last step, a straight move along its line.
    const Vector3 heading = moveType == Jump ? ViewPosition() - latsPos : mTargetPos - mStartPos;
    const float angle = std::atan2(heading.y, heading.x) * RadiansToDegrees;
    Vector3 euler = GetTransform().LocalEulerAngles();
    // A unit turned about y to face the other way is mirrored, and so turns the other way.
    euler.z = euler.y == 180 ? 180 - angle : angle;
    GetTransform().SetLocalEulerAngles(euler);
}

// The elapsed time is left alone, so the unit keeps its share of the way along the shifted path.
void BtObjectView::SetOffsetPos(Vector3 pos) {
    const Vector3 offset(pos.x, pos.y, 0);
    mStartPos = Flat(mStartPos) + offset;
    mTargetPos = Flat(mTargetPos) + offset;
    mTopPos = Flat(mTopPos) + offset;
}

// When enabled, the size comes back through UpdatePos, so the unit stays at nothing until a move
// runs. Halfway through, a maxScale of 2 gives a scale of 1.
void BtObjectView::EnableScale(bool bEnable, float maxScale) {
    isScale = bEnable;
    mMaxScale = maxScale;
    GetTransform().SetLocalScale(Vector3());
}

}  // namespace Morvane
