/*
 * Registers the two scrollbar classes and gives the second its own response to a press.
 */
#include "ui/scroll/UScrollbar.h"

#include "platform/types/Class.h"
#include "ui/scroll/ScrollParts.h"

namespace Morvane {

ORVID_CLASS(UScrollbar, "Morvane.UScrollbar");
ORVID_CLASS(QvUIScrollBar, "Morvane.QvUIScrollBar");

void UScrollbar::Describe(Class<UScrollbar>& type) {
    using Self = UScrollbar;
    // The size goes through Size and SetSize, while the other entries bind straight to their
    // members.
    DescribeScrollbar(type.Base<Selectable>(), Scripted)
        .Field("m_HandleRect", &Self::m_HandleRect, Stored)
        .Field("m_Direction", &Self::m_Direction, Stored)
        .Field("m_Value", &Self::m_Value, Stored)
        .Property("m_Size", &Self::Size, &Self::SetSize, Stored)
        .Field("m_NumberOfSteps", &Self::m_NumberOfSteps, Stored)
        .Field("m_OnValueChanged", &Self::onValueChanged, Stored);
    DescribeCanvasElement(type);
}

void QvUIScrollBar::Describe(Class<QvUIScrollBar>& type) {
    type.Base<UScrollbar>();
}

// Runs a whole drag start within the press, in the order a real drag would have. The base
// OnPointerDown is not called.
void QvUIScrollBar::OnPointerDown(UI::PointerEventData& eventData) {
    OnInitializePotentialDrag(eventData);
    OnBeginDrag(eventData);
    OnDrag(eventData);
}

}  // namespace Morvane
