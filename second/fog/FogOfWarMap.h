// The settings of one fog grid, copied from its fog component so that the drawer and its workers need nothing else.
#pragma once

#include "platform/base/Vector.h"
#include "platform/render/Texture.h"
#include "second/fog/FogOfWarTypes.h"

namespace Quilm {

struct FogOfWarMap {
    // Fills in the derived fields: cells per world unit and the number of cells. Throws for a negative or huge
    // resolution.
    void Update();

    Vector2i resolution{128, 128};
    // World units across each axis.
    float size = 128;
    // The world position of the map's centre on the fog plane.
    Orvid::Vector2 offset;
    float pixelSize = 1;
    int pixelCount = 128 * 128;
    FogOfWarPlane plane = FogOfWarPlane::XY;
    FogOfWarPhysics physics = FogOfWarPhysics::Physics2D;
    Orvid::FilterMode filterMode = Orvid::FilterMode::Bilinear;
    bool multithreaded = false;
};

}  // namespace Quilm
