/*
 * Registers four marker components under their type names; QvUIElement is the one with data, five
 * fields that are stored but, unlike those of QvUIElementRoot, not marked for scripts.
 */
#include "ui/screen/ExportMarkers.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIElement, "Morvane.QvUIElement");
// The three without fields have no Describe of their own, so the lambda names their base.
ORVID_CLASS_WITH(QvUIRemoveObject, "Morvane.QvUIRemoveObject", [](auto& type) { type.template Base<Behaviour>(); });
ORVID_CLASS_WITH(QvUIUnpackPrefab, "Morvane.QvUIUnpackPrefab", [](auto& type) { type.template Base<Behaviour>(); });
ORVID_CLASS_WITH(QvUIUnResetText, "Morvane.QvUIUnResetText", [](auto& type) { type.template Base<Behaviour>(); });

void QvUIElement::Describe(Class<QvUIElement>& type) {
    type.Base<Behaviour>()
        .Field("mUseObjName", &QvUIElement::mUseObjName, Stored)
        .Field("mName", &QvUIElement::mName, Stored)
        .Field("mComp", &QvUIElement::mComp, Stored)
        .Field("mDesc", &QvUIElement::mDesc, Stored)
        .Field("mOutputClipBoard", &QvUIElement::mOutputClipBoard, Stored);
}

}  // namespace Morvane
