/*
 * Sets each side of the rectangle that has a fit mode to the minimum or preferred size that
 * Layout::SizesOf finds for the object.
 */
#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(ContentSizeFitter, "Orvid.UI.ContentSizeFitter");
ORVID_ENUM(ContentSizeFitter::FitMode, "Orvid.UI.ContentSizeFitter.FitMode", Unconstrained, MinSize, PreferredSize);

void ContentSizeFitter::Describe(Class<ContentSizeFitter>& type) {
    using Self = ContentSizeFitter;
    type.Base<UIBehaviour>()
        .Property("horizontalFit", &Self::HorizontalFit, &Self::SetHorizontalFit, Stored | Scripted)
        .Property("verticalFit", &Self::VerticalFit, &Self::SetVerticalFit, Stored | Scripted);
}

void ContentSizeFitter::Fit(int axis) {
    if (modes[axis] == FitMode::Unconstrained) return;
    // Asked for at the moment of fitting, so the sources must have calculated this axis before;
    // Layout::RebuildNow does that first.
    const LayoutSizes sizes = Layout::SizesOf(GetRect(), axis);
    GetRect().SetSizeWithCurrentAnchors(axis, modes[axis] == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace Orvid::UI
