/*
 * Keeps the scroll content and the layout element sized to a base size times the zoom. Awake finds
 * the neighbouring components, derives the base size where a parallax map is present and
 * subscribes to the pinch zoom, whose event then drives OnScaleChanged. Scripts can set the base
 * size or call OnScaleChanged themselves.
 */
#include "second/widgets/LayoutScaler.h"

#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(LayoutScaler, "Zelkin.LayoutScaler");

void LayoutScaler::Describe(Class<LayoutScaler>& type) {
    using Self = LayoutScaler;
    type.Base<Behaviour>()
        .Property(
            "InitLayoutSize", [](const Self& self) { return self.initLayoutSize; },
            [](Self& self, Vector2 value) { self.initLayoutSize = value; })
        .Method("OnScaleChanged", &Self::OnScaleChanged);
}

void LayoutScaler::Awake() {
    layoutElement = GetComponent<UI::LayoutElement>();
    pinchZoom = GetComponent<PinchZoom>();
    scrollRect = GetComponent<UI::ScrollViewBase>(Among::Parents);
    parallaxScrollmap = GetComponent<ParallaxScrollmap>(Among::Parents);
    if (parallaxScrollmap && parallaxScrollmap->mapBgMaxRect) {
        initLayoutSize = parallaxScrollmap->mapBgMaxRect->Size() - 2 * ParallaxScrollmap::ElasticSize;
    }
    if (pinchZoom) pinchZoom->onScaleChanged.Add(*this, [this](float value) { OnScaleChanged(value); });
}

void LayoutScaler::OnScaleChanged(float value) {
    const Vector2 size = initLayoutSize * value;
    if (scrollRect && scrollRect->m_Content) scrollRect->m_Content->SetSizeDelta(size);
    if (layoutElement) {
        layoutElement->SetPreferredWidth(size.x);
        layoutElement->SetPreferredHeight(size.y);
    }
    // When the zoom's own event led here, this writes back the value it already has. When a script
    // calls directly, it hands the new scale to the zoom, whose Update applies it on finding that
    // it differs from prevScale.
    if (pinchZoom) pinchZoom->scale = value;
}

}  // namespace Zelkin
