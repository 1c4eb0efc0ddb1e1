// Chooses its root canvas's scale factor, so that a screen laid out for one resolution fits others.
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace Orvid::UI {

class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // Expand never makes the canvas smaller than the reference, Shrink never larger.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    static void Describe(Class<CanvasScaler>& type);

    float ScaleFactorFor(Vector2 screenSize) const;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{640, 1136};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0;

private:
    void OnEnable() override;
};

}  // namespace Orvid::UI
