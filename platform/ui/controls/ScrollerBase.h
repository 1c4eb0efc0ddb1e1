// What every scroller has, whatever it moves: a viewport, a position that follows the pointer in a drag, and a speed
// that the drag leaves behind and that wears off.
#pragma once

#include "platform/ui/CanvasUpdates.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/events/EventHandlers.h"

namespace Orvid::UI {

class ScrollerBase : public UIBehaviour,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public CanvasElement {
public:
    // The viewport, or else its own rectangle; looked up on first use and kept.
    Rect& ViewRect();
    void SetViewport(Rect* value);
    virtual void StopMovement() { m_Velocity = {}; }
    void EnsureLayoutHasRebuilt() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void Rebuild(CanvasPhase phase) override;

    Handle<Rect> m_Viewport;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;  // What is left of the speed after one second.
    Vector2 m_Velocity;

protected:
    ScrollerBase() = default;

    // What scripts see of every scroller; `type` is the Class<T> of its description.
    template <class Description>
    static Description& DescribeScroller(Description& type, Use settings);

    bool FollowsDrag(const PointerEventData& eventData) const;
    void BeginDragFrom(Vector2 position, const PointerEventData& eventData);
    // Where the drag would take the position. Nothing when the pointer does not meet the viewport's plane.
    std::optional<Vector2> DraggedPosition(const PointerEventData& eventData);
    // A frame of a drag: the velocity nears that of the move from m_PrevPosition.
    void EstimateVelocity(Vector2 position, float deltaTime);
    // What a frame of gliding leaves of a speed.
    float SlowedDown(float speed, float deltaTime) const;
    float StoppedIfSlow(float speed) const { return std::abs(speed) < mStopThreshold ? 0 : speed; }

    void SetDirty();
    void SetDirtyCaching();

    float mStopThreshold = 1;   // A lower speed becomes 0.
    float mSpeedScale = 1;      // On the time step of all motion after a drag.
    float mVelocityScale = 10;  // On the time step of the estimate of a drag's speed.

    Vector2 m_PointerStartLocalCursor, m_ContentStartPosition, m_PrevPosition;
    bool m_Dragging = false;
    bool m_IsDragged = false;  // From the first drag on, until a subclass clears it.

private:
    std::optional<Vector2> LocalCursor(const PointerEventData& eventData);

    Handle<Rect> m_ViewRect;
    bool m_HasRebuiltLayout = false;
};

template <class Description>
Description& ScrollerBase::DescribeScroller(Description& type, Use settings) {
    using Self = ScrollerBase;
    return type
        .Property(
            "viewport", [](Self& self) { return self.m_Viewport; }, &Self::SetViewport, settings)
        .Field("inertia", &Self::m_Inertia, settings)
        .Field("decelerationRate", &Self::m_DecelerationRate, settings)
        .Field("velocity", &Self::m_Velocity)
        .Method("StopMovement", &Self::StopMovement)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnBeginDrag", [](Self& self, PointerEventData& eventData) { self.OnBeginDrag(eventData); })
        .Method("OnDrag", [](Self& self, PointerEventData& eventData) { self.OnDrag(eventData); })
        .Method("OnEndDrag", &Self::OnEndDrag);
}

}  // namespace Orvid::UI
