// Sizes the zoomable map's content and its layout element to the map at the pinch zoom's scale: at scale 1 the map
// is its largest background less the elastic border on each side.
#pragma once

#include "platform/ui/layout/LayoutElement.h"
#include "second/map/ParallaxScrollmap.h"

namespace Zelkin {

class LayoutScaler final : public Behaviour {
public:
    static void Describe(Class<LayoutScaler>& type);

    void OnScaleChanged(float value);

    Vector2 initLayoutSize;
    Handle<UI::LayoutElement> layoutElement;
    Handle<PinchZoom> pinchZoom;
    Handle<UI::ScrollViewBase> scrollRect;
    Handle<ParallaxScrollmap> parallaxScrollmap;

private:
    void Awake() override;
};

}  // namespace Zelkin
