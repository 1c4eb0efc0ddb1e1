// Two helpers of the scroll views on a screen. ScrollLimiter keeps a scroll view's content inside a rectangle of
// positions, with an elastic margin that it springs back from once nothing holds the screen. ScrollMixControl sits on a
// scroll view in front of another and hands each drag to one of the two by the drag's angle; the choice holds until
// the drag ends.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/script/LuaReference.h"
#include "platform/ui/controls/ScrollView.h"
#include "second/Platform.h"

class ScrollLimiter final : public Orvid::UI::UIBehaviour {
public:
    static void Describe(Orvid::Class<ScrollLimiter>& type);

    // From two corners of allowed positions, clipped to how far the content can travel.
    void SetRect(Orvid::Vector2 min, Orvid::Vector2 max);
    // The scroll view's value-changed handler, with its normalised position.
    void OnValueChanged(Orvid::Vector2 value);

    Orvid::Handle<Orvid::UI::ScrollViewBase> scrollRect;
    Orvid::Rectangle rect;
    Orvid::Vector2 elasticSize{50, 50};
    bool rectMode = false;
    Varnu::LuaFunction onValueChanged;

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Orvid::UI::ScrollViewBase& View() const;
    // How far the content can travel from its middle position, per axis.
    Orvid::Vector2 HalfTravel() const;
};

class ScrollMixControl final : public Orvid::UI::UIBehaviour,
                               public Orvid::UI::BeginDragHandler,
                               public Orvid::UI::DragHandler,
                               public Orvid::UI::EndDragHandler {
public:
    static void Describe(Orvid::Class<ScrollMixControl>& type);

    void OnBeginDrag(Orvid::UI::PointerEventData& eventData) override;
    void OnDrag(Orvid::UI::PointerEventData& eventData) override;
    void OnEndDrag(Orvid::UI::PointerEventData& eventData) override;

    Orvid::Handle<Orvid::UI::ScrollViewBase> thisScrollRect;
    // Any scroll view: the platform's, a pager or a list.
    Orvid::Handle<Orvid::UI::UIBehaviour> backScrollRect;
    bool thisIsUpAndDown = false;
    bool isDragThisScrollRectOnly = false;
    bool isDragBackScrollRectOnly = false;

private:
    void Awake() override;
    // Whether a drag in this direction is this view's own.
    bool TakesDrag(Orvid::Vector2 movement) const;
    void EnableThis(bool value);
    Orvid::UI::ScrollViewBase* Back() const;
};
