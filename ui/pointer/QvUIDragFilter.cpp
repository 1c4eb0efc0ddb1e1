/*
 * Turns the end of a drag into a snap to an item, and a script's call into a step of the list. A
 * release asks for a check, Update waits until the view has slowed, and StartSnap then measures
 * the distance left. FilterIndex measures a step instead. Both hand their offset to MoveBy, which
 * fixes the end position that Advance then nears frame by frame. A drag cancels a running move,
 * and without a scroll view nothing happens.
 */
#include "ui/pointer/QvUIDragFilter.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "platform/ui/layout/LineLayoutGroup.h"

namespace Morvane {
namespace {

// Below this speed a move counts as finished. A move that floats can no longer bring nearer is put
// on its end once it is within ArrivalDistance.
constexpr float RestSpeed = 1e-5f;
constexpr float ArrivalDistance = 0.5f;

}  // namespace

ORVID_CLASS(QvUIDragFilter, "Morvane.QvUIDragFilter");

void QvUIDragFilter::Describe(Class<QvUIDragFilter>& type) {
    using Self = QvUIDragFilter;
    type.Base<Behaviour>()
        .Field("mFilterValue", &Self::mFilterValue, Stored | Scripted)
        .Field("mClickSpeed", &Self::mClickSpeed, Stored | Scripted)
        .Field("mMoveDis", &Self::mMoveDis, Stored | Scripted)
        .Field("mFilterMinV", &Self::mFilterMinV, Stored | Scripted)
        .Field("mVelocity", &Self::mVelocity, Stored | Scripted)
        .Field("mSmoothTime", &Self::mSmoothTime, Stored | Scripted)
        .Method("FilterIndex", &Self::FilterIndex)
        .Method("StopMove", &Self::StopMove);
}

// The sign of the speed at release picks the edge that SnapOffset looks at. A release at rest has
// no sign, so the direction of the last move stays.
void QvUIDragFilter::OnEndDrag(UI::PointerEventData&) {
    mIsDragging = false;
    const float speed = mTarget ? mTarget->m_Velocity[Axis()] : 0;
    if (speed != 0) movesPositive = speed > 0;
    StartCheck();
}

void QvUIDragFilter::StartCheck() {
    if (!mIsStartMove) mStartCheck = true;
}

// The order matters: a drag stops the move before anything else can run, and a snap started here
// takes its first step in the same frame.
void QvUIDragFilter::Update() {
    if (!mTarget) return;
    if (mIsDragging) return StopMove();
    if (mStartCheck && mTarget->m_Velocity.Magnitude() < mFilterValue) StartSnap();
    if (mIsStartMove && HasContent()) Advance();
}

// The request is used up before the speed is tested, so one release gives at most one snap. With
// the default limits of 100 and 5, a view slowing to 60 snaps, while one that is first seen at 3
// is left alone.
void QvUIDragFilter::StartSnap() {
    mStartCheck = false;
    if (HasContent() && mTarget->m_Velocity.Magnitude() >= mFilterMinV) MoveBy(SnapOffset(), mTarget->m_Velocity);
}

// Finishes bringing in the item that lies across the edge over which items enter.
float QvUIDragFilter::SnapOffset() const {
    const int axis = Axis();
    const UI::Rect& viewport = mTarget->ViewRect();
    const float edge = (movesPositive ? viewport.LocalRect().Min() : viewport.LocalRect().Max())[axis];
    for (const UI::Rect* item : mTarget->m_Content->ChildRects()) {
        if (!item->Owner().ActiveSelf()) continue;
        const Bounds box = item->BoundsIn(viewport);
        const float low = box.Min()[axis], high = box.Max()[axis];
        // With the lower edge at -200 and an item from -230 to -130, a positive move gets -200 +
        // 230 = 30. An item that merely touches the edge fails the strict comparison.
        if (low < edge && edge < high) return edge - (movesPositive ? low : high);
    }
    return 0;
}

void QvUIDragFilter::FilterIndex(int index) {
    if (!HasContent() || index >= mTarget->m_Content->ChildCount()) return;
    const std::optional<float> offset = StepOffset(index);
    if (!offset) return;
    movesPositive = *offset > 0;
    Vector2 velocity;
    velocity[Axis()] = movesPositive ? mClickSpeed : -mClickSpeed;
    MoveBy(*offset, velocity);
}

// Chooses between a whole step and the part of it that is still needed. The last item has nothing
// after it to step to, so its own overhang is the answer.
std::optional<float> QvUIDragFilter::StepOffset(int index) const {
    const float overhang = Overhang(index);
    const int remaining = mTarget->m_Content->ChildCount() - index;
    if (remaining == 1 || (!mTarget->m_Horizontal && !mTarget->m_Vertical)) return overhang;

    // Negative on both axes.
    const float step = -(Spacing() + Item(index).Size()[Axis()]);
    if (std::abs(overhang) >= mMoveDis) return step;
    // Looks two items ahead, or one when only one is left, so the index stays in range. Of 5
    // children, index 2 and index 3 both look at child 4. Before the last item the move is just
    // its overhang, so that the content does not run past its end.
    const float overhangAhead = Overhang(index + (remaining == 2 ? 1 : 2));
    if (std::abs(overhangAhead) < mMoveDis) return std::nullopt;
    return remaining == 2 ? overhangAhead : step;
}

UI::Rect& QvUIDragFilter::Item(int index) const {
    return Require(UI::Rect::Of(mTarget->m_Content->GetChild(index).Owner()));
}

float QvUIDragFilter::Overhang(int index) const {
    const UI::Rect& viewport = mTarget->ViewRect();
    const Bounds box = Item(index).BoundsIn(viewport);
    if (mTarget->m_Vertical) return std::max(viewport.LocalRect().y - box.Min().y, 0.0f);
    // With the viewport's right side at 300, an item ending at 340 gives -40, and one ending at
    // 250 is held at 0.
    return std::min(viewport.LocalRect().XMax() - box.Max().x, 0.0f);
}

float QvUIDragFilter::Spacing() const {
    const UI::Rect& content = *mTarget->m_Content;
    const UI::LineLayoutGroup* group = content.GetComponent<UI::HorizontalLayoutGroup>();
    if (mTarget->m_Vertical) group = content.GetComponent<UI::VerticalLayoutGroup>();
    return group ? group->Spacing() : 0;
}

// The velocity comes by value, so a snap carries on at the view's speed even though StopMovement
// then halts the view. Without that halt, the view's own inertia would compete with Advance for
// the content's position.
void QvUIDragFilter::MoveBy(float offset, Vector2 velocity) {
    mEndPos = mTarget->m_Content->AnchoredPosition();
    mEndPos[Axis()] += offset;
    mVelocity = velocity;
    mTarget->StopMovement();
    mIsStartMove = true;
}

void QvUIDragFilter::Advance() {
    const Vector2 before = mTarget->m_Content->AnchoredPosition();
    Vector2 position;
    for (const int axis : {UI::HorizontalAxis, UI::VerticalAxis}) {
        position[axis] =
            SmoothDamp(before[axis], mEndPos[axis], mVelocity[axis], mSmoothTime, Infinity, Time::DeltaTime());
    }
    // The last steps are too small for a float to take, so the speed alone would never come to rest.
    if (position.IsExactly(before) && Vector2::Distance(position, mEndPos) < ArrivalDistance) {
        position = mEndPos;
        mVelocity = {};
    }
    // StopMove only clears the flag, so the last position is still written below.
    if (mVelocity.Magnitude() < RestSpeed) StopMove();
    mTarget->m_Content->SetAnchoredPosition(position);
}

}  // namespace Morvane
