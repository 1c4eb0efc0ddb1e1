/*
 * Keeps inactive copies of a prefab on a stack of handles. The constructor makes the copies and
 * pushes each through AddObjectToPool; NextAvailableObject pops and activates one, and
 * ReturnObjectToPool pushes it back by the same path. The copy returned last is therefore handed
 * out first. The pool keeps no list of the copies that are out, so it relies on callers to bring
 * them back.
 */
#include "second/shell/GameObjectPool.h"

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(GameObjectPool, "Zelkin.GameObjectPool");
ORVID_CLASS(PoolInfo, "Zelkin.PoolInfo");

namespace {

// Far more copies than a screen shows; a script's larger count is a mistake, refused before anything is made.
constexpr size_t MostCopiesAtFirst = 10'000;

}  // namespace

void GameObjectPool::Describe(Class<GameObjectPool>& type) {
    type.Constructor<const std::string&, SceneObject&, int, int, Transform*>()
        .Method("AddObjectToPool", &GameObjectPool::AddObjectToPool)
        .Method("NextAvailableObject", &GameObjectPool::NextAvailableObject)
        .Method("ReturnObjectToPool", &GameObjectPool::ReturnObjectToPool)
        .Field("poolName", &GameObjectPool::poolName)
        .Field("poolRoot", &GameObjectPool::poolRoot)
        .Property("availableCount",
                  [](GameObjectPool& pool) { return static_cast<int>(pool.availableObjStack.size()); });
}

void PoolInfo::Describe(Class<PoolInfo>& type) {
    type.Field("poolName", &PoolInfo::poolName, Stored | Scripted)
        .Field("prefab", &PoolInfo::prefab, Stored | Scripted)
        .Field("poolSize", &PoolInfo::poolSize, Stored | Scripted)
        .Field("fixedSize", &PoolInfo::fixedSize, Stored | Scripted);
}

GameObjectPool::GameObjectPool(const std::string& poolName, SceneObject& poolObjectPrefab, int initCount, int,
                               Transform* pool)
    : poolName(poolName), poolRoot(pool), poolObjectPrefab(poolObjectPrefab) {
    // The count is checked once, before the first copy is made. A negative one becomes 0 and gives
    // an empty pool; 3 gives three copies, for left = 3, 2 and 1.
    for (size_t left = CheckCount(std::max(initCount, 0), MostCopiesAtFirst); left > 0; --left)
        AddObjectToPool(*Object::Instantiate(poolObjectPrefab));
}

void GameObjectPool::AddObjectToPool(SceneObject& go) {
    go.SetActive(false);
    // Nothing looks for the object on the stack, so it must come back only once for each time it
    // was taken; a second entry would hand it to two callers.
    availableObjStack.emplace_back(go);
    go.GetTransform().SetParent(poolRoot.Get(), false);
}

SceneObject* GameObjectPool::NextAvailableObject() {
    if (availableObjStack.empty()) {
        Console::LogWarning("No object available & cannot grow pool: " + poolName);
        return nullptr;
    }
    // Taken off first, so that a copy destroyed while it was pooled raises once and leaves the rest usable.
    const Handle<SceneObject> next = availableObjStack.back();
    availableObjStack.pop_back();
    next->SetActive(true);
    return next.Get();
}

void GameObjectPool::ReturnObjectToPool(const std::string& pool, SceneObject& po) {
    // The name given must match this pool's exactly. Otherwise the object is only reported: it
    // stays active, keeps its parent and is not pooled.
    if (pool == poolName) return AddObjectToPool(po);
    Console::LogError(fmt::format("Trying to add object to incorrect pool {} ", poolName));
}

}  // namespace Zelkin
