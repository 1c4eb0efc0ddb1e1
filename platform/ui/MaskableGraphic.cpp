/*
 * Holds what the rectangular masks decide for a graphic: the rectangle to clip to, and whether it
 * is culled.
 */
#include "platform/ui/MaskableGraphic.h"

#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"

namespace Orvid::UI {

ORVID_CLASS(MaskableGraphic, "Orvid.UI.MaskableGraphic");

void MaskableGraphic::Describe(Class<MaskableGraphic>& type) {
    type.Base<Graphic>()
        .Field("maskable", &MaskableGraphic::maskable, Stored | Scripted)
        .Method("SetClipRect", &MaskableGraphic::SetClipRect)
        .Method("Cull", &MaskableGraphic::Cull);
}

void MaskableGraphic::SetClipRect(Rectangle value, bool validRect) {
    clip = validRect ? std::optional(value) : std::nullopt;
    // A valid rectangle leaves the culling alone, for Cull to decide.
    if (!validRect) isCulled = false;
}

void MaskableGraphic::Cull(Rectangle clipRect, bool validRect) {
    isCulled = !validRect;
    Canvas* canvas = GetCanvas();
    if (isCulled || !canvas) return;
    const Bounds bounds = GetRect().BoundsIn(canvas->RootCanvas().GetTransform());
    // Both rectangles are in the root canvas's space. The test uses the graphic's bounds, so one
    // touching the clip area only with an empty corner is still drawn.
    isCulled = !clipRect.Overlaps(Rectangle::FromMinMax(Vector2(bounds.Min()), Vector2(bounds.Max())));
}

}  // namespace Orvid::UI
