/*
 * Registers the scroll view with the type system: its settings, its two scrollbars and the layout
 * methods that can be called by name. There is no scrolling logic here. That comes from the base
 * class and from the few overrides in the header.
 */
#include "ui/scroll/UScrollRect.h"

#include "platform/types/Class.h"
#include "ui/scroll/ScrollParts.h"
#include "ui/scroll/UScrollbar.h"

namespace Morvane {

ORVID_CLASS(UScrollRect, "Morvane.UScrollRect");

void UScrollRect::Describe(Class<UScrollRect>& type) {
    using Self = UScrollRect;
    // The threshold and the two scales appear twice, once as Stored and once under a plain name
    // without flags, and both names share one member. m_Velocity has no Stored flag.
    DescribeScrollView<UScrollbar>(type.Base<UIBehaviour>(), Scripted)
        .Field("m_Content", &Self::m_Content, Stored)
        .Field("m_Horizontal", &Self::m_Horizontal, Stored)
        .Field("m_Vertical", &Self::m_Vertical, Stored)
        .Field("m_MovementType", &Self::m_MovementType, Stored)
        .Field("m_Elasticity", &Self::m_Elasticity, Stored)
        .Field("m_Inertia", &Self::m_Inertia, Stored)
        .Field("m_DecelerationRate", &Self::m_DecelerationRate, Stored)
        .Field("m_ScrollSensitivity", &Self::m_ScrollSensitivity, Stored)
        .Field("m_Viewport", &Self::m_Viewport, Stored)
        .Field("m_OnValueChanged", &Self::m_OnValueChanged, Stored)
        .Field("mStopThreshold", &Self::mStopThreshold, Stored)
        .Field("mSpeedScale", &Self::mSpeedScale, Stored)
        .Field("mVelocityScale", &Self::mVelocityScale, Stored)
        .Field("m_Velocity", &Self::m_Velocity)
        .Field("stopThreshold", &Self::mStopThreshold)
        .Field("speedScale", &Self::mSpeedScale)
        .Field("velocityScale", &Self::mVelocityScale)
        .Method("EnsureLayoutHasRebuilt", &Self::EnsureLayoutHasRebuilt)
        .Method("SetLayoutHorizontal", &Self::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &Self::SetLayoutVertical);
    // The axis is a template argument, so each bar needs its own call, with the field name that
    // belongs to that axis.
    DescribeBar<UI::HorizontalAxis, UScrollbar>(type, "m_HorizontalScrollbar", Stored);
    DescribeBar<UI::VerticalAxis, UScrollbar>(type, "m_VerticalScrollbar", Stored);
    DescribeCanvasElement(type);
}

}  // namespace Morvane
