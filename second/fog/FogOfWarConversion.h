// Between world points, points on the fog plane and fog cells. Cell coordinates are floats until a caller rounds
// them; the 0.4999 (not 0.5) that centres a map is what saved grids and the shaders were made with.
#pragma once

#include "platform/base/Vector.h"
#include "second/fog/FogOfWarTypes.h"

namespace Orvid {
class Material;
class Transform;
}  // namespace Orvid

namespace Quilm {

class FogOfWar;

class FogOfWarConversion {
public:
    // Each of these logs an error and gives the zero vector for a plane value outside the enumeration.
    static Orvid::Vector2 WorldToFogPlane(Orvid::Vector3 position, FogOfWarPlane plane);
    // The plane's two coordinates first, the height along its normal last.
    static Orvid::Vector3 WorldToFogPlane3(Orvid::Vector3 position, FogOfWarPlane plane);
    static Orvid::Vector3 FogPlaneToWorld(float x, float y, float z, FogOfWarPlane plane);

    static Orvid::Vector2 WorldToFog(Orvid::Vector2 wpos, Orvid::Vector2 offset, Vector2i resolution, float size);
    static Orvid::Vector2 WorldToFog(Orvid::Vector3 wpos, FogOfWarPlane plane, Orvid::Vector2 offset,
                                     Vector2i resolution, float size);
    static Orvid::Vector2 FogToWorld(Orvid::Vector2 fpos, Orvid::Vector2 offset, Vector2i resolution, float size);
    static Orvid::Vector2 FogToWorldSize(Orvid::Vector2 fpos, Vector2i resolution, float size);
    // The middle of the cell, as the rest of the package takes it.
    static Orvid::Vector2 SnapToNearestFogPixel(Orvid::Vector2 fogpos);
    // A plane point moved to the middle of its cell of that fog component's map.
    static Orvid::Vector2 SnapWorldPositionToNearestFogPixel(const FogOfWar& fow, Orvid::Vector2 worldpos);
    // The object's facing on the fog plane, of unit length or zero.
    static Orvid::Vector2 TransformFogPlaneForward(const Orvid::Transform& transform, FogOfWarPlane plane);
};

class FogOfWarUtils {
public:
    // Degrees in (-180, 180], positive when `to` lies clockwise of `from`; 0 when either is (nearly) zero.
    static float ClockwiseAngle(Orvid::Vector2 from, Orvid::Vector2 to);
    // Our shaders read each keyword as a bool uniform of its name.
    static void SetKeywordEnabled(Orvid::Material& material, const char* keyword, bool enable);
};

}  // namespace Quilm
