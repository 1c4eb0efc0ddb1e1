/*
 * Keeps three flags about a control (pointer inside, pointer down, selected) and turns them into
 * one state, shown as the tint of a graphic. Events change a flag through SetState, which leads by
 * way of ShowState and CurrentState to DoStateTransition; there the tint jumps or is faded by a
 * coroutine. A single fade is kept, in `fade`, and is stopped before the next tint is set. Arrow
 * keys come in by OnMove, which looks for a neighbour and has the event system select it. The
 * selection belongs to the event system; hasSelection only follows it.
 */
#include "platform/ui/controls/Selectable.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/EventSystem.h"

namespace Orvid::UI {
namespace {

void Describe(Class<ColorBlock>& type) {
    type.Constructor<>()
        .Field("normalColor", &ColorBlock::normalColor, Stored | Scripted)
        .Field("highlightedColor", &ColorBlock::highlightedColor, Stored | Scripted)
        .Field("pressedColor", &ColorBlock::pressedColor, Stored | Scripted)
        .Field("selectedColor", &ColorBlock::selectedColor, Stored | Scripted)
        .Field("disabledColor", &ColorBlock::disabledColor, Stored | Scripted)
        .Field("fadeDuration", &ColorBlock::fadeDuration, Stored | Scripted);
}

void Describe(Class<Navigation>& type) {
    type.Constructor<>()
        .Field("mode", &Navigation::mode, Stored | Scripted)
        .Field("selectOnLeft", &Navigation::selectOnLeft, Stored | Scripted)
        .Field("selectOnRight", &Navigation::selectOnRight, Stored | Scripted)
        .Field("selectOnUp", &Navigation::selectOnUp, Stored | Scripted)
        .Field("selectOnDown", &Navigation::selectOnDown, Stored | Scripted);
}

// In world space, so that controls under different parents can be compared.
Vector2 CentreOf(const Selectable& control) {
    return Vector2(control.GetRect().TransformPoint(Vector3(control.GetRect().LocalRect().Center())));
}

}  // namespace

ORVID_CLASS(Selectable, "Orvid.UI.Selectable");
ORVID_CLASS_WITH(ColorBlock, "Orvid.UI.ColorBlock", Describe);
ORVID_CLASS_WITH(Navigation, "Orvid.UI.Navigation", Describe);
ORVID_ENUM(Navigation::Mode, "Orvid.UI.Navigation.Mode", None, Horizontal, Vertical, Automatic, Explicit);
ORVID_ENUM(Selectable::Transition, "Orvid.UI.Selectable.Transition", None, ColorTint);

void Selectable::Describe(Class<Selectable>& type) {
    // The getter gives a copy of the block, so a script that changes one colour in it has to set
    // the whole block again. ShowState then brings in the new tint without waiting for a change of
    // state.
    const auto setColors = [](Selectable& self, ColorBlock value) {
        self.colors = value;
        self.ShowState();
    };
    type.Base<UIBehaviour>()
        .Property(
            "interactable", [](Selectable& self) { return self.interactable; }, &Selectable::SetInteractable,
            Stored | Scripted)
        .Field("transition", &Selectable::transition, Stored | Scripted)
        .Property(
            "colors", [](Selectable& self) { return self.colors; }, setColors, Stored | Scripted)
        .Field("targetGraphic", &Selectable::targetGraphic, Stored | Scripted)
        .Field("navigation", &Selectable::navigation, Stored | Scripted)
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Method("Select", &Selectable::Select)
        .Method("FindSelectableOnLeft", &Selectable::FindSelectableOnLeft)
        .Method("FindSelectableOnRight", &Selectable::FindSelectableOnRight)
        .Method("FindSelectableOnUp", &Selectable::FindSelectableOnUp)
        .Method("FindSelectableOnDown", &Selectable::FindSelectableOnDown)
        .Method("OnPointerDown", &Selectable::OnPointerDown)
        .Method("OnPointerUp", &Selectable::OnPointerUp)
        .Method("OnSelect", &Selectable::OnSelect)
        .Method("OnDeselect", &Selectable::OnDeselect)
        .Method("OnMove", &Selectable::OnMove);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::SetInteractable(bool value) {
    // While the control is not running only the flag is stored; OnEnable works out the tint later.
    if (!Change(interactable, value) || !IsActiveAndEnabled()) return;
    EventSystem* events = EventSystem::Current();
    // A control that can't be used gives up the selection. The flag is already false here, so
    // whatever the deselection calls finds the state to be Disabled.
    if (!value && events && events->Selected() == &Owner()) events->SetSelected(nullptr);
    ShowState();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&Owner());
}

// Goes through the virtual finders, so a subclass that keeps some arrow keys for itself is
// respected here too.
Selectable* Selectable::FindSelectableTowards(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return FindSelectableOnLeft();
        case MoveDirection::Right: return FindSelectableOnRight();
        case MoveDirection::Up: return FindSelectableOnUp();
        case MoveDirection::Down: return FindSelectableOnDown();
        default: return nullptr;
    }
}

