/*
 * Points are added first, then StartPathMove aims at the first one, and LateUpdate calls UpdatePos
 * while the walk is on and not paused. Each arrival advances mCurrentIndex and copies the next
 * point into mTarPos; running past the list ends the walk. The list is read at each arrival, so
 * points appended on the way lengthen the walk.
 */
#include "world/camera/QvI2DObjectMover.h"

#include <limits>

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// Nearer than this on the plane, a point counts as reached.
constexpr float ArrivalDistance = 0.01f;

}  // namespace

ORVID_CLASS(QvI2DObjectMover, "Morvane.QvI2DObjectMover");

void QvI2DObjectMover::Describe(Class<QvI2DObjectMover>& type) {
    using Self = QvI2DObjectMover;
    type.Base<Behaviour>()
        .Field("mIsMoving", &Self::mIsMoving, Stored)
        .Field("mIsPause", &Self::mIsPause, Stored)
        .Field("mCurrentIndex", &Self::mCurrentIndex, Stored)
        .Field("mPathList", &Self::mPathList, Stored)
        .Field("mTarPos", &Self::mTarPos, Stored)
        .Field("mSpeed", &Self::mSpeed, Stored)
        .Method("UpdatePos", &Self::UpdatePos)
        .Method("StartPathMove", &Self::StartPathMove)
        .Method("SetSpeed", &Self::SetSpeed)
        .Method("AddPathPoint", &Self::AddPathPoint)
        .Method("IsMoving", &Self::IsMoving)
        .Method("GetCurrentIndex", &Self::GetCurrentIndex)
        .Method("StopMove", &Self::StopMove)
        .Method("PauseMove", &Self::PauseMove);
}

void QvI2DObjectMover::LateUpdate() {
    if (mIsMoving && !mIsPause) UpdatePos();
}

// The pause flag is left alone: a paused mover starts walking only after PauseMove(false).
void QvI2DObjectMover::StartPathMove(float speed) {
    if (mPathList.empty()) throw Error("the path has no point to move to");
    mIsMoving = true;
    mSpeed = speed;
    mCurrentIndex = 0;
    mTarPos = mPathList.front();
}

void QvI2DObjectMover::AddPathPoint(Vector3 point, bool bClear) {
    if (bClear) mPathList.clear();
    mPathList.push_back(point);
}

// The path and the index stay, so StartPathMove can walk the same list again.
void QvI2DObjectMover::StopMove(bool bEnd) {
    mIsMoving = false;
    if (bEnd) GetTransform().SetLocalPosition(mTarPos);
}

void QvI2DObjectMover::UpdatePos() {
    Transform& transform = GetTransform();
    const Vector3 position = transform.LocalPosition();
    // Depth takes no part in the arrival test, so a point that differs only in z counts as reached
    // at once.
    const Vector2 planar(position.x - mTarPos.x, position.y - mTarPos.y);
    if (planar.Magnitude() < ArrivalDistance) {
        // The index stops at the largest integer instead of overflowing. After a finished path of
        // 3 points it reads 3.
        if (mCurrentIndex < std::numeric_limits<int>::max()) ++mCurrentIndex;
        // A path emptied or shortened on the way ends the walk where it was heading.
        if (mCurrentIndex < 0 || static_cast<size_t>(mCurrentIndex) >= mPathList.size()) return StopMove(true);
        mTarPos = mPathList[static_cast<size_t>(mCurrentIndex)];
    }
    // A frame that reaches a point already steps toward the next one. At speed 2 a frame of 0.05
    // seconds covers at most 0.1 units, and what is left over at a point is not carried on.
    transform.SetLocalPosition(Vector3::MoveTowards(position, mTarPos, mSpeed * Time::DeltaTime()));
}

}  // namespace Morvane
