// Loads and unloads scenes. A scene is a ".scene" file in an open bundle, below "Res" of a project that runs unpacked,
// or below "Scenes" in the data path. It is named by its path or its file name, with or without the extension.
#pragma once

#include "platform/assets/LoadRequest.h"
#include "platform/scene/Scene.h"

namespace Orvid {

// A single load unloads every other scene.
enum class LoadSceneMode { Single, Additive };

class SceneLoadRequest final : public LoadRequest {
public:
    // Where the progress stays while the activation is held.
    static constexpr float ReadyProgress = 0.9f;

    static void Describe(Class<SceneLoadRequest>& type);

    SceneLoadRequest(std::string path, std::function<std::string()> read, LoadSceneMode mode);

    float Progress() const override { return IsDone() ? 1.0f : isRead ? ReadyProgress : 0.0f; }
    // Null until it is done, and when the file was faulty, which is logged.
    const Ref<Scene>& GetScene() const { return scene; }

    bool allowSceneActivation = true;

private:
    bool Finish() override;

    std::string path, text;
    std::function<std::string()> read;
    LoadSceneMode mode;
    bool isRead = false;
    Ref<Scene> scene;
};

class SceneManager {
public:
    static void Describe(Class<SceneManager>& type);

    // Its objects have woken on return. Throws when there is no such scene or its file is faulty; the scenes that are
    // loaded then stay.
    static Ref<Scene> LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // These two log an error and give null when there is no such scene.
    static Ref<SceneLoadRequest> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Ref<AsyncOperation> UnloadSceneAsync(std::string_view name);

    // The first loaded scene of that name, or null.
    static Ref<Scene> GetSceneByName(std::string_view name);
    // Of the scenes below "Scenes", in the order of their paths.
    static std::vector<std::string> BuildSceneNames();

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
};

}  // namespace Orvid
