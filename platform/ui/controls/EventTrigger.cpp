/*
 * Gives out events by type: each handler passes its event to Raise with the matching type, and
 * Raise calls the entries listed for it. The handlers are also registered by name, so that a call
 * from a script raises the same entries as a real event.
 */
#include "platform/ui/controls/EventTrigger.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(EventTrigger, "Orvid.UI.EventTrigger");
ORVID_CLASS(EventTrigger::Entry, "Orvid.UI.EventTrigger.Entry");
ORVID_ENUM(EventTriggerType, "Orvid.UI.EventTriggerType", PointerEnter, PointerExit, PointerDown, PointerUp,
           PointerClick, Drag, Drop, Scroll, UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag,
           EndDrag, Submit, Cancel);

void EventTrigger::Entry::Describe(Class<Entry>& type) {
    type.Constructor<>()
        .Field("eventID", &Entry::eventID, Stored | Scripted)
        .Field("callback", &Entry::callback, Stored | Scripted);
}

void EventTrigger::Describe(Class<EventTrigger>& type) {
    type.Base<Behaviour>()
        .Field("triggers", &EventTrigger::triggers, Stored | Scripted)
        .Method("OnPointerEnter", &EventTrigger::OnPointerEnter)
        .Method("OnPointerExit", &EventTrigger::OnPointerExit)
        .Method("OnPointerDown", &EventTrigger::OnPointerDown)
        .Method("OnPointerUp", &EventTrigger::OnPointerUp)
        .Method("OnPointerClick", &EventTrigger::OnPointerClick)
        .Method("OnInitializePotentialDrag", &EventTrigger::OnInitializePotentialDrag)
        .Method("OnBeginDrag", &EventTrigger::OnBeginDrag)
        .Method("OnDrag", &EventTrigger::OnDrag)
        .Method("OnEndDrag", &EventTrigger::OnEndDrag)
        .Method("OnDrop", &EventTrigger::OnDrop)
        .Method("OnScroll", &EventTrigger::OnScroll)
        .Method("OnSelect", &EventTrigger::OnSelect)
        .Method("OnDeselect", &EventTrigger::OnDeselect)
        .Method("OnUpdateSelected", &EventTrigger::OnUpdateSelected)
        .Method("OnMove", &EventTrigger::OnMove)
        .Method("OnSubmit", &EventTrigger::OnSubmit)
        .Method("OnCancel", &EventTrigger::OnCancel);
}

void EventTrigger::Raise(EventTriggerType eventID, EventData& eventData) {
    // The loop walks a copy, because a callback may change `triggers` and would otherwise upset
    // the iteration. An entry added by a callback waits for the next event, and one removed is
    // still called this time.
    for (const Ref<Entry>& entry : std::vector(triggers)) {
        // Null entries are skipped. Several entries of one type are called in list order with the
        // same event data, so a later one sees what an earlier one changed.
        if (entry && entry->eventID == eventID) entry->callback(eventData);
    }
}

}  // namespace Orvid::UI
