// The motion of a scroll view: a content rectangle moves inside a viewport by drags, the wheel and scrollbars, glides
// on, and springs back into its bounds. The platform's ScrollView and the client's own are this under two script types.
//
// Boxes are in the viewport's space. Whatever is kept for each axis is indexed by HorizontalAxis and VerticalAxis.
#pragma once

#include "platform/ui/controls/ScrollbarBase.h"
#include "platform/ui/controls/ScrollerBase.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace Orvid::UI {

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

class ScrollViewBase : public ScrollerBase, public ScrollHandler, public LayoutSource, public LayoutController {
public:
    bool IsActive() const override { return UIBehaviour::IsActive() && m_Content; }

    ScrollbarBase* Bar(int axis) const { return bars[axis].scrollbar.Get(); }
    void SetBar(int axis, ScrollbarBase* value);
    ScrollbarVisibility BarVisibility(int axis) const { return bars[axis].visibility; }

    // 0 with the content's low edge at the viewport's, 1 with its high edge there.
    float NormalizedPosition(int axis);
    Vector2 NormalizedPosition() { return {NormalizedPosition(HorizontalAxis), NormalizedPosition(VerticalAxis)}; }
    virtual void SetNormalizedPosition(float value, int axis);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Rebuild(CanvasPhase phase) override;
    int LayoutPriority() override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    Handle<Rect> m_Content;
    bool m_Horizontal = true, m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;  // Seconds.
    float m_ScrollSensitivity = 1;
    // With the normalized position, in every frame in which something moved.
    Event<Vector2> m_OnValueChanged;

protected:
    struct BarSettings {
        Handle<ScrollbarBase> scrollbar;
        ScrollbarVisibility visibility = ScrollbarVisibility::Permanent;
        float spacing = 0;
        // As of the last layout: whether the viewport takes its room while it is hidden, and how thick it is.
        bool expands = false;
        float thickness = 0;
    };

    ScrollViewBase() = default;

    // What scripts see of either scroll view; `type` is the Class<T> of its description and B its class of scrollbar.
    template <class B, class Description>
    static Description& DescribeScrollView(Description& type, Use settings);
    // A bar under that name, with its visibility and spacing.
    template <int Axis, class B, class Description>
    static void DescribeBar(Description& type, const std::string& name, Use settings);

    // The hooks. By default the position follows from the boxes, and the others change nothing.
    virtual float GetHorizontalNormalizedPosition() { return PositionInBounds(HorizontalAxis); }
    virtual float GetVerticalNormalizedPosition() { return PositionInBounds(VerticalAxis); }
    // A factor on how far a drag can pull the content beyond its bounds.
    virtual float GetElasticDragRange() { return 1; }
    // How much of all there is to scroll through the content holds; a factor on the size of the bars. Where that
    // is not known, their handles fill them.
    virtual std::optional<float> ShownShare() const { return 1; }
    // True when the content's children were changed.
    virtual bool UpdateItems(Bounds /*viewBounds*/, Bounds /*contentBounds*/) { return false; }
    virtual bool OnElasticLateUpdate(float /*offset*/) { return false; }
    virtual bool OnUpdateBounds() { return false; }
    // The rubber band of a drag, which by default a clamped view does not have.
    virtual bool StretchesWhenDragged() const { return m_MovementType == MovementType::Elastic; }

    // Whether a step of gliding moves the content. By default every step does, so that one at rest out of its bounds
    // comes back.
    virtual bool MovesInGlide() const { return true; }

    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void UpdateScrollbars(Vector2 offset);
    // With `bUpdateItem`, a subclass may refill the content first.
    void UpdateBounds(bool bUpdateItem = false);
    // The content's box as it is, without being widened to the viewport.
    Bounds GetBounds();
    Bounds GetViewBounds();
    // What would bring the content back into its bounds, were it moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void UpdatePrevData();
    bool Moves(int axis) const { return axis == HorizontalAxis ? m_Horizontal : m_Vertical; }

    BarSettings bars[2];
    Bounds m_ContentBounds, m_ViewBounds;

private:
    float PositionInBounds(int axis) const;
    void MeasureBoxes();
    void Glide(Vector2& offset, float deltaTime);
    void GlideAlong(int axis, float& position, float offset, float deltaTime);

    void Listen(int axis);
    bool NeedsScrolling(int axis) const { return m_ContentBounds.Size()[axis] > m_ViewBounds.Size()[axis] + 0.01f; }
    void UpdateScrollbarVisibility();
    void UpdateCachedData();
    void MakeRoomFor(int barAxis);

    Bounds m_PrevContentBounds, m_PrevViewBounds;
    Callback<void(float)> barListeners[2];
};

template <int Axis, class B, class Description>
void ScrollViewBase::DescribeBar(Description& type, const std::string& name, Use settings) {
    using Self = ScrollViewBase;
    const auto setVisibility = [](Self& self, ScrollbarVisibility value) {
        self.bars[Axis].visibility = value;
        self.SetDirtyCaching();
    };
    const auto setSpacing = [](Self& self, float value) {
        self.bars[Axis].spacing = value;
        self.SetDirty();
    };
    type.Property(
            name.c_str(), [](Self& self) { return dynamic_cast<B*>(self.Bar(Axis)); },
            [](Self& self, B* bar) { self.SetBar(Axis, bar); }, settings)
        .Property((name + "Visibility").c_str(), [](Self& self) { return self.bars[Axis].visibility; }, setVisibility,
                  settings)
        .Property((name + "Spacing").c_str(), [](Self& self) { return self.bars[Axis].spacing; }, setSpacing, settings);
}

template <class B, class Description>
Description& ScrollViewBase::DescribeScrollView(Description& type, Use settings) {
    using Self = ScrollViewBase;
    const auto setPosition = [](Self& self, Vector2 value) {
        for (const int axis : {HorizontalAxis, VerticalAxis}) self.SetNormalizedPosition(value[axis], axis);
    };
    DescribeBar<HorizontalAxis, B>(type, "horizontalScrollbar", settings);
    DescribeBar<VerticalAxis, B>(type, "verticalScrollbar", settings);
    DescribeLayoutSource(type);
    return DescribeScroller(type, settings)
        .Field("content", &Self::m_Content, settings)
        .Field("horizontal", &Self::m_Horizontal, settings)
        .Field("vertical", &Self::m_Vertical, settings)
        .Field("movementType", &Self::m_MovementType, settings)
        .Field("elasticity", &Self::m_Elasticity, settings)
        .Field("scrollSensitivity", &Self::m_ScrollSensitivity, settings)
        .Field("onValueChanged", &Self::m_OnValueChanged, settings)
        .Property(
            "normalizedPosition", [](Self& self) { return self.NormalizedPosition(); }, setPosition)
        .Property(
            "horizontalNormalizedPosition", [](Self& self) { return self.NormalizedPosition(HorizontalAxis); },
            [](Self& self, float value) { self.SetNormalizedPosition(value, HorizontalAxis); })
        .Property(
            "verticalNormalizedPosition", [](Self& self) { return self.NormalizedPosition(VerticalAxis); },
            [](Self& self, float value) { self.SetNormalizedPosition(value, VerticalAxis); })
        .Method("IsActive", &Self::IsActive)
        .Method("OnScroll", &Self::OnScroll);
}

}  // namespace Orvid::UI
