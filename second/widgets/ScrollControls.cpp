/*
 * Two behaviours that steer scroll views. ScrollLimiter listens to the view on its object and
 * holds the content's position within bounds at each change; in rect mode the content may
 * overshoot by elasticSize, and Update springs it back once nothing is pressed. ScrollMixControl
 * arbitrates between its own view and a back view: the first movement of a drag decides which
 * takes it, two flags hold that choice until the drag ends, and then both views are enabled again.
 */
#include "second/widgets/ScrollControls.h"

#include "platform/device/Input.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "second/shell/Util.h"

using namespace Orvid;

namespace {

// The share of the gap that a second of springing back closes, before it is clamped to the whole gap.
constexpr float SpringRate = 6;
// Angles from straight up, in degrees, between which a drag runs sideways.
constexpr float SidewaysFrom = 45, SidewaysTo = 135;

// Moves a coordinate outside [low, high] towards the nearer edge by the share of its gap.
float Towards(float value, float low, float high, float share) {
    // With a value of -10, a low edge of 0 and a share of 0.1 the result is -9. The share must
    // stay between 0 and 1, or the value would pass the edge.
    if (value < low) return value + (low - value) * share;
    if (value > high) return value + (high - value) * share;
    return value;
}

bool Outside(Vector2 position, Rectangle area) {
    return position.x < area.x || position.x > area.XMax() || position.y < area.y || position.y > area.YMax();
}

}  // namespace

ORVID_CLASS(ScrollLimiter, "ScrollLimiter");
ORVID_CLASS(ScrollMixControl, "ScrollMixControl");

void ScrollLimiter::Describe(Class<ScrollLimiter>& type) {
    using Self = ScrollLimiter;
    type.Base<UI::UIBehaviour>()
        .Field("rect", &Self::rect, Stored)
        .Field("elasticSize", &Self::elasticSize, Stored)
        .Field("rectMode", &Self::rectMode, Stored)
        .Field("onValueChanged", &Self::onValueChanged)
        .Property(
            "Rect", [](Self& self) { return self.rect; }, [](Self& self, Rectangle value) { self.rect = value; })
        .Property(
            "ElasticSize", [](Self& self) { return self.elasticSize; },
            [](Self& self, Vector2 value) { self.elasticSize = value; })
        .Property(
            "RectMode", [](Self& self) { return self.rectMode; }, [](Self& self, bool value) { self.rectMode = value; })
        .Method("SetRect", &Self::SetRect)
        .Method("OnValueChanged", &Self::OnValueChanged);
}

void ScrollLimiter::Awake() {
    scrollRect = GetComponent<UI::ScrollViewBase>();
    if (scrollRect) scrollRect->m_OnValueChanged.Add(*this, [this](Vector2 value) { OnValueChanged(value); });
}

UI::ScrollViewBase& ScrollLimiter::View() const {
    if (!scrollRect || !scrollRect->m_Content) throw Error("the scroll limiter {} has no scroll view content", Name());
    return *scrollRect;
}

Vector2 ScrollLimiter::HalfTravel() const {
    UI::ScrollViewBase& view = View();
    // A content of 300 in a view of 100 can move 100 either way; a content smaller than its view
    // gives a negative value.
    return (view.m_Content->Size() - view.ViewRect().Size()) / 2;
}

void ScrollLimiter::SetRect(Vector2 min, Vector2 max) {
    const Vector2 half = HalfTravel();
    Vector2 low, high;
    for (const int axis : {UI::HorizontalAxis, UI::VerticalAxis}) {
        low[axis] = std::max(min[axis], -half[axis]);
        high[axis] = std::min(max[axis], half[axis]);
        // For a content smaller than its view the bounds can cross: a half of -20 makes low at
        // least 20 and high at most -20. Pulling low down to high keeps the rectangle's size from
        // going negative.
        low[axis] = std::min(low[axis], high[axis]);
    }
    rect = Rectangle::FromMinMax(low, high);
}

void ScrollLimiter::OnValueChanged(Vector2 value) {
    UI::Rect& content = *View().m_Content;
    const Vector2 position = content.AnchoredPosition();
    Vector2 held;
    if (rectMode) {
        held.x = Clamp(position.x, rect.x - elasticSize.x, rect.XMax() + elasticSize.x);
        held.y = Clamp(position.y, rect.y - elasticSize.y, rect.YMax() + elasticSize.y);
        // Past the inner bounds the view's own movement would work against the spring in Update.
        if (Outside(held, rect)) scrollRect->StopMovement();
    } else {
        const Vector2 reach = elasticSize + HalfTravel();
        // Outside rect mode the rectangle is worked out anew at each change and replaces one set
        // earlier: a half travel of 100 and an elasticSize of 10 give -110 to 110.
        rect = Rectangle{-reach.x, -reach.y, 2 * reach.x, 2 * reach.y};
        // The bounds cross for a content smaller than its view: the lower one holds.
        held.x = Clamp(position.x, rect.x, rect.XMax());
        held.y = Clamp(position.y, rect.y, rect.YMax());
    }
    if (held != position) content.SetAnchoredPosition(held);
    if (const Varnu::LuaFunction changed = onValueChanged) changed.Call(value);
}

