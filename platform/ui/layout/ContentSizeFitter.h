// Sizes its own rectangle to what the layout sources of its object ask for.
#pragma once

#include "platform/ui/layout/LayoutBehaviour.h"

namespace Orvid::UI {

// The layout pass calls the horizontal setter first and the vertical one after the heights are
// calculated, so a height may depend on the fitted width.
class ContentSizeFitter : public LayoutBehaviour, public LayoutSelfController {
public:
    // PreferredSize gives no less than MinSize would, since Layout::SizesOf raises the preferred
    // size to the minimum.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Describe(Class<ContentSizeFitter>& type);

    FitMode HorizontalFit() const { return modes[HorizontalAxis]; }
    void SetHorizontalFit(FitMode value) { SetSetting(modes[HorizontalAxis], value); }
    FitMode VerticalFit() const { return modes[VerticalAxis]; }
    void SetVerticalFit(FitMode value) { SetSetting(modes[VerticalAxis], value); }

    void SetLayoutHorizontal() override { Fit(HorizontalAxis); }
    void SetLayoutVertical() override { Fit(VerticalAxis); }
    void OnRectTransformDimensionsChange() override { MarkLayout(); }

private:
    void Fit(int axis);

    // Indexed by axis. An unconstrained side keeps its size, so a new fitter changes nothing.
    FitMode modes[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Orvid::UI
