// Takes every event that reaches its object, so that none bubbles past it, and raises the entries listed for each.
#pragma once

#include "platform/ui/events/EventHandlers.h"

namespace Orvid::UI {

// Values follow from position, 0 for PointerEnter up to 16 for Cancel, so a type inserted in the
// middle renumbers those after it. A new type also needs its handler below and its name in the
// registration.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};

// The handler interfaces are part of the type, so an event is taken even when no entry is listed
// for it. The base is Behaviour and not UIBehaviour, so adding one does not give the object a
// Rect.
class EventTrigger : public Behaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler,
                     public MoveHandler,
                     public SubmitHandler,
                     public CancelHandler {
public:
    struct Entry final : Entity {
        static void Describe(Class<Entry>& type);

        // A new entry answers clicks until told otherwise; the enum's zero would be PointerEnter.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Listeners get the base type whatever the event, so one that needs pointer or axis data
        // has to cast down.
        Event<EventData&> callback;
    };

    static void Describe(Class<EventTrigger>& type);

    // The bare names here and below come from the `using enum` further down, which works because
    // member bodies are compiled as if after the whole class.
    void OnPointerEnter(PointerEventData& eventData) override { Raise(PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Raise(PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Raise(PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Raise(PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Raise(PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override { Raise(InitializePotentialDrag, eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { Raise(BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Raise(Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Raise(EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Raise(Drop, eventData); }
    void OnScroll(PointerEventData& eventData) override { Raise(Scroll, eventData); }
    void OnSelect(EventData& eventData) override { Raise(Select, eventData); }
    void OnDeselect(EventData& eventData) override { Raise(Deselect, eventData); }
    void OnUpdateSelected(EventData& eventData) override { Raise(UpdateSelected, eventData); }
    void OnMove(AxisEventData& eventData) override { Raise(Move, eventData); }
    void OnSubmit(EventData& eventData) override { Raise(Submit, eventData); }
    void OnCancel(EventData& eventData) override { Raise(Cancel, eventData); }

    // May hold nulls and several entries of one type; their order is the order of the calls.
    std::vector<Ref<Entry>> triggers;

private:
    using enum EventTriggerType;

    // Takes the base event type, so that pointer, axis and plain events share one path.
    void Raise(EventTriggerType eventID, EventData& eventData);
};

}  // namespace Orvid::UI
