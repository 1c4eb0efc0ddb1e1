// An image that pointers hit only inside the polygon collider of its object. It needs a canvas with a camera.
#pragma once

#include "core/Platform.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"

namespace Morvane {

class QvUIPolygonImage final : public UI::Image {
public:
    static void Describe(Class<QvUIPolygonImage>& type);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

private:
    void Awake() override { m2DCollider = GetComponent<PolygonCollider2D>(); }

    Handle<PolygonCollider2D> m2DCollider;
};

}  // namespace Morvane
