/*
 * Collects coloured boxes and turns each into one flat quad when the mesh is built. Changes to the
 * list mark the vertices dirty, and OnPopulateMesh later reads the list together with the offset.
 */
#include "second/widgets/UnderlineGraphic.h"

#include "platform/types/Class.h"

using namespace Orvid;

namespace {

constexpr float Thickness = 2;

}  // namespace

ORVID_CLASS_WITH(UnderlineGraphic::BoxInfo, "UnderlineGraphic.BoxInfo", [](Class<UnderlineGraphic::BoxInfo>& type) {
    type.Constructor<>()
        .Field("c", &UnderlineGraphic::BoxInfo::c, Scripted)
        .Field("rt", &UnderlineGraphic::BoxInfo::rt, Scripted);
});
ORVID_CLASS(UnderlineGraphic, "UnderlineGraphic");

void UnderlineGraphic::Describe(Class<UnderlineGraphic>& type) {
    type.Base<UI::MaskableGraphic>()
        .Field("tBox", &UnderlineGraphic::tBox, Scripted)
        .Field("mDelta", &UnderlineGraphic::mDelta, Scripted)
        .Method("ClearBoxData", &UnderlineGraphic::ClearBoxData)
        .Method("AddBoxData", &UnderlineGraphic::AddBoxData)
        .Method("SetPosDelta", &UnderlineGraphic::SetPosDelta);
}

void UnderlineGraphic::ClearBoxData() {
    tBox.clear();
    // The quads already drawn stay until the mesh is built again, so emptying the list is not
    // enough.
    SetVerticesDirty();
}

void UnderlineGraphic::AddBoxData(Color color, Rectangle rect) {
    tBox.push_back({color, rect});
    SetVerticesDirty();
}

void UnderlineGraphic::OnPopulateMesh(MeshData& toFill) {
    for (const auto& [color, box] : tBox) {
        // The strip hangs down from the box's lower edge. A box at (10, 20) of width 30 with an
        // offset of (5, -5) gives x from 15 to 45 and y from 15 down to 13.
        const Vector2 corner = box.Min() + mDelta;
        const Color32 shade(color);
        toFill.AddQuad({{corner.x, corner.y, 0}, shade, {0, 0}}, {{corner.x + box.width, corner.y, 0}, shade, {0, 1}},
                       {{corner.x + box.width, corner.y - Thickness, 0}, shade, {1, 1}},
                       {{corner.x, corner.y - Thickness, 0}, shade, {1, 0}});
    }
}
