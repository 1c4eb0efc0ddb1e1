/*
 * Describes the hand-set layout sizes to the type system, so that they can be stored and scripted.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(LayoutElement, "Orvid.UI.LayoutElement");

void LayoutElement::Describe(Class<LayoutElement>& type) {
    using Self = LayoutElement;
    // LayoutBehaviour, the C++ base, has no description of its own, so UIBehaviour is named
    // instead. Since writes go through the setters, a changed value on an active, enabled element
    // marks the layout.
    type.Base<UIBehaviour>()
        .Property("ignoreLayout", &Self::IgnoreLayout, &Self::SetIgnoreLayout, Stored | Scripted)
        .Property("minWidth", &Self::MinWidth, &Self::SetMinWidth, Stored | Scripted)
        .Property("minHeight", &Self::MinHeight, &Self::SetMinHeight, Stored | Scripted)
        .Property("preferredWidth", &Self::PreferredWidth, &Self::SetPreferredWidth, Stored | Scripted)
        .Property("preferredHeight", &Self::PreferredHeight, &Self::SetPreferredHeight, Stored | Scripted)
        .Property("flexibleWidth", &Self::FlexibleWidth, &Self::SetFlexibleWidth, Stored | Scripted)
        .Property("flexibleHeight", &Self::FlexibleHeight, &Self::SetFlexibleHeight, Stored | Scripted)
        .Property("layoutPriority", &Self::LayoutPriority, &Self::SetLayoutPriority, Stored | Scripted);
}

}  // namespace Orvid::UI
