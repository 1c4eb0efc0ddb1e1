// What lies under a point of the screen: the graphics of every canvas, and the colliders that a raycaster's camera
// sees.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Layers.h"
#include "platform/ui/events/EventData.h"

namespace Orvid::UI {

// On a camera's object: lets pointers hit the 2D and 3D colliders on the layers that both it and the camera have.
class ColliderRaycaster final : public Behaviour {
public:
    static void Describe(Class<ColliderRaycaster>& type);

    int eventMask = Layers::EveryLayer;

private:
    void OnEnable() override;
    void OnDisable() override;
};

// The foremost first: the overlay, then by falling camera depth, sorting layer and order, then the nearest.
std::vector<RaycastResult> RaycastScreen(Vector2 screenPoint);

}  // namespace Orvid::UI
