// Sits on every item that a recycling list draws, and passes drags and the wheel on to the list.
#pragma once

#include "ui/scroll/DragForwarder.h"
#include "ui/scroll/QvUIScrollRect.h"

namespace Morvane {

class QvUIScrollItem : public DragForwarder, public UI::ScrollHandler {
public:
    static void Describe(Class<QvUIScrollItem>& type);

    bool IsValidScrollRect() const { return IsViewRunning(); }
    void OnScroll(UI::PointerEventData& eventData) override;

    Handle<QvUIScrollRect> scrollRect;

private:
    Behaviour* View() const override { return scrollRect.Get(); }
};

}  // namespace Morvane
