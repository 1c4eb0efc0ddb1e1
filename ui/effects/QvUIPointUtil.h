// Converts points for the scripts: from the screen into a canvas, and from a 2D collider onto the screen.
// Each gives (0, 0) where there is no answer.
#pragma once

#include "core/Platform.h"
#include "platform/ui/Canvas.h"

namespace Morvane {

class QvUIPointUtil final : public Entity {
public:
    static void Describe(Class<QvUIPointUtil>& type);

    // Where an object of an overlay canvas lies in the canvas.
    static Vector2 GetScreenPoint(const UI::Canvas& m_UICanvas, const Transform& trans);
    static Vector2 InverseScreenPoint(const UI::Canvas& canvas, Vector2 screenPoint, const Camera* uiCamera);
    // Of the bounds of the object's collider, in pixels.
    static Vector2 GetColliderSize(const Camera* cam, const Transform& trans);
    static Vector2 GetColliderCenter(const Camera* cam, const Transform& trans);

    // The last result of GetScreenPoint.
    static inline Vector2 convertedPos;
};

}  // namespace Morvane
