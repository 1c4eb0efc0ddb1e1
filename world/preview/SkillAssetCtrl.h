// Where the skill preview takes its assets from: the bundles of the resource system, by an asset's project path
// ("Assets/Res/UI/Prefabs/Com/Bubble.prefab" is "Bubble.prefab" in the bundle of "UI/Prefabs/Com"), or the project's
// loose files in the editor. An asset that is in none is none, quietly; the bundles it opens stay open.
#pragma once

#include "core/Singleton.h"
#include "platform/scene/SceneObject.h"

namespace Morvane {

class SkillAssetCtrl final : public Singleton<SkillAssetCtrl> {
public:
    // The group that the preview's bundles join.
    static constexpr const char* ResourceTag = "preview";

    // The object template at that path, or none.
    SceneObject* GetAsset(const std::string& path) const;
    // The asset of that kind at that path, or none. The path may leave out "Assets/Res/".
    static Ref<Object> Find(const ClassInfo& kind, const std::string& path);
    template <class T>
    static Ref<T> Find(const std::string& path) {
        return Find(ClassOf<T>(), path).template As<T>();
    }
};

}  // namespace Morvane
