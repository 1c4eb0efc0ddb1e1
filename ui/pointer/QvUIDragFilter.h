// Brings the scroll view on its object to rest with an item at the viewport's edge, and steps it item by item.
// A view that is not vertical counts as horizontal. Boxes are in the viewport's space.
#pragma once

#include <optional>

#include "core/Platform.h"
#include "platform/ui/controls/ScrollView.h"

namespace Morvane {

class QvUIDragFilter final : public Behaviour,
                             public UI::BeginDragHandler,
                             public UI::DragHandler,
                             public UI::EndDragHandler {
public:
    static void Describe(Class<QvUIDragFilter>& type);

    // Steps on from that child of the content. Does nothing beyond the last one; throws for a negative index.
    void FilterIndex(int index);
    void StopMove() { mIsStartMove = false; }
    // Asks for a snap once the view has slowed down, unless one is running.
    void StartCheck();

    void OnBeginDrag(UI::PointerEventData&) override { mIsDragging = true; }
    void OnDrag(UI::PointerEventData&) override { mIsDragging = true; }
    void OnEndDrag(UI::PointerEventData& eventData) override;

    // A released view snaps when its speed falls below the first, unless that is below the second too.
    float mFilterValue = 100, mFilterMinV = 5;
    // The speed at which a step starts.
    float mClickSpeed = 100;
    // An item that sticks out by less counts as in view.
    float mMoveDis = 2;
    Vector2 mVelocity;
    float mSmoothTime = 2;

private:
    void Awake() override { mTarget = GetComponent<UI::ScrollView>(); }
    void Update() override;

    bool HasContent() const { return mTarget && mTarget->m_Content; }
    int Axis() const { return mTarget->m_Vertical ? UI::VerticalAxis : UI::HorizontalAxis; }
    UI::Rect& Item(int index) const;
    void StartSnap();
    float SnapOffset() const;
    // Nothing when the items ahead are in view already.
    std::optional<float> StepOffset(int index) const;
    // The offset that brings the item's far edge into view: its right or its bottom.
    float Overhang(int index) const;
    float Spacing() const;
    void MoveBy(float offset, Vector2 velocity);
    void Advance();

    Handle<UI::ScrollView> mTarget;
    // Of the content at the last release.
    bool movesPositive = true;
    bool mIsDragging = false;
    bool mStartCheck = false;
    bool mIsStartMove = false;
    Vector2 mEndPos;
};

}  // namespace Morvane
