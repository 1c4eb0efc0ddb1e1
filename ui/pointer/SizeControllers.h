// Layout controllers that size their own rectangle by the preferred sizes of other rectangles.
#pragma once

#include <optional>

#include "core/Platform.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/layout/Layout.h"
#include "platform/ui/layout/Padding.h"

namespace Morvane {

class SizeController : public UI::UIBehaviour, public UI::LayoutSelfController {
public:
    static void Describe(Class<SizeController>& type);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    float maxWidth = 0, maxHeight = 0;
    bool controlWidth = false, controlHeight = false;

protected:
    SizeController() = default;

    // Nothing leaves the size as it is.
    virtual std::optional<float> SizeOn(int axis, float maximum) const = 0;

    void Start() override { MarkLayout(); }
    void OnRectTransformDimensionsChange() override { FitBothAxes(); }
    void MarkLayout() { UI::Layout::MarkForRebuild(GetRect()); }
    void FitBothAxes();

private:
    void Fit(int axis, float maximum);
};

// The sum of its targets and its padding, in every frame. The minimum holds over the maximum.
class QvUIListLayout final : public SizeController {
public:
    static void Describe(Class<QvUIListLayout>& type);

    float minWidth = 0, minHeight = 0;
    Ref<UI::Padding> padding = New<UI::Padding>();
    std::vector<Handle<UI::Rect>> targets;

private:
    void OnEnable() override { MarkLayout(); }
    void Update() override { FitBothAxes(); }
    std::optional<float> SizeOn(int axis, float maximum) const override;
};

// One target and the padding of the layout group on its own object.
class QvMaxSizeController final : public SizeController {
public:
    static void Describe(Class<QvMaxSizeController>& type);

    Handle<UI::Rect> target;

private:
    std::optional<float> SizeOn(int axis, float maximum) const override;
};

}  // namespace Morvane
