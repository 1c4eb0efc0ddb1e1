// The interfaces by which a behaviour takes events, and the sending of one. Only running behaviours are called.
#pragma once

#include "platform/base/Console.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/events/EventData.h"

namespace Orvid::UI {

// The pointer came over the object or something below it, and left again.
struct PointerEnterHandler {
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct PointerExitHandler {
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// These bubble. The object that took the press gets the release, and then the click if the pointer is still on it.
struct PointerDownHandler {
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct PointerUpHandler {
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct PointerClickHandler {
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// The first object with a DragHandler gets all four, the first of them at the press.
struct InitializePotentialDragHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct BeginDragHandler {
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct DragHandler {
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct EndDragHandler {
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// These two bubble from what lies under the pointer.
struct DropHandler {
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct ScrollHandler {
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// The rest go to the selected object alone.
struct SelectHandler {
    virtual void OnSelect(EventData& eventData) = 0;
};
struct DeselectHandler {
    virtual void OnDeselect(EventData& eventData) = 0;
};
struct UpdateSelectedHandler {
    virtual void OnUpdateSelected(EventData& eventData) = 0;
};
struct MoveHandler {
    virtual void OnMove(AxisEventData& eventData) = 0;
};
struct SubmitHandler {
    virtual void OnSubmit(EventData& eventData) = 0;
};
struct CancelHandler {
    virtual void OnCancel(EventData& eventData) = 0;
};

// Calls every handler of the object: Send(object, &DragHandler::OnDrag, eventData). An error in one is logged.
template <class Handler, class Data>
void Send(const SceneObject* object, void (Handler::*method)(Data&), std::type_identity_t<Data>& eventData) {
    if (!object) return;
    const AnyRef held(&eventData);
    for (Handler* handler : RunningComponents<Handler>(*object)) {
        if (dynamic_cast<Behaviour&>(*handler).IsActiveAndEnabled()) Guarded([&] { (handler->*method)(eventData); });
    }
}

// The first object at or above this one that has such a handler, or null.
template <class Handler>
SceneObject* HandlerAbove(SceneObject* object) {
    while (object && !RunningComponent<Handler>(*object)) object = object->Parent();
    return object;
}

// Sends to that object, and gives it.
template <class Handler, class Data>
SceneObject* Bubble(SceneObject* object, void (Handler::*method)(Data&), std::type_identity_t<Data>& eventData) {
    SceneObject* receiver = HandlerAbove<Handler>(object);
    Send(receiver, method, eventData);
    return receiver;
}

}  // namespace Orvid::UI
