// What a strong point of the world map carries: a set of named mount points (the body, its shield, bubble, lock,
// labels and so on), each with a placement and a scene object bound to it, and the records that describe strong
// points in data assets.
#pragma once

#include "platform/assets/DataAssets.h"
#include "platform/scene/Transform.h"
#include "second/Platform.h"

namespace Zelkin {

class InstanceType final : public Entity {
public:
    static void Describe(Class<InstanceType>& type);

    std::string name;
    int value = 0;
    int subType = 0;
};

class MountPoint final : public Entity {
public:
    static void Describe(Class<MountPoint>& type);

    MountPoint() = default;
    MountPoint(std::string name, std::string displayName)
        : displayName(std::move(displayName)), name(std::move(name)) {}

    // Everything but the target index and the bound object.
    Ref<MountPoint> Clone() const;

    std::string displayName;
    std::string name;
    Vector3 position;
    Vector3 scale = Vector3::One();
    bool enabled = true;
    int targetIndex = 0;
    Ref<Object> targetPrefab;
    Handle<Transform> transform;
};

class MountPoints final : public Entity {
public:
    static void Describe(Class<MountPoints>& type);

    // The sixteen points that every strong point has.
    MountPoints();

    // Shares the type record; copies the points.
    Ref<MountPoints> Clone() const;
    // Takes the other's type and, by name, its points' placement, names and flags; points it has that this set
    // lacks are cloned onto the end.
    void Update(MountPoints* x);
    // Binds each point to the child of `parent` of its name, made when missing, and shows it as the point says.
    void Attach(Transform* parent);
    // Destroys the bound objects at once, wherever they are.
    void Dettach(Transform* parent);

    std::string name;
    Ref<InstanceType> type = New<InstanceType>();
    std::vector<Ref<MountPoint>> items;
};

// The child of exactly that name. A mount point's name is never a path, and an empty one is not the parent itself.
SceneObject* ChildNamed(const Transform& parent, std::string_view name);

class StrongPoint final : public Entity {
public:
    static void Describe(Class<StrongPoint>& type);

    std::string name;
    Vector3 pos;
    std::string prefab;
    Ref<MountPoints> mountPoints = New<MountPoints>();
};

class StrongPointHolder final : public DataAsset {
public:
    static void Describe(Class<StrongPointHolder>& type);

    std::vector<Ref<StrongPoint>> points;
};

class Property final : public Entity {
public:
    static void Describe(Class<Property>& type);

    std::string name;
    std::string value;
};

}  // namespace Zelkin
