/*
 * Keeps a ready-made mesh for drawing and copies a label's placement, so that a mesh in the
 * label's space lands on its text.
 */
#include "ui/text/CaretGraphic.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(CaretGraphic, "Morvane.CaretGraphic");

void CaretGraphic::Describe(Class<CaretGraphic>& type) {
    type.Base<UI::MaskableGraphic>();
}

void CaretGraphic::SetMesh(MeshData value) {
    shape = std::move(value);
    // OnPopulateMesh hands out the stored shape, so a new one shows only after a rebuild.
    SetVerticesDirty();
}

void CaretGraphic::AlignWith(const UI::Rect& label) {
    UI::Rect& own = GetRect();
    const auto placeOf = [](const UI::Rect& rect) {
        return std::tuple(rect.LocalPosition(), rect.LocalRotation(), rect.LocalScale(), rect.AnchorMin(),
                          rect.AnchorMax(), rect.AnchoredPosition(), rect.SizeDelta(), rect.Pivot());
    };
    // Leaves the rectangle untouched when nothing differs.
    if (placeOf(own) == placeOf(label)) return;
    own.SetLocalPosition(label.LocalPosition());
    own.SetLocalRotation(label.LocalRotation());
    own.SetLocalScale(label.LocalScale());
    own.SetAnchors(label.AnchorMin(), label.AnchorMax());
    own.SetPivot(label.Pivot());
    // Comes last, because anchored position and size are measured against the anchors and pivot
    // set above.
    own.Place(label.AnchoredPosition(), label.SizeDelta());
}

}  // namespace Morvane
