// Loads and unloads scenes by name. A scene is a ".scene" file in an open bundle or below "Scenes" in the data path.
#pragma once

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Scene.h"

namespace Orvid {

// A single load unloads every other scene.
enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static void Describe(Class<SceneManager>& type);

    // Loads it now; its objects have woken on return. Throws when there is no such scene or its file is faulty.
    static Ref<Scene> LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
};

}  // namespace Orvid
