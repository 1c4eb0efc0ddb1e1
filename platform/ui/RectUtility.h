// Between the screen and rectangles. The camera is null for an overlay canvas, whose world is the screen in pixels.
#pragma once

#include <optional>

#include "platform/ui/Rect.h"

namespace Orvid {
class Camera;
}

namespace Orvid::UI {

class RectUtility {
public:
    static void Describe(Class<RectUtility>& type);

    // On the rectangle's plane, inside it or not. Nothing when the plane is not seen from there.
    static std::optional<Vector3> ScreenToWorld(const Transform& rect, Vector2 screenPoint, const Camera* camera);
    static std::optional<Vector2> ScreenToLocal(const Transform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreen(Vector3 worldPoint, const Camera* camera);
    static bool Contains(const Rect& rect, Vector2 screenPoint, const Camera* camera);
};

}  // namespace Orvid::UI
