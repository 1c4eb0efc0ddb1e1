/*
 * Registers ScrollView as a script type and describes it with Scrollbar as the class of its bars.
 */
#include "platform/ui/controls/ScrollView.h"

#include "platform/types/Class.h"
#include "platform/ui/controls/Scrollbar.h"

namespace Orvid::UI {

ORVID_CLASS(ScrollView, "Orvid.UI.ScrollView");

void ScrollView::Describe(Class<ScrollView>& type) {
    DescribeScrollView<Scrollbar>(type.Base<UIBehaviour>(), Stored | Scripted);
}

}  // namespace Orvid::UI
