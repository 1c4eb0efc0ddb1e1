/*
 * Stateless conversions between screen, canvas and collider coordinates, apart from convertedPos,
 * which each GetScreenPoint call overwrites.
 */
#include "ui/effects/QvUIPointUtil.h"

#include "platform/physics/Collider2D.h"
#include "platform/types/Class.h"
#include "platform/ui/RectUtility.h"

namespace Morvane {

ORVID_CLASS(QvUIPointUtil, "Morvane.QvUIPointUtil");

void QvUIPointUtil::Describe(Class<QvUIPointUtil>& type) {
    type.Constructor<>()
        .StaticField("convertedPos", &convertedPos, Internal)
        .StaticMethod("GetScreenPoint", &GetScreenPoint)
        .StaticMethod("InverseScreenPoint", &InverseScreenPoint)
        .StaticMethod("GetColliderSize", &GetColliderSize)
        .StaticMethod("GetColliderCenter", &GetColliderCenter);
}

Vector2 QvUIPointUtil::GetScreenPoint(const UI::Canvas& m_UICanvas, const Transform& trans) {
    // In an overlay canvas, world positions are already screen pixels, so the position serves as
    // the screen point and no camera is passed.
    return convertedPos = InverseScreenPoint(m_UICanvas, Vector2(trans.Position()), nullptr);
}

Vector2 QvUIPointUtil::InverseScreenPoint(const UI::Canvas& canvas, Vector2 screenPoint, const Camera* uiCamera) {
    // A failed conversion looks the same as a hit on the canvas's local origin.
    return UI::RectUtility::ScreenToLocal(canvas.GetRect(), screenPoint, uiCamera).value_or(Vector2());
}

Vector2 QvUIPointUtil::GetColliderSize(const Camera* cam, const Transform& trans) {
    const auto* collider = trans.GetComponent<Collider2D>();
    // Tested before the camera, so an object without a collider gives (0, 0) even when cam is
    // null.
    if (!collider) return {};
    const Camera& camera = Require(cam);
    const Bounds bounds = collider->GetBounds();
    // Corners projected to (300, 200) and (100, 150) give a size of (200, 50).
    return Vector2(camera.WorldToScreenPoint(bounds.Max()) - camera.WorldToScreenPoint(bounds.Min()));
}

Vector2 QvUIPointUtil::GetColliderCenter(const Camera* cam, const Transform& trans) {
    const auto* collider = trans.GetComponent<Collider2D>();
    return collider ? Vector2(Require(cam).WorldToScreenPoint(collider->GetBounds().center)) : Vector2();
}

}  // namespace Morvane
