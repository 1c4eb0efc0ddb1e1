/*
 * Recycles scene objects through a stack, which grows by instantiating the template when a request
 * finds it empty. InitPool can fill it beforehand; after that GetObjectFromPool and
 * ReturnObjectToPool move objects out and in and adjust objectOutCount. That count sets the growth
 * in the Double mode, while the size limit looks at the children of the pool's own transform.
 */
#include "core/QvSimplePool.h"

#include "core/QvLog.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// Far beyond any use, and short of what would stall the game.
constexpr size_t LargestGrowth = 100'000;

}  // namespace

ORVID_OPEN_ENUM(QvSimplePool::GlowUpMode, "Morvane.QvSimplePool.GlowUpMode", Increment, Double, Custom);
ORVID_CLASS(QvSimplePool, "Morvane.QvSimplePool");

void QvSimplePool::Describe(Class<QvSimplePool>& type) {
    type.Base<Behaviour>()
        .Field("glowUpMode", &QvSimplePool::glowUpMode, Stored | Scripted)
        .Field("itemTemplate", &QvSimplePool::itemTemplate, Stored | Scripted)
        .Field("poolMaxSize", &QvSimplePool::poolMaxSize, Stored | Scripted)
        .Field("poolInitSize", &QvSimplePool::poolInitSize, Stored | Scripted)
        .Field("glowUpCustom", &QvSimplePool::glowUpCustom, Stored | Scripted)
        .Field("objectStack", &QvSimplePool::objectStack)
        .Field("objectOutCount", &QvSimplePool::objectOutCount)
        .Method("IsValid", &QvSimplePool::IsValid)
        .Method("InitPool", &QvSimplePool::InitPool)
        .Method("GlowUp", &QvSimplePool::GlowUp)
        .Method("InsertObjectToPool", &QvSimplePool::InsertObjectToPool)
        .Method("GetObjectFromPool", &QvSimplePool::GetObjectFromPool, Defaults(true))
        .Method("ReturnObjectToPool", &QvSimplePool::ReturnObjectToPool)
        .Method("GetPoolChildCount", &QvSimplePool::GetPoolChildCount)
        .Method("ClearPool", &QvSimplePool::ClearPool);
}

void QvSimplePool::InitPool() {
    if (!IsValid()) return QvLog::LogError("itemTemplate must set");
    GlowUp(poolInitSize);
}

void QvSimplePool::GlowUp(int addCount) {
    if (addCount <= 0) return;
    for (size_t left = CheckCount(addCount, LargestGrowth); left > 0; --left) {
        SceneObject& copy = *Object::Instantiate(*itemTemplate);
        copy.SetName(itemTemplate->Name());
        InsertObjectToPool(copy);
    }
}

// Leaves objectOutCount alone, because new copies from GlowUp come through here too and were never
// out. ReturnObjectToPool does the counting for those that were.
void QvSimplePool::InsertObjectToPool(SceneObject& go) {
    go.SetActive(false);
    go.GetTransform().SetParent(&GetTransform(), false);
    objectStack.push_back(go);
}

SceneObject* QvSimplePool::GetObjectFromPool(bool bAutoActive) {
    if (!IsValid()) return nullptr;
    SceneObject* object = Pop();
    // The limit is tested once, before growing: with poolMaxSize 10 and glowUpCustom 5, 9 children
    // pass and become 14, and the next request on an empty stack is refused.
    if (!object && (poolMaxSize <= 0 || GetPoolChildCount() < poolMaxSize)) {
        GlowUp(Growth());
        object = Pop();
    }
    // Still null when the growth was zero or less, for instance with glowUpCustom at 0, as GlowUp
    // then adds nothing.
    if (!object) return nullptr;
    CountOut(1);
    if (bAutoActive) object->SetActive(true);
    return object;
}

void QvSimplePool::ReturnObjectToPool(Transform& trans) {
    CountOut(-1);
    InsertObjectToPool(trans.Owner());
}

void QvSimplePool::ClearPool() {
    // The stack is emptied before the first object is destroyed, so code that runs during the
    // destruction finds no handles to dying objects in it.
    for (const Handle<SceneObject>& object : std::exchange(objectStack, {})) Object::DestroyImmediate(object.Get());
    objectOutCount = 0;
}

int QvSimplePool::Growth() const {
    switch (glowUpMode) {
        case GlowUpMode::Increment: return 1;
        // Growth is asked for when the stack is empty, so with 8 copies out and none pooled, 8
        // more double the total.
        case GlowUpMode::Double: return objectOutCount;
        case GlowUpMode::Custom: return glowUpCustom;
        // The mode can hold a number outside the three names; the pool then does not grow.
        default: return 0;
    }
}

// Throws for a copy that was destroyed while it lay in the pool, and is then rid of it.
SceneObject* QvSimplePool::Pop() {
    if (objectStack.empty()) return nullptr;
    const Handle<SceneObject> top = objectStack.back();
    objectStack.pop_back();
    return &*top;
}

// In unsigned arithmetic, as a script can set the count to either limit.
void QvSimplePool::CountOut(int change) {
    // A change of -1 wraps around to the right result, 5 to 4, and the largest int plus one
    // becomes the smallest, where signed arithmetic would be undefined.
    objectOutCount = static_cast<int>(static_cast<unsigned>(objectOutCount) + change);
}

}  // namespace Morvane
