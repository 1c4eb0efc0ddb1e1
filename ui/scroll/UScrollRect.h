// The client's scroll view, the base of the recycling list. It knows no position of its own: a subclass supplies one.
#pragma once

#include "core/Platform.h"
#include "platform/ui/controls/ScrollViewBase.h"

namespace Morvane {

class UScrollRect : public UI::ScrollViewBase {
public:
    using MovementType = UI::MovementType;
    using ScrollbarVisibility = UI::ScrollbarVisibility;

    static void Describe(Class<UScrollRect>& type);

protected:
    static constexpr float UnknownPosition = 0.5f;

    float GetHorizontalNormalizedPosition() override { return UnknownPosition; }
    float GetVerticalNormalizedPosition() override { return UnknownPosition; }
    // A clamped view stretches too, and stays out of its bounds when it is let go without speed.
    bool StretchesWhenDragged() const override { return true; }
    bool MovesInGlide() const override { return m_Velocity != Vector2(); }
};

}  // namespace Morvane
