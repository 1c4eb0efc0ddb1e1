// The two masks. Both also keep pointers from hitting what lies outside their rectangle.
#pragma once

#include "platform/ui/Graphic.h"

namespace Orvid::UI {

class MaskableGraphic;

// Shows the graphics below its object only where its object's own graphic is not transparent.
class Mask final : public UIBehaviour, public RaycastFilter {
public:
    static void Describe(Class<Mask>& type);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) override;

    bool showMaskGraphic = true;
};

// Clips the graphics at and below its object to its rectangle, and culls those that lie wholly outside.
class RectMask final : public UIBehaviour, public RaycastFilter {
public:
    static void Describe(Class<RectMask>& type);

    // Tells every graphic under a mask its rectangle, and frees those that no mask reaches any more.
    static void ClipAll();

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    // In the root canvas's space, within the masks above it.
    Rectangle Area(const Transform& space) const;
    void Collect(const SceneObject& object, std::vector<MaskableGraphic*>& found) const;
};

}  // namespace Orvid::UI
