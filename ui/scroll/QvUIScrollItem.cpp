/*
 * Registers the list item type and passes wheel events from an item on to the list it points to,
 * but only while that list counts as running; drags take the path of the forwarding base class.
 */
#include "ui/scroll/QvUIScrollItem.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIScrollItem, "Morvane.QvUIScrollItem");

void QvUIScrollItem::Describe(Class<QvUIScrollItem>& type) {
    DescribeForwarding(type.Base<Behaviour>())
        .Field("scrollRect", &QvUIScrollItem::scrollRect, Stored | Scripted)
        .Method("IsValidScrollRect", &QvUIScrollItem::IsValidScrollRect)
        .Method("OnScroll", &QvUIScrollItem::OnScroll);
}

void QvUIScrollItem::OnScroll(UI::PointerEventData& eventData) {
    if (IsValidScrollRect()) scrollRect->OnScroll(eventData);
}

}  // namespace Morvane
