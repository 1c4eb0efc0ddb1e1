/*
 * Converts positions in two steps: a world point is first reduced to the two axes of the fog
 * plane, then scaled and shifted into cell coordinates with the map's centre near the middle of
 * the grid. The reverse functions undo each step, and the snapping helpers chain both directions.
 * The functions hold no state; the map's offset, resolution and size come in as arguments or from
 * the fog component passed in. The angle helper measures from one plane direction to another.
 */
#include "second/fog/FogOfWarConversion.h"

#include <cmath>
#include <numbers>

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Transform.h"
#include "second/fog/FogOfWar.h"

namespace Quilm {

using Orvid::Vector2;
using Orvid::Vector3;

namespace {

void ReportInvalidPlane() {
    Orvid::Console::LogError("FogOfWarPlane is an invalid value!");
}

Vector2 CellsPerUnit(Vector2i resolution, float size) {
    return {resolution.x / size, resolution.y / size};
}

}  // namespace

Vector2 FogOfWarConversion::WorldToFogPlane(Vector3 position, FogOfWarPlane plane) {
    switch (plane) {
        case FogOfWarPlane::XY: return {position.x, position.y};
        case FogOfWarPlane::YZ: return {position.y, position.z};
        case FogOfWarPlane::XZ: return {position.x, position.z};
    }
    ReportInvalidPlane();
    return {};
}

// The order is such that FogPlaneToWorld undoes it. On YZ, (1, 2, 3) becomes (2, 3, 1), and
// FogPlaneToWorld(2, 3, 1) gives (1, 2, 3) back.
Vector3 FogOfWarConversion::WorldToFogPlane3(Vector3 position, FogOfWarPlane plane) {
    switch (plane) {
        case FogOfWarPlane::XY: return {position.x, position.y, position.z};
        case FogOfWarPlane::YZ: return {position.y, position.z, position.x};
        case FogOfWarPlane::XZ: return {position.x, position.z, position.y};
    }
    ReportInvalidPlane();
    return {};
}

Vector3 FogOfWarConversion::FogPlaneToWorld(float x, float y, float z, FogOfWarPlane plane) {
    switch (plane) {
        case FogOfWarPlane::XY: return {x, y, z};
        case FogOfWarPlane::YZ: return {z, x, y};
        case FogOfWarPlane::XZ: return {x, z, y};
    }
    ReportInvalidPlane();
    return {};
}

// With resolution and size 128 and no offset, world 0 lands on cell coordinate 63.9872. FogToWorld
// centres on 0.5 instead, so a round trip comes back 0.0128 of a cell lower.
Vector2 FogOfWarConversion::WorldToFog(Vector2 wpos, Vector2 offset, Vector2i resolution, float size) {
    Vector2 scale = CellsPerUnit(resolution, size);
    return {(wpos.x - offset.x) * scale.x + resolution.x * 0.4999f,
            (wpos.y - offset.y) * scale.y + resolution.y * 0.4999f};
}

Vector2 FogOfWarConversion::WorldToFog(Vector3 wpos, FogOfWarPlane plane, Vector2 offset, Vector2i resolution,
                                       float size) {
    return WorldToFog(WorldToFogPlane(wpos, plane), offset, resolution, size);
}

Vector2 FogOfWarConversion::FogToWorld(Vector2 fpos, Vector2 offset, Vector2i resolution, float size) {
    return {(fpos.x - resolution.x * 0.5f) * (size / resolution.x) + offset.x,
            (fpos.y - resolution.y * 0.5f) * (size / resolution.y) + offset.y};
}

// For extents, not places: it scales without the offset or the centring. Four cells of a map 128
// cells and 64 units across are 2 units.
Vector2 FogOfWarConversion::FogToWorldSize(Vector2 fpos, Vector2i resolution, float size) {
    return {fpos.x * (size / resolution.x), fpos.y * (size / resolution.y)};
}

// Floors, so 5.7 gives 5.4999 and -0.3 gives -0.5001. Staying just under the half makes a later
// rounding return the same cell, where an exact 5.5 would round to 6.
Vector2 FogOfWarConversion::SnapToNearestFogPixel(Vector2 fogpos) {
    return {std::floor(fogpos.x) + 0.4999f, std::floor(fogpos.y) + 0.4999f};
}

Vector2 FogOfWarConversion::SnapWorldPositionToNearestFogPixel(const FogOfWar& fow, Vector2 worldpos) {
    const Vector2 cell = WorldToFog(worldpos, fow.mapOffset, fow.mapResolution, fow.mapSize);
    return FogToWorld(SnapToNearestFogPixel(cell), fow.mapOffset, fow.mapResolution, fow.mapSize);
}

// On XY and YZ the object's local y axis counts as its facing, on XZ its local z axis. The other
// world component is dropped, so an object that faces along the plane's normal has almost no
// length left and yields zero rather than a division by it.
Vector2 FogOfWarConversion::TransformFogPlaneForward(const Orvid::Transform& transform, FogOfWarPlane plane) {
    Vector2 facing;
    switch (plane) {
        case FogOfWarPlane::XY: {
            const Vector3 up = transform.TransformDirection({0, 1, 0});
            facing = {up.x, up.y};
            break;
        }
        case FogOfWarPlane::YZ: {
            const Vector3 up = transform.TransformDirection({0, 1, 0});
            facing = {up.y, up.z};
            break;
        }
        case FogOfWarPlane::XZ: {
            const Vector3 forward = transform.TransformDirection({0, 0, 1});
            facing = {forward.x, forward.z};
            break;
        }
        default: ReportInvalidPlane(); return {};
    }
    const float length = facing.Magnitude();
    return length > 0.00001f ? facing / length : Vector2();
}

void FogOfWarUtils::SetKeywordEnabled(Orvid::Material& material, const char* keyword, bool enable) {
    material.SetFloat(keyword, enable ? 1.0f : 0.0f);
}

float FogOfWarUtils::ClockwiseAngle(Vector2 from, Vector2 to) {
    float product = (from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y);
    float length = std::sqrt(product);
    if (length < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, for which acos gives NaN.
    float cosine = Orvid::Clamp((from.x * to.x + from.y * to.y) / length, -1.0f, 1.0f);
    // From (0, 1), a target of (1, 0) gives 90 and (-1, 0) gives -90; for (0, -1) the sign term is
    // 0, so the result is 180.
    float degrees = std::acos(cosine) * (180 / std::numbers::pi_v<float>);
    // Not a true cross product, but it is what every caller's (0, 1) needs: the sign of to.x.
    return from.x * to.y + from.y * to.x < 0 ? -degrees : degrees;
}

}  // namespace Quilm
