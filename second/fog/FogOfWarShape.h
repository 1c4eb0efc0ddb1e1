// What a unit hands to the drawer each cycle: where it stands, which way it faces and what it can see. Units make a
// fresh shape for every draw and the drawer only reads it, so a shape may travel to a worker thread; it is let go on
// the main thread. The arrays are shared, not borrowed: a unit destroyed while its shape is being drawn leaves them
// alive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/render/Texture2D.h"
#include "platform/types/Entity.h"
#include "second/fog/FogOfWarTypes.h"

namespace Orvid {
template <class T>
class Class;
}  // namespace Orvid

namespace Quilm {

struct FogOfWarShape : Orvid::Entity {
    static void Describe(Orvid::Class<FogOfWarShape>& type);
    virtual FogOfWarShapeType Type() const = 0;

    Orvid::Vector3 eyePosition;
    // The facing on the fog plane, of unit length or zero.
    Orvid::Vector2 foward;
    // World units from the eye to the shape's centre, in the unit's own frame.
    Orvid::Vector2 offset;
    // Ray distances as fractions of the radius, evenly spread clockwise from the facing's up; null when unblocked.
    std::shared_ptr<const std::vector<float>> lineOfSight;
    // The visible cells of a square of side 2 × radius + 1 around the eye, row by row; null for units not on cells.
    std::shared_ptr<const std::vector<bool>> visibleCells;
    // World units.
    float radius = 0;
};

struct FogOfWarShapeCircle final : FogOfWarShape {
    static void Describe(Orvid::Class<FogOfWarShapeCircle>& type);
    FogOfWarShapeType Type() const override { return FogOfWarShapeType::Circle; }
    // The value from the centre out to the inner radius, and climbing from there to full fog at the edge.
    uint8_t GetFalloff(float normdist) const;

    // A fraction of the radius.
    float innerRadius = 0;
    // Degrees each side of the facing: 180 sees all round.
    float angle = 180;
    uint8_t falloff = 0;
    // Writes the recorded snapshot back over the cells it covers.
    bool force = false;
};

struct FogOfWarShapeBox final : FogOfWarShape {
    static void Describe(Orvid::Class<FogOfWarShapeBox>& type);
    FogOfWarShapeType Type() const override { return FogOfWarShapeType::Box; }
};

struct FogOfWarShapeTexture final : FogOfWarShape {
    static void Describe(Orvid::Class<FogOfWarShapeTexture>& type);
    FogOfWarShapeType Type() const override { return FogOfWarShapeType::Texture; }

    // Its red channel: white is clear, black leaves full fog. Read on the main thread only.
    Orvid::Ref<Orvid::Texture2D> texture;
    bool rotateToForward = false;
};

}  // namespace Quilm
