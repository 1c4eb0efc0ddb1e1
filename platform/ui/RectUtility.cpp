/*
 * Casts a ray through a screen point and meets it with a rectangle's plane, or projects a world
 * point back to the screen. Contains builds on ScreenToLocal and that on ScreenToWorld, so a ray
 * that misses the plane ends as false.
 */
#include "platform/ui/RectUtility.h"

#include "platform/render/Camera.h"
#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(RectUtility, "Orvid.UI.RectUtility");

void RectUtility::Describe(Class<RectUtility>& type) {
    type.StaticMethod("ScreenToWorld", &ScreenToWorld)
        .StaticMethod("ScreenToLocal", &ScreenToLocal)
        .StaticMethod("WorldToScreen", &WorldToScreen)
        .StaticMethod("Contains", &Contains);
}

std::optional<Vector3> RectUtility::ScreenToWorld(const Transform& rect, Vector2 screenPoint, const Camera* camera) {
    // Without a camera the screen point is itself the start of the ray in the world.
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint)) : Ray{Vector3(screenPoint)};
    const Vector3 normal = rect.TransformDirection({0, 0, 1});
    const float approach = Vector3::Dot(ray.direction, normal);
    // A ray almost along the plane would divide by nearly zero. Written as a negation, the test
    // turns away NaN too.
    if (!(std::abs(approach) > 1e-6f)) return std::nullopt;
    const float distance = Vector3::Dot(rect.Position() - ray.origin, normal) / approach;
    // A negative distance lies behind the ray's start. Without a camera it is accepted, so an
    // overlay rectangle may lie on either side of that start.
    if (camera && distance < 0) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> RectUtility::ScreenToLocal(const Transform& rect, Vector2 screenPoint, const Camera* camera) {
    const std::optional<Vector3> inWorld = ScreenToWorld(rect, screenPoint, camera);
    return inWorld ? std::optional(Vector2(rect.InverseTransformPoint(*inWorld))) : std::nullopt;
}

Vector2 RectUtility::WorldToScreen(Vector3 worldPoint, const Camera* camera) {
    return Vector2(camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

bool RectUtility::Contains(const Rect& rect, Vector2 screenPoint, const Camera* camera) {
    // Every point maps to the pivot of a rectangle that is scaled to nothing.
    const Vector3 scale = rect.LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const std::optional<Vector2> point = ScreenToLocal(rect, screenPoint, camera);
    return point && rect.LocalRect().Contains(*point);
}

}  // namespace Orvid::UI
