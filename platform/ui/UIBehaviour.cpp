/*
 * Registers the rectangle with a getter and no setter, and IsActive as a method rather than a
 * property.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(UIBehaviour, "Orvid.UI.UIBehaviour");

void UIBehaviour::Describe(Class<UIBehaviour>& type) {
    type.Base<Behaviour>().Property("rectTransform", &UIBehaviour::GetRect).Method("IsActive", &UIBehaviour::IsActive);
}

}  // namespace Orvid::UI
