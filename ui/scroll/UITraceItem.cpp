/*
 * Registers the trace item's two fields and its validity check, adding them to what
 * DescribeForwarding sets up for the drag forwarding it inherits.
 */
#include "ui/scroll/UITraceItem.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(UITraceItem, "Morvane.UITraceItem");

void UITraceItem::Describe(Class<UITraceItem>& type) {
    DescribeForwarding(type.Base<Behaviour>())
        .Field("traceScroll", &UITraceItem::traceScroll, Stored | Scripted)
        .Field("dataPos", &UITraceItem::dataPos, Stored | Scripted)
        .Method("IsValidtraceScroll", &UITraceItem::IsValidtraceScroll);
}

}  // namespace Morvane
