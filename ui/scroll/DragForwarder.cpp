/*
 * Passes an item's drags on to its view while that is running, and hands a drag over to the view's
 * object when the item is disabled midway.
 */
#include "ui/scroll/DragForwarder.h"

namespace Morvane {

void DragForwarder::OnBeginDrag(UI::PointerEventData& eventData) {
    // One that sits on its view's own object is sent the event again.
    if (!IsViewRunning() || isBeginning) return;
    isBeginning = true;
    lastPointer = eventData;
    UI::Send(&View()->Owner(), &UI::BeginDragHandler::OnBeginDrag, eventData);
    isBeginning = false;
}

void DragForwarder::OnDrag(UI::PointerEventData& eventData) {
    // The reference cast throws for a view that does not handle drags.
    if (IsViewRunning()) dynamic_cast<UI::DragHandler&>(*View()).OnDrag(eventData);
}

void DragForwarder::OnEndDrag(UI::PointerEventData& eventData) {
    if (IsViewRunning()) dynamic_cast<UI::EndDragHandler&>(*View()).OnEndDrag(eventData);
}

void DragForwarder::OnDisable() {
    const Ref<UI::PointerEventData> pointer = std::exchange(lastPointer, nullptr);
    // A drag that another object has taken over since is left alone.
    if (pointer && pointer->pointerDrag.Get() == &Owner() && IsViewRunning()) pointer->pointerDrag = View()->Owner();
}

}  // namespace Morvane
