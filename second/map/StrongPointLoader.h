// Marks a strong point on the world map: it binds its mount points to its children of their names and keeps their
// placement in step with those objects, so that moving a mount object in the scene moves the point's data.
#pragma once

#include "platform/scene/Behaviour.h"
#include "second/map/MountPoints.h"

namespace Zelkin {

class StrongPointLoader final : public Behaviour {
public:
    static void Describe(Class<StrongPointLoader>& type);

    // The object's loader, added when it has none.
    static StrongPointLoader& Get(SceneObject* go);

    // Clears the fog around it, over half a second, out to the outside radius.
    void Unfog();
    void Refresh() {}

    std::string prefab;
    Ref<MountPoints> mountPoints = New<MountPoints>();
    float outsideRadius = 3;
    float insideRadius = 2;
    float defaultRaduis = 0;
    int layerOrder = 0;
    bool gizmos = false;

private:
    void Update() override;
};

// Reads and sets its object's local position.
class PosHelper final : public Behaviour {
public:
    static void Describe(Class<PosHelper>& type);

    // Far outside any map.
    static constexpr Vector3 Invalid{-49600, 0, 0};

    float GetLPosX() const { return GetTransform().LocalPosition().x; }
    float GetLPosY() const { return GetTransform().LocalPosition().y; }
    float GetLPosZ() const { return GetTransform().LocalPosition().z; }
    void SetLPos(float x, float y) { GetTransform().SetLocalPosition({x, y, GetLPosZ()}); }
    void SetLPos(float x, float y, float z) { GetTransform().SetLocalPosition({x, y, z}); }
    void SetLPosInvalid() { GetTransform().SetLocalPosition(Invalid); }
};

// Steps its object round an axis: small steps while its yaw lies between `angleYS` and `angleYE`, steps
// `angleScale` times larger elsewhere, at most one step each 1 / `speed` seconds.
class RotateRound final : public Behaviour {
public:
    static void Describe(Class<RotateRound>& type);

    Vector3 dir{0, 1, 0};
    float speed = 100;
    float stepAngle = 1;
    float timeC = 0;
    float angleScale = 10;
    float angleYS = 240;
    float angleYE = 360;
    float cStepA = 0;

private:
    void Update() override;
};

}  // namespace Zelkin
