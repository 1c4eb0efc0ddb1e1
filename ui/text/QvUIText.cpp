/*
 * Registers the label class and sets its outline colour through the material that its font shares,
 * not through a copy for this label.
 */
#include "ui/text/QvUIText.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIText, "Morvane.QvUIText");

void QvUIText::Describe(Class<QvUIText>& type) {
    type.Base<Vexo::Text>()
        .Constructor<>()
        .Method("SetOutlineColor", &QvUIText::SetOutlineColor)
        .Method("SetOverflowMode", &QvUIText::SetOverflowMode);
}

void QvUIText::SetOutlineColor(Color color) {
    FontSharedMaterial().SetColor("_OutlineColor", color);
}

}  // namespace Morvane
