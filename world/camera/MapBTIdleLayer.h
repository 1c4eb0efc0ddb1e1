// A layer of the idle-battle map. It follows the camera by a share of its movement, and at each of the camera's
// wraps moves itself by whole repeats of its own size so that its picture carries on where it was.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class MapBTIdleController;

class MapBTIdleLayer final : public Behaviour {
public:
    static void Describe(Class<MapBTIdleLayer>& type);

    void ResetLayer();
    // Takes the controller's scale, count and axis, and works out the share of its movement to follow.
    void Reset();
    void UpdateIdleLayer();
    // Moves the offset by the part of a map length that the layer lags behind, folded into half a repeat.
    void UpdateOffSet();

    int layerWidth = 2880, layerHeight = 1136;  // The repeat, in pixels.
    bool isFollow = false;                      // Sits on the camera.
    bool isAllowMove = true;
    Handle<MapBTIdleController> controller;
    float ratio = 0;
    float pixelPerUnits = 0.01f;
    Vector3 offsetPos;               // In world units.
    float offsetX = 0, offsetY = 0;  // In pixels.
    int resetTime = 0;               // The controller's wrap count when last seen.
    int moveType = 0;

protected:
    void Awake() override;
};

}  // namespace Morvane
