// The base of the controls: it can be hovered, pressed and selected, shows that by tinting a graphic, and passes the
// selection to a neighbour when an arrow key is pressed.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/events/EventHandlers.h"

namespace Orvid::UI {

class Selectable;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f};
    Color pressedColor{0.78f, 0.78f, 0.78f};
    Color selectedColor{0.96f, 0.96f, 0.96f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // Unscaled seconds.
};

struct Navigation {
    // But for Explicit, the neighbour is the nearest control in that direction.
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };

    Mode mode = Mode::Automatic;
    Handle<Selectable> selectOnLeft, selectOnRight, selectOnUp, selectOnDown;
};

class Selectable : public UIBehaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    static void Describe(Class<Selectable>& type);

    // Its own flag, and the canvas groups above it.
    virtual bool IsInteractable() const;
    void SetInteractable(bool value);
    void Select();

    virtual Selectable* FindSelectableOnLeft() { return FindNeighbour({-1, 0}, navigation.selectOnLeft); }
    virtual Selectable* FindSelectableOnRight() { return FindNeighbour({1, 0}, navigation.selectOnRight); }
    virtual Selectable* FindSelectableOnUp() { return FindNeighbour({0, 1}, navigation.selectOnUp); }
    virtual Selectable* FindSelectableOnDown() { return FindNeighbour({0, -1}, navigation.selectOnDown); }
    // By one of those four.
    Selectable* FindSelectableTowards(MoveDirection direction);

    // An override of these calls the one that it overrides.
    void OnPointerEnter(PointerEventData&) override { SetState(isPointerInside, true); }
    void OnPointerExit(PointerEventData&) override { SetState(isPointerInside, false); }
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(EventData&) override { SetState(hasSelection, true); }
    void OnDeselect(EventData&) override { SetState(hasSelection, false); }
    void OnMove(AxisEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override { ShowState(); }
    void OnTransformParentChanged() override { ShowState(); }

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The object's own graphic, when none is set.
    Handle<Graphic> targetGraphic;
    Navigation navigation;

protected:
    // It is running, interactable, and this is the left button or a finger.
    bool Accepts(const PointerEventData& eventData) const;
    SelectionState CurrentState() const;
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    void SetState(bool& flag, bool value);
    void ShowState();
    Color TintOf(SelectionState state) const;
    Task FadeTint(Color to);
    Selectable* FindNeighbour(Vector2 direction, const Handle<Selectable>& explicitOne) const;

    bool interactable = true;
    bool isPointerInside = false, isPointerDown = false, hasSelection = false;
    Task fade;
};

}  // namespace Orvid::UI
