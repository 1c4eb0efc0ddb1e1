/*
 * Picks a canvas's scale factor for a screen size: the stored constant, or one worked out from how
 * the screen compares with the reference resolution. OnEnable has the canvas on the same object
 * fit itself again; writing the public fields does not do so by itself.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"

namespace Orvid::UI {

ORVID_CLASS(CanvasScaler, "Orvid.UI.CanvasScaler");
ORVID_ENUM(CanvasScaler::ScaleMode, "Orvid.UI.CanvasScaler.ScaleMode", ConstantPixelSize, ScaleWithScreenSize);
ORVID_ENUM(CanvasScaler::ScreenMatchMode, "Orvid.UI.CanvasScaler.ScreenMatchMode", MatchWidthOrHeight, Expand, Shrink);

void CanvasScaler::Describe(Class<CanvasScaler>& type) {
    type.Base<UIBehaviour>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode, Stored | Scripted)
        .Field("scaleFactor", &CanvasScaler::scaleFactor, Stored | Scripted)
        .Field("referenceResolution", &CanvasScaler::referenceResolution, Stored | Scripted)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode, Stored | Scripted)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, Stored | Scripted);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // For a 1280 by 1136 screen and the default 640 by 1136 reference the ratios are 2 and 1.
    // Expand then takes 1, Shrink 2, and a match of 0.5 about 1.41. Neither side of the reference
    // may be zero.
    const float byWidth = screenSize.x / referenceResolution.x, byHeight = screenSize.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    // By logarithms, so that twice the width and half the height cancel out.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Fit();
}

}  // namespace Orvid::UI
