/*
 * Sizes a rect to fit other elements, within limits. The base class decides which axes to control
 * and applies the result, while the derived classes only compute a size through SizeOn. One adds
 * up several targets and its padding, the other takes a single target with the margins of the
 * layout group on its own object.
 */
#include "ui/pointer/SizeControllers.h"

#include "platform/types/Class.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Morvane {

ORVID_CLASS(SizeController, "Morvane.SizeController");
ORVID_CLASS(QvUIListLayout, "Morvane.QvUIListLayout");
ORVID_CLASS(QvMaxSizeController, "Morvane.QvMaxSizeController");

void SizeController::Describe(Class<SizeController>& type) {
    type.Base<UI::UIBehaviour>()
        .Field("maxWidth", &SizeController::maxWidth, Stored)
        .Field("maxHeight", &SizeController::maxHeight, Stored)
        .Field("controlWidth", &SizeController::controlWidth, Stored)
        .Field("controlHeight", &SizeController::controlHeight, Stored);
}

void SizeController::SetLayoutHorizontal() {
    if (controlWidth) Fit(UI::HorizontalAxis, maxWidth);
}

void SizeController::SetLayoutVertical() {
    if (controlHeight) Fit(UI::VerticalAxis, maxHeight);
}

// Width goes first, since a preferred height can depend on it, as with wrapped text.
void SizeController::FitBothAxes() {
    SetLayoutHorizontal();
    SetLayoutVertical();
}

// No size means that the rect keeps the one it has, which is different from a size of 0.
void SizeController::Fit(int axis, float maximum) {
    if (const std::optional<float> size = SizeOn(axis, maximum)) GetRect().SetSizeWithCurrentAnchors(axis, *size);
}

void QvUIListLayout::Describe(Class<QvUIListLayout>& type) {
    type.Base<SizeController>()
        .Field("minWidth", &QvUIListLayout::minWidth, Stored)
        .Field("minHeight", &QvUIListLayout::minHeight, Stored)
        .Field("padding", &QvUIListLayout::padding, Stored)
        .Field("targets", &QvUIListLayout::targets, Stored);
}

std::optional<float> QvUIListLayout::SizeOn(int axis, float maximum) const {
    float sum = padding ? padding->Along(axis) : 0;
    for (const Handle<UI::Rect>& target : targets) {
        if (target) sum += UI::Layout::PreferredSize(*target, axis);
    }
    // Padding of 10 and targets of 40 and 60 give 110, which a maximum of 100 cuts to 100. With no
    // targets just the padding is left, and the minimum may raise it.
    return Clamp(sum, axis == UI::HorizontalAxis ? minWidth : minHeight, maximum);
}

void QvMaxSizeController::Describe(Class<QvMaxSizeController>& type) {
    type.Base<SizeController>().Field("target", &QvMaxSizeController::target, Stored);
}

std::optional<float> QvMaxSizeController::SizeOn(int axis, float maximum) const {
    if (!target) return std::nullopt;
    const UI::LayoutGroup* group = GetComponent<UI::LayoutGroup>();
    const float margins = group ? group->GetPadding()->Along(axis) : 0;
    // A preferred 180 with margins of 20 gives 200, or 150 under a maximum of 150. There is no
    // lower limit here.
    return std::min(UI::Layout::PreferredSize(*target, axis) + margins, maximum);
}

}  // namespace Morvane
