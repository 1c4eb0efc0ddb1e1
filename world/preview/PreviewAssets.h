// Where the preview tools find their templates, skeletons, sprites and data: in the bundles, by a path below Res such
// as "Preview/CloseUp/Hero.prefab", which may also begin with the project's "Assets/Res/". The folder is the bundle
// path and the file is the asset, with or without its extension. Nothing is found for a path without a folder, or when
// the bundle or the asset is not there.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Object.h"
#include "platform/types/ClassInfo.h"

namespace Morvane {

class PreviewAssets {
public:
    // The resource group that the bundles join.
    static constexpr const char* Tag = "preview";

    static Ref<Object> Find(const ClassInfo& kind, std::string_view path);
    template <class T>
    static Ref<T> Find(std::string_view path) {
        return Find(ClassOf<T>(), path).template As<T>();
    }
};

}  // namespace Morvane
