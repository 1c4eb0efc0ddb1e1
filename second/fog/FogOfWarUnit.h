// Reveals fog around its object. While enabled it stands in a list that the fog component of its team walks each
// cycle, asking for the shape to draw now. Line of sight, when a mask is set, is worked out here on the main thread
// with the 2D or 3D physics: per ray (256 round the eye) or per fog cell.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"
#include "platform/scene/Behaviour.h"
#include "second/Platform.h"
#include "second/fog/FogOfWarShape.h"

namespace Quilm {

class FogOfWar;

class FogOfWarUnit final : public Behaviour {
public:
    static constexpr int RayCount = 256;

    static void Describe(Class<FogOfWarUnit>& type);
    // Every enabled unit; destroyed ones stay until a fog component drops them.
    static std::vector<Handle<FogOfWarUnit>>& registeredUnits();

    // Null for a texture shape without a texture.
    Ref<FogOfWarShape> GetShape(const FogOfWar& fow, FogOfWarPhysics physics, FogOfWarPlane plane);
    Ref<FogOfWarShape> CreateShape(const FogOfWar& fow) const;
    void FillShape(const FogOfWar& fow, FogOfWarShape& shape) const;
    // Null when nothing blocks sight.
    std::shared_ptr<const std::vector<float>> CalculateLineOfSight(FogOfWarPhysics physicsmode, Vector3 eyepos,
                                                                   FogOfWarPlane plane);
    std::shared_ptr<const std::vector<bool>> CalculateLineOfSightCells(const FogOfWar& fow,
                                                                       FogOfWarPhysics physicsmode);
    // Each fills every element with the reach of its ray as a fraction of the radius; true when one was blocked.
    static bool CalculateLineOfSight2D(Vector2 eye, float radius, float penetration, int layermask,
                                       std::vector<float>& distances);
    static bool CalculateLineOfSight3D(Vector3 eye, float radius, float penetration, int layermask,
                                       std::vector<float>& distances, Vector3 up, Vector3 forward);
    // 0 for a value that is nearly 0.
    static float Sign(float v);

    int team = 0;
    FogOfWarShapeType shapeType = FogOfWarShapeType::Circle;
    Vector2 offset;
    float radius = 5;
    float innerRadius = 1;
    float angle = 180;
    Ref<Texture2D> texture;
    bool rotateToForward = false;
    int lineOfSightMask = 0;
    float lineOfSightPenetration = 0;
    bool cellBased = false;
    bool antiFlicker = false;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shared with the shapes of the cycle; a new cycle writes fresh arrays when a worker may still hold the old.
    std::shared_ptr<std::vector<float>> _distances;
    std::shared_ptr<std::vector<bool>> _visibleCells;
    Handle<Transform> _transform;
};

}  // namespace Quilm
