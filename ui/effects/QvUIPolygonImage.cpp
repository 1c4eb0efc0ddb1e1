/*
 * Narrows an image's hit test to a polygon, converting the screen point with the event camera
 * because the collider is tested in world space.
 */
#include "ui/effects/QvUIPolygonImage.h"

#include "platform/render/Camera.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIPolygonImage, "Morvane.QvUIPolygonImage");

void QvUIPolygonImage::Describe(Class<QvUIPolygonImage>& type) {
    type.Base<UI::Image>();
}

bool QvUIPolygonImage::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
    return m2DCollider->OverlapPoint(Vector2(Require(eventCamera).ScreenToWorldPoint(Vector3(screenPoint))));
}

}  // namespace Morvane