void ScrollLimiter::Update() {
    if (!rectMode || Input::TouchCount() > 0 || Input::GetMouseButton(0) || !scrollRect || !scrollRect->m_Content) {
        return;
    }
    UI::Rect& content = *scrollRect->m_Content;
    const Vector2 position = content.AnchoredPosition();
    const Rectangle reach{rect.x - elasticSize.x, rect.y - elasticSize.y, rect.width + 2 * elasticSize.x,
                          rect.height + 2 * elasticSize.y};
    if (Outside(position, reach)) scrollRect->StopMovement();
    // A frame of 0.02 seconds closes 0.12 of the gap; one longer than a sixth of a second lands on
    // the edge instead of past it.
    const float share = Clamp01(Time::DeltaTime() * SpringRate);
    const Vector2 back(Towards(position.x, rect.x, rect.XMax(), share),
                       Towards(position.y, rect.y, rect.YMax(), share));
    if (back.x != position.x || back.y != position.y) content.SetAnchoredPosition(back);
}

void ScrollLimiter::OnDestroy() {
    onValueChanged.Dispose();
    UIBehaviour::OnDestroy();
}

// The drag arbiter.

void ScrollMixControl::Describe(Class<ScrollMixControl>& type) {
    using Self = ScrollMixControl;
    type.Base<UI::UIBehaviour>()
        .Field("backScrollRect", &Self::backScrollRect, Stored | Scripted)
        .Field("thisIsUpAndDown", &Self::thisIsUpAndDown, Stored | Scripted)
        .Field("isDragThisScrollRectOnly", &Self::isDragThisScrollRectOnly)
        .Field("isDragBackScrollRectOnly", &Self::isDragBackScrollRectOnly);
}

void ScrollMixControl::Awake() {
    thisScrollRect = GetComponent<UI::ScrollViewBase>();
}

UI::ScrollViewBase* ScrollMixControl::Back() const {
    // A component that is no scroll view counts as none.
    return dynamic_cast<UI::ScrollViewBase*>(backScrollRect.Get());
}

void ScrollMixControl::OnBeginDrag(UI::PointerEventData& eventData) {
    UI::ScrollViewBase* back = Back();
    if (!back) return Zelkin::Util::LogError("you should have set the back scroll to enable it when touch this");
    // The back view hears of the start before the direction is known, so that it can go on with
    // OnDrag if the choice falls to it.
    back->OnBeginDrag(eventData);
}

bool ScrollMixControl::TakesDrag(Vector2 movement) const {
    if (!thisScrollRect) return false;
    const float angle = Vector2::Angle(movement, Vector2(0, 1));
    // The angle has no sign, so left and right count alike. A movement of (10, 2) is at about 79
    // degrees and sideways; (3, -10) is at about 163 and vertical, as are exactly 45 and 135.
    const bool sideways = angle > SidewaysFrom && angle < SidewaysTo;
    return (sideways && thisScrollRect->m_Horizontal) || (thisScrollRect->m_Vertical && !sideways);
}

void ScrollMixControl::EnableThis(bool value) {
    if (thisScrollRect) thisScrollRect->SetEnabled(value);
}

void ScrollMixControl::OnDrag(UI::PointerEventData& eventData) {
    UI::ScrollViewBase* back = Back();
    if (!back) return;
    // Each flag shuts out the other branch, so a drag that changes direction midway stays with its
    // first choice.
    if (!isDragBackScrollRectOnly && TakesDrag(eventData.delta)) {
        isDragThisScrollRectOnly = true;
        EnableThis(!thisIsUpAndDown);
        back->SetEnabled(thisIsUpAndDown);
    } else if (!isDragThisScrollRectOnly) {
        isDragBackScrollRectOnly = true;
        back->SetEnabled(!thisIsUpAndDown);
        EnableThis(thisIsUpAndDown);
    }
    // Enabling runs the views' own code, which may let go of the back view.
    if (!isDragThisScrollRectOnly && (back = Back())) back->OnDrag(eventData);
}

void ScrollMixControl::OnEndDrag(UI::PointerEventData& eventData) {
    UI::ScrollViewBase* back = Back();
    if (!back) return;
    isDragThisScrollRectOnly = isDragBackScrollRectOnly = false;
    back->OnEndDrag(eventData);
    // Looked up again because the call before may have let go of the back view.
    if ((back = Back())) back->SetEnabled(true);
    EnableThis(true);
}
