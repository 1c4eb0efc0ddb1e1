// The base of the components on items that pass their drags on to the view, so that an item with pointer handling of
// its own still scrolls it.
#pragma once

#include "core/Platform.h"
#include "platform/ui/events/EventHandlers.h"

namespace Morvane {

class DragForwarder : public Behaviour, public UI::BeginDragHandler, public UI::DragHandler, public UI::EndDragHandler {
public:
    // Reaches every handler on the view's object; the other two reach the view alone.
    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData& eventData) override;
    // An item that goes back to its pool gets no more events, so the view takes over a drag that began on it.
    void OnDisable() override;

protected:
    // `type` is the Class<T> of a subclass's description.
    template <class Description>
    static Description& DescribeForwarding(Description& type) {
        return type.Method("OnBeginDrag", &DragForwarder::OnBeginDrag)
            .Method("OnDrag", &DragForwarder::OnDrag)
            .Method("OnEndDrag", &DragForwarder::OnEndDrag);
    }

    // A handler of drags and of their ends, or null.
    virtual Behaviour* View() const = 0;
    bool IsViewRunning() const { return View() && View()->IsActiveAndEnabled(); }

private:
    bool isBeginning = false;
    Ref<UI::PointerEventData> lastPointer;
};

}  // namespace Morvane
