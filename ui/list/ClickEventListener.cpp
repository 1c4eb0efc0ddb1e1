/*
 * Hands the pointer events of its object to callbacks, which receive the object itself.
 */
#include "ui/list/ClickEventListener.h"

#include "platform/types/Class.h"

namespace Kavrin {

ORVID_CLASS(ClickEventListener, "Kavrin.ClickEventListener");

void ClickEventListener::Describe(Class<ClickEventListener>& type) {
    type.Base<Behaviour>();
}

// A third click in a series has the count 3 and goes to mClickedHandler again.
void ClickEventListener::OnPointerClick(UI::PointerEventData& eventData) {
    (eventData.clickCount == 2 ? mDoubleClickedHandler : mClickedHandler)(Owner());
}

void ClickEventListener::OnPointerDown(UI::PointerEventData& /*eventData*/) {
    // Changed before the handler runs, so IsPressd already gives the new state there.
    mIsPressed = true;
    mOnPointerDownHandler(Owner());
}

void ClickEventListener::OnPointerUp(UI::PointerEventData& /*eventData*/) {
    mIsPressed = false;
    mOnPointerUpHandler(Owner());
}

}  // namespace Kavrin
