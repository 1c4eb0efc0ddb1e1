/*
 * Registers Scrollbar as a script type on top of Selectable, with the members that ScrollbarBase
 * describes.
 */
#include "platform/ui/controls/Scrollbar.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(Scrollbar, "Orvid.UI.Scrollbar");

void Scrollbar::Describe(Class<Scrollbar>& type) {
    DescribeScrollbar(type.Base<Selectable>(), Stored | Scripted);
}

}  // namespace Orvid::UI
