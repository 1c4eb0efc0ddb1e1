/*
 * Finds or makes the children that a scroll view is built from, and later takes items out of its
 * pool. SetUpPool hands the pool its size and template before filling it; TakeItem then draws from
 * that pool into the content. The functions keep no state, so what they set up lives in the
 * objects passed in. A missing part or item is logged and left to the caller, while a pool child
 * without its component throws.
 */
#include "ui/scroll/ScrollParts.h"

#include <climits>

#include "core/AppConst.h"
#include "core/QvLog.h"
#include "platform/scene/Layers.h"
#include "platform/ui/layout/ContentSizeFitter.h"

namespace Morvane {

int Shifted(int value, int64_t change) {
    // Added in 64 bits and then clamped: INT_MAX shifted by 1 stays INT_MAX.
    return static_cast<int>(Clamp<int64_t>(value + change, INT_MIN, INT_MAX));
}

std::string ItemName(std::string_view prefix, int dataPos) {
    // Doubled braces print as single ones, and the middle pair takes the number.
    return fmt::format("{}{{{}}}", prefix, dataPos);
}

UI::Rect& RectOf(SceneObject& object) {
    return object.GetOrAddComponent<UI::Rect>();
}

bool FindPart(Handle<SceneObject>& part, SceneObject& view, const std::string& name) {
    // A handle that is already filled is kept, whatever the name.
    if (!part) part = view.FindChild(name);
    if (!part) QvLog::LogError("Lost ", name);
    return static_cast<bool>(part);
}

SceneObject& CreateFirstChild(SceneObject& view, const std::string& name) {
    SceneObject& child = SceneObject::Create(name, &view.GetTransform());
    child.GetTransform().SetAsFirstSibling();
    return child;
}

QvSimplePool& SetUpPool(SceneObject& view, const std::string& name, SceneObject& itemTemplate, int size) {
    const SceneObject* found = view.FindChild(name);
    QvSimplePool* pool =
        found ? found->GetComponent<QvSimplePool>() : &CreateFirstChild(view, name).AddComponent<QvSimplePool>();
    // Reached only with a child that was found, so `found` is not null here.
    if (!pool) throw Error("{} has no QvSimplePool", found->Path());
    pool->poolInitSize = size;
    pool->itemTemplate = itemTemplate;
    pool->InitPool();
    return *pool;
}

void FitToPreferredSize(SceneObject& content) {
    auto& fitter = content.GetOrAddComponent<UI::ContentSizeFitter>();
    fitter.SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
}

void SetLayerBelow(Transform& root, int layer) {
    for (const Transform* node : root.GetComponents<Transform>(Among::Children, true)) node->Owner().SetLayer(layer);
}

void PutOnUILayer(Transform& root) {
    SetLayerBelow(root, Layers::NameToLayer(AppConst::Layer_UI));
}

UI::Rect* TakeItem(QvSimplePool& pool, Transform& content, std::string name) {
    SceneObject* object = pool.GetObjectFromPool(false);
    if (!object) {
        QvLog::LogError("QvUIScrollRect objectpool get null");
        return nullptr;
    }
    UI::Rect& item = RectOf(*object);
    item.SetParent(&content, false);
    object->SetName(std::move(name));
    object->SetActive(true);
    return &item;
}

}  // namespace Morvane
