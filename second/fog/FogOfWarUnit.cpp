/*
 * Turns a unit's settings and transform into a shape for the fog to draw, and works out what the
 * unit can see. GetShape is the way in: it builds and fills a new shape, then attaches either
 * reaches per ray or visibility per cell, leaving the other null. The ray path needs the eye
 * position that FillShape has stored, so the shape must be filled first. The result arrays belong
 * jointly to the unit and to the shapes they were given to, and are rewritten only when the unit
 * is the sole owner. Enabling and disabling keep a list of units that is shared by all of them.
 */
#include "second/fog/FogOfWarUnit.h"

#include <cmath>

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Statics.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "second/fog/FogOfWar.h"
#include "second/fog/FogOfWarConversion.h"

namespace Quilm {

namespace {

// Held through Global, so every unit and every caller of registeredUnits works on the same list.
struct UnitStatics {
    std::vector<Handle<FogOfWarUnit>> units;
};

// The unit's arrays are reused from cycle to cycle unless a shape of an earlier cycle still holds them.
template <class T>
std::vector<T>& Reusable(std::shared_ptr<std::vector<T>>& array, size_t size) {
    // The unit's own pointer accounts for one use; a second means that a shape still refers to the
    // array, and writing into it would change that shape's data. A reused array keeps its old
    // values through resize, so the caller has to write every element.
    if (!array || array.use_count() > 1) array = std::make_shared<std::vector<T>>();
    array->resize(size);
    return *array;
}

// The reach of one ray as a fraction of the radius.
float Reach(std::optional<float> hitDistance, float radius, float penetration, bool& blocked) {
    if (!hitDistance) return 1;
    // With radius 5 and penetration 0.5, a hit at 3 gives 0.7 and counts as blocked; a hit at 4.8
    // gives 1.06, is capped to 1 and does not. The flag is only ever raised here, so one variable
    // can gather the result over all rays.
    const float reach = std::min((*hitDistance + penetration) / radius, 1.0f);
    if (reach < 1) blocked = true;
    return reach;
}

}  // namespace

ORVID_CLASS(FogOfWarUnit, "Quilm.FogOfWarUnit");

void FogOfWarUnit::Describe(Class<FogOfWarUnit>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("team", &FogOfWarUnit::team, Both)
        .Field("shapeType", &FogOfWarUnit::shapeType, Both)
        .Field("offset", &FogOfWarUnit::offset, Both)
        .Field("radius", &FogOfWarUnit::radius, Both)
        .Field("innerRadius", &FogOfWarUnit::innerRadius, Both)
        .Field("angle", &FogOfWarUnit::angle, Both)
        .Field("texture", &FogOfWarUnit::texture, Both)
        .Field("rotateToForward", &FogOfWarUnit::rotateToForward, Both)
        .Field("lineOfSightMask", &FogOfWarUnit::lineOfSightMask, Both)
        .Field("lineOfSightPenetration", &FogOfWarUnit::lineOfSightPenetration, Both)
        .Field("cellBased", &FogOfWarUnit::cellBased, Both)
        .Field("antiFlicker", &FogOfWarUnit::antiFlicker, Both)
        .StaticProperty("registeredUnits", [] { return registeredUnits(); })
        .Method("GetShape", &FogOfWarUnit::GetShape)
        .Method("CreateShape", &FogOfWarUnit::CreateShape)
        .Method("FillShape", &FogOfWarUnit::FillShape)
        .StaticMethod("Sign", &Sign);
}

std::vector<Handle<FogOfWarUnit>>& FogOfWarUnit::registeredUnits() {
    return Global<UnitStatics>().units;
}

void FogOfWarUnit::Awake() {
    _transform = &GetTransform();
}

// Nothing checks for a duplicate; the list holds a unit once because each enabling is paired with
// a disabling.
void FogOfWarUnit::OnEnable() {
    registeredUnits().push_back(this);
}

void FogOfWarUnit::OnDisable() {
    auto& units = registeredUnits();
    // A unit that is no longer listed is passed over. Erasing moves the later entries down and
    // invalidates iterators from this point on, so a loop over the list must allow for units being
    // disabled inside it.
    if (const auto found = std::ranges::find(units, Handle<FogOfWarUnit>(this)); found != units.end()) {
        units.erase(found);
    }
}

// Call it on the main thread, since it reads the transform and casts rays. A unit without a shape
// returns before any ray is cast.
Ref<FogOfWarShape> FogOfWarUnit::GetShape(const FogOfWar& fow, FogOfWarPhysics physics, FogOfWarPlane plane) {
    Ref<FogOfWarShape> shape = CreateShape(fow);
    if (!shape) return nullptr;
    if (cellBased) {
        shape->lineOfSight = nullptr;
        // The cell version takes its eye from the transform itself and snaps it to a cell whether
        // or not antiFlicker is set.
        shape->visibleCells = CalculateLineOfSightCells(fow, physics);
    } else {
        // The rays start from the shape's eye, which antiFlicker may have moved, so that reaches
        // and drawn shape share one centre.
        shape->lineOfSight = CalculateLineOfSight(physics, shape->eyePosition, plane);
        shape->visibleCells = nullptr;
    }
    return shape;
}

// Builds a new shape on each call and sets no line of sight; that is left to GetShape.
Ref<FogOfWarShape> FogOfWarUnit::CreateShape(const FogOfWar& fow) const {
    switch (shapeType) {
        case FogOfWarShapeType::Circle: {
            auto circle = New<FogOfWarShapeCircle>();
            FillShape(fow, *circle);
            circle->innerRadius = innerRadius;
            circle->angle = angle;
            return circle;
        }
        case FogOfWarShapeType::Box: {
            auto box = New<FogOfWarShapeBox>();
            FillShape(fow, *box);
            return box;
        }
        case FogOfWarShapeType::Texture: {
            // Tested before anything is allocated; GetShape passes the null on to its caller.
            if (!texture) return nullptr;
            auto textured = New<FogOfWarShapeTexture>();
            FillShape(fow, *textured);
            textured->texture = texture;
            textured->rotateToForward = rotateToForward;
            return textured;
        }
    }
    // Reached only when shapeType holds a number outside the enumeration, such as 3.
    return nullptr;
}

void FogOfWarUnit::FillShape(const FogOfWar& fow, FogOfWarShape& shape) const {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    if (antiFlicker) {
        // In the middle of its cell, so that a unit standing still does not shimmer between two.
        const Vector2 snapped = FogOfWarConversion::SnapWorldPositionToNearestFogPixel(
            fow, FogOfWarConversion::WorldToFogPlane(position, fow.plane));
        // The component across the fog plane is carried over unsnapped, so the eye moves only
        // within the plane.
        const float height = FogOfWarConversion::WorldToFogPlane3(position, fow.plane).z;
        shape.eyePosition = FogOfWarConversion::FogPlaneToWorld(snapped.x, snapped.y, height, fow.plane);
    } else {
        shape.eyePosition = position;
    }
    shape.foward = FogOfWarConversion::TransformFogPlaneForward(transform, fow.plane);
    shape.offset = offset;
    shape.radius = radius;
}

std::shared_ptr<const std::vector<float>> FogOfWarUnit::CalculateLineOfSight(FogOfWarPhysics physicsmode,
                                                                             Vector3 eyepos, FogOfWarPlane plane) {
    // An empty mask could hit nothing, so the 256 casts are skipped and sight is unlimited.
    if (lineOfSightMask == 0) return nullptr;
    std::vector<float>& distances = Reusable(_distances, RayCount);
    bool blocked = false;
    if (physicsmode == FogOfWarPhysics::Physics2D) {
        blocked =
            CalculateLineOfSight2D({eyepos.x, eyepos.y}, radius, lineOfSightPenetration, lineOfSightMask, distances);
    } else if (plane == FogOfWarPlane::XY) {
        // Each pair of axes puts ray 0 on the plane's up and ray 64, a quarter turn on, along +x,
        // which is the order the 2D version produces. The reader of the array can then treat both
        // alike.
        blocked = CalculateLineOfSight3D(eyepos, radius, lineOfSightPenetration, lineOfSightMask, distances, {0, 0, -1},
                                         {0, 1, 0});
    } else if (plane == FogOfWarPlane::XZ) {
        blocked = CalculateLineOfSight3D(eyepos, radius, lineOfSightPenetration, lineOfSightMask, distances, {0, 1, 0},
                                         {0, 0, 1});
    }
    // An unblocked result is not handed out, so the array stays with the unit alone and is reused
    // in the next cycle.
    return blocked ? _distances : nullptr;
}

bool FogOfWarUnit::CalculateLineOfSight2D(Vector2 eye, float radius, float penetration, int layermask,
                                          std::vector<float>& distances) {
    if (distances.empty()) return false;
    // 256 rays are 1.40625 degrees apart.
    const double step = 360.0 / static_cast<double>(distances.size());
    bool blocked = false;
    for (size_t i = 0; i < distances.size(); ++i) {
        // Clockwise from the plane's up, as the drawer reads the array.
        const double theta = static_cast<double>(i) * step * DegreesToRadians;
        // Sine goes to x and cosine to y, so the angle counts from up: ray 0 is (0, 1) and ray 64
        // is (1, 0).
        const Vector2 direction{static_cast<float>(std::sin(theta)), static_cast<float>(std::cos(theta))};
        const auto hit = Physics2D::Raycast(eye, direction, radius, layermask);
        distances[i] = Reach(hit ? std::optional(hit->distance) : std::nullopt, radius, penetration, blocked);
    }
    return blocked;
}

bool FogOfWarUnit::CalculateLineOfSight3D(Vector3 eye, float radius, float penetration, int layermask,
                                          std::vector<float>& distances, Vector3 up, Vector3 forward) {
    if (distances.empty()) return false;
    const float step = 360.0f / static_cast<float>(distances.size());
    bool blocked = false;
    for (size_t i = 0; i < distances.size(); ++i) {
        // The vector `forward` must be of unit length and at right angles to `up`; otherwise the
        // rays would sweep a cone instead of the fog plane.
        const Vector3 direction = Quaternion::AngleAxis(static_cast<float>(i) * step, up) * forward;
        const auto hit = Physics::Raycast(Ray{eye, direction}, radius, layermask);
        distances[i] = Reach(hit ? std::optional(hit->distance) : std::nullopt, radius, penetration, blocked);
    }
    return blocked;
}

std::shared_ptr<const std::vector<bool>> FogOfWarUnit::CalculateLineOfSightCells(const FogOfWar& fow,
                                                                                 FogOfWarPhysics physicsmode) {
    if (physicsmode == FogOfWarPhysics::Physics3D) {
        Console::LogWarning("Physics3D is not supported with cells!");
        return nullptr;
    }
    // The grid reaches r cells each way from the eye's cell, halves rounding to even: a radius of
    // 2.5 gives r = 2 and a side of 5.
    const int r = RoundHalfEvenToInt(radius);
    if (r < 0) return nullptr;
    // Kept in 64 bits because the square outgrows an int: r = 50000 gives a side of 100001 and
    // over ten billion cells.
    const int64_t w = 2 * int64_t{r} + 1;
    std::vector<bool>& cells = Reusable(_visibleCells, CheckCount(w * w));
    const Vector3 position = GetTransform().Position();
    const Vector2 eye = FogOfWarConversion::SnapWorldPositionToNearestFogPixel(fow, {position.x, position.y});
    // Converts between cells and world units: 128 cells over a map of 64 make 2 cells per unit.
    const Vector2 cellsPerUnit{fow.mapResolution.x / fow.mapSize, fow.mapResolution.y / fow.mapSize};
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            // The cell's offset, drawn 0.55 world units toward the eye so that a wall's own cells stay visible.
            const Vector2 away{(x - 0.55f * Sign(static_cast<float>(x)) * cellsPerUnit.x) / cellsPerUnit.x,
                               (y - 0.55f * Sign(static_cast<float>(y)) * cellsPerUnit.y) / cellsPerUnit.y};
            // In world units, like the radius. At 2 cells per unit, a cell 3 columns away lies 1.5
            // units off and is tested at 0.95.
            const float d = away.Magnitude();
            bool visible = false;
            if (d <= radius) {
                // The eye's own cell has distance 0; the zero vector stands in for a division by
                // zero.
                const Vector2 direction = d > 0.00001f ? away / d : Vector2();
                // Penetration shortens the ray: with a distance of 3 and a penetration of 0.5, a
                // wall first met at 2.7 still leaves the cell visible. The lower bound keeps the
                // length positive when penetration exceeds the distance.
                const float length = std::max(d - lineOfSightPenetration, 0.00001f);
                visible = !Physics2D::Raycast(eye, direction, length, lineOfSightMask);
            }
            // Row by row from the lowest y: with r = 2, offset (-2, -2) is element 0, the eye is
            // 12 and (2, 2) is 24. Cells beyond the radius are written as false too, since a
            // reused array still holds old values.
            cells[static_cast<size_t>((y + r) * w + (x + r))] = visible;
        }
    }
    return _visibleCells;
}

// The zero case keeps the eye's own row and column from being shifted along that axis in
// CalculateLineOfSightCells.
float FogOfWarUnit::Sign(float v) {
    if (Approximately(v, 0)) return 0;
    return v > 0 ? 1.0f : -1.0f;
}

}  // namespace Quilm