// The best is near and straight ahead.
Selectable* Selectable::FindNeighbour(Vector2 direction, const Handle<Selectable>& explicitOne) const {
    using enum Navigation::Mode;
    // Returned without the tests made below: it may be null or inactive, which OnMove checks
    // before it selects.
    if (navigation.mode == Explicit) return explicitOne.Get();
    // Horizontal answers only left and right, Vertical only up and down. None matches neither, so
    // it finds nothing.
    if (navigation.mode != Automatic && navigation.mode != (direction.x != 0 ? Horizontal : Vertical)) return nullptr;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (const Handle<Component>& component : SceneObject::FindComponents(ClassOf<Selectable>())) {
        Selectable& other = *component.As<Selectable>();
        if (!other.IsActive() || !other.IsInteractable() || other.navigation.mode == None) continue;
        const Vector2 way = CentreOf(other) - CentreOf(*this);
        // The cosine of the angle off the direction, divided by the distance. Looking right, a
        // control at (100, 0) scores 100 / 10000 = 0.01 and one at (100, 100) scores 100 / 20000 =
        // 0.005. One that lies behind is below 0 and can't beat the initial 0. This control itself
        // gives 0 / 0, a NaN, which fails the comparison, so it needs no test of its own. On a tie
        // the first one found stays.
        const float score = Vector2::Dot(way, direction) / way.SqrMagnitude();
        if (score > bestScore) std::tie(best, bestScore) = std::pair(&other, score);
    }
    return best;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // First, since a handler of the selection may disable it, which must end the press.
    SetState(isPointerDown, true);
    EventSystem* events = EventSystem::Current();
    if (events && IsInteractable() && navigation.mode != Navigation::Mode::None)
        events->SetSelected(&Owner(), &eventData);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) SetState(isPointerDown, false);
}

void Selectable::OnMove(AxisEventData& eventData) {
    Selectable* next = FindSelectableTowards(eventData.moveDir);
    if (next && next->IsActive()) next->Select();
}

void Selectable::OnEnable() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    const EventSystem* events = EventSystem::Current();
    // OnDisable cleared the flag and the selection may have moved since, so it is read anew.
    hasSelection = events && events->Selected() == &Owner();
    // Instant, so that the control appears in its colour instead of fading into it.
    DoStateTransition(CurrentState(), true);
}

void Selectable::OnDisable() {
    isPointerInside = isPointerDown = hasSelection = false;
    // Stopped before the reset, or its next frame would tint the graphic again. The reset is to
    // white, not to normalColor.
    StopCoroutine(fade);
    if (targetGraphic) targetGraphic->tint = Color::White();
}

bool Selectable::Accepts(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerButton::Left;
}

Selectable::SelectionState Selectable::CurrentState() const {
    using enum SelectionState;
    // The order decides when several hold: a control that is both selected and hovered shows
    // Selected, and an unusable one shows Disabled even while it is pressed.
    if (!IsInteractable()) return Disabled;
    if (isPointerDown) return Pressed;
    if (hasSelection) return Selected;
    return isPointerInside ? Highlighted : Normal;
}

void Selectable::SetState(bool& flag, bool value) {
    if (Change(flag, value)) ShowState();
}

void Selectable::ShowState() {
    // Events that reach a disabled control still change its flags, but must not undo the white
    // left by OnDisable.
    if (IsActiveAndEnabled()) DoStateTransition(CurrentState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Ahead of the early return, since a fade to an older state would otherwise run on. If the
    // pointer enters and leaves within one frame, the tint has not moved yet, and ending the fade
    // is all there is to do.
    StopCoroutine(fade);
    if (!targetGraphic || transition == Transition::None || targetGraphic->tint == TintOf(state)) return;
    // Written as a negation so that a NaN duration also means no fade.
    if (instant || !(colors.fadeDuration > 0) || !Owner().ActiveInHierarchy()) {
        targetGraphic->tint = TintOf(state);
    } else {
        fade = StartCoroutine(FadeTint(TintOf(state)));
    }
}

Color Selectable::TintOf(SelectionState state) const {
    // In the order of SelectionState, whose number is the index: Pressed is 2 and gives
    // pressedColor. A change to that enum needs the same change here.
    const Color byState[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor, colors.selectedColor,
                             colors.disabledColor};
    return byState[static_cast<int>(state)];
}

Task Selectable::FadeTint(Color to) {
    // From the tint as it stands, so a fade that replaces an unfinished one goes on without a
    // jump.
    const Color from = targetGraphic->tint;
    const float duration = colors.fadeDuration;
    for (float elapsed = 0; elapsed < duration;) {
        co_await Wait::NextFrame();
        elapsed += Time::UnscaledDeltaTime();
        // The graphic may have gone during the wait. With a duration of 0.1 and frames of 0.04 the
        // fractions are 0.4, 0.8 and 1.2, and the loop ends after the third.
        if (targetGraphic) targetGraphic->tint = Lerp(from, to, elapsed / duration);
    }
}

}  // namespace Orvid::UI
