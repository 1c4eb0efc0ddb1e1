/*
 * Fits the orthographic size of the camera on the same object to the screen, once in Awake and
 * again in Start.
 */
#include "world/camera/QvICameraScaler.h"

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvICameraScaler, "Morvane.QvICameraScaler");

void QvICameraScaler::Describe(Class<QvICameraScaler>& type) {
    type.Base<Behaviour>()
        .Field("designWidth", &QvICameraScaler::designWidth, Stored)
        .Field("designHeight", &QvICameraScaler::designHeight, Stored)
        .Field("pixelPreUnit", &QvICameraScaler::pixelPreUnit, Stored)
        .Field("cameraOffsetY", &QvICameraScaler::cameraOffsetY, Stored);
}

void QvICameraScaler::Adapt() {
    Camera& camera = Require(GetComponent<Camera>());
    lastWidth = Screen::Width();
    lastHeight = Screen::Height();
    const float aspect = Screen::Size().x / Screen::Size().y;
    const float designAspect = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    // The orthographic size is half the visible height: 1136 / 100 * 0.5 = 5.68 units.
    const float size = static_cast<float>(designHeight) / pixelPreUnit * 0.5f;
    // A screen narrower than the design needs more height to keep the width. At an aspect of 0.5
    // the size grows to 5.68 * 0.5634 / 0.5 = 6.4, whose half width is still 3.2.
    camera.orthographicSize = aspect >= designAspect ? size : size * designAspect / aspect;
}

}  // namespace Morvane
