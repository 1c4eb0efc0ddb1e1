// A pool of inactive copies of a template object, kept under a root. It never grows beyond the copies made at first.
#pragma once

#include "platform/scene/Transform.h"
#include "second/Platform.h"

namespace Zelkin {

class GameObjectPool final : public Entity {
public:
    static void Describe(Class<GameObjectPool>& type);

    GameObjectPool() = default;
    // The maximum size is taken and not used.
    GameObjectPool(const std::string& poolName, SceneObject& poolObjectPrefab, int initCount, int maxSize,
                   Transform* pool);

    // Deactivates it, and keeps it under the root.
    void AddObjectToPool(SceneObject& go);
    // Activated; null, with a warning, when none is left.
    SceneObject* NextAvailableObject();
    // Only for a pool of this name.
    void ReturnObjectToPool(const std::string& pool, SceneObject& po);

    std::string poolName;
    Handle<Transform> poolRoot;
    Handle<SceneObject> poolObjectPrefab;
    std::vector<Handle<SceneObject>> availableObjStack;
};

// The description of a pool, as a scene file would hold it.
struct PoolInfo final : Entity {
    static void Describe(Class<PoolInfo>& type);

    std::string poolName;
    Handle<SceneObject> prefab;
    int poolSize = 0;
    bool fixedSize = false;
};

}  // namespace Zelkin
