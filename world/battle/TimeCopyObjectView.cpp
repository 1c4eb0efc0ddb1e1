/*
 * Steps an object along mPathList, one point after another. AddPathPoint fills the list,
 * StartPathMove aims at its first point, and while mIsMoving is set each Update calls UpdatePos,
 * which moves toward mTarPos and picks the next point on arrival. The walk ends through StopMove,
 * either from outside or from UpdatePos itself.
 */
#include "world/battle/TimeCopyObjectView.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Self = TimeCopyObjectView;

// Nearer than this in the plane, a point counts as reached.
constexpr float Reached = 0.01f;

}  // namespace

ORVID_CLASS(TimeCopyObjectView, "Morvane.TimeCopyObjectView");

void TimeCopyObjectView::Describe(Class<TimeCopyObjectView>& type) {
    type.Base<Behaviour>()
        .Field("mSpeed", &Self::mSpeed, Stored)
        .Method("AddPathPoint", &Self::AddPathPoint)
        .Method("StartPathMove", &Self::StartPathMove)
        .Method("StopMove", &Self::StopMove)
        .Method("StopMoveNext", &Self::StopMoveNext)
        .Method("PauseMove", &Self::PauseMove)
        .Method("IsMoving", &Self::IsMoving)
        .Method("GetCurrentIndex", &Self::GetCurrentIndex)
        .Method("UpdatePos", &Self::UpdatePos);
}

void TimeCopyObjectView::AddPathPoint(Vector3 point, bool bClear) {
    if (bClear) mPathList.clear();
    mPathList.push_back(point);
}

void TimeCopyObjectView::StartPathMove(float speed) {
    if (mPathList.empty()) throw Error("StartPathMove needs a path of at least one point");
    mSpeed = speed;
    mCurrentIndex = 0;
    mTarPos = mPathList.front();
    mIsMoving = true;
}

void TimeCopyObjectView::StopMove(bool bEnd) {
    mIsMoving = false;
    // The snap takes the whole point, depth included, whereas a walking step sets the depth to 0.
    if (bEnd) GetTransform().SetLocalPosition(mTarPos);
}

void TimeCopyObjectView::UpdatePos() {
    Transform& transform = GetTransform();
    if (Vector2::Distance(Vector2(transform.LocalPosition()), Vector2(mTarPos)) < Reached) {
        // The index moves on before the tests, so it reads 3 once the last of three points is
        // reached.
        ++mCurrentIndex;
        // The path may have been cleared or shortened since the walk began.
        if (mIsStopMoveNext || mCurrentIndex >= static_cast<int>(mPathList.size())) return StopMove(true);
        mTarPos = mPathList[mCurrentIndex];
    }
    // This also runs in the step that picked a new target, so the object does not wait a frame at
    // a point. A speed of 2 and a delta of 0.02 move it by at most 0.04.
    const Vector2 next =
        Vector2::MoveTowards(Vector2(transform.LocalPosition()), Vector2(mTarPos), mSpeed * Time::DeltaTime());
    transform.SetLocalPosition(Vector3(next, 0));
}

}  // namespace Morvane
