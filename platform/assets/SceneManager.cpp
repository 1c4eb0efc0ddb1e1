/*
 * Finds a scene's file by name, reads it and puts its objects into a new scene, at once or through
 * a request. Both ways search with FindScene and end in Activate, which parses the text before it
 * touches the loaded scenes. The asynchronous way moves just the file reading to the reader
 * thread; parsing, unloading and events stay on the main thread.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/AssetBundle.h"
#include "platform/assets/Resources.h"
#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

struct BuildScenes : AssetLibrary {
    BuildScenes() : AssetLibrary(FileTree::OfDataFolder("Scenes")) {}
};

struct SceneFile {
    std::string path;
    std::function<std::string()> read;
};

bool IsScene(std::string_view path) {
    return ExtensionOf(path) == SceneExtension;
}

std::optional<SceneFile> FindSceneIn(const AssetLibrary& library, std::string_view name) {
    for (const size_t file : library.FindFiles(name, AssetLibrary::Naming::FileName)) {
        const std::string& path = library.Files().paths[file];
        // Files of other kinds can have the same name, so the extension decides. bind_front copies
        // the reader and the path, so the result does not refer to the library and can be called
        // on another thread.
        if (IsScene(path)) return SceneFile{path, std::bind_front(library.Files().read, path)};
    }
    return std::nullopt;
}

// The order decides between equal names: a scene in an open bundle hides one below "Scenes", which
// hides one of the project.
SceneFile FindScene(std::string_view name) {
    for (const Ref<AssetBundle>& bundle : AssetBundle::AllOpen()) {
        if (auto found = FindSceneIn(bundle->Library(), name)) return *found;
    }
    if (auto found = FindSceneIn(Global<BuildScenes>(), name)) return *found;
    if (auto found = FindSceneIn(Resources::ProjectFiles(), name)) return *found;
    throw Error("there is no scene \"{}\" in the package or in an open bundle", name);
}

void Unload(Scene& scene) {
    // An unload request may come to its turn after a single load has removed its scene; this keeps
    // the event from being raised twice.
    if (!scene.IsLoaded()) return;
    scene.Unload();
    SceneManager::sceneUnloaded.RaiseGuarded(scene);
}

Ref<Scene> Activate(const std::string& path, std::string_view text, LoadSceneMode mode) {
    // Comes first because it can throw: no scene has been unloaded yet, so a faulty file changes
    // nothing.
    std::vector<Handle<SceneObject>> roots = ReadScene({text, path, Resources::Resolve});
    if (mode == LoadSceneMode::Single) {
        for (const Ref<Scene>& old : Scene::Loaded()) Unload(*old);
    }
    // Made after the loop, which would otherwise unload it with the old ones.
    const Ref<Scene> scene = Scene::Create(std::string(StemOf(path)));
    // Before Receive, so code that runs as the objects come in finds this scene active. An
    // additive load leaves the active scene as it is.
    if (mode == LoadSceneMode::Single) scene->MakeActive();
    scene->Receive(roots);
    SceneManager::sceneLoaded.RaiseGuarded(*scene, mode);
    return scene;
}

class SceneUnloadRequest final : public LoadRequest {
public:
    explicit SceneUnloadRequest(Scene& scene) : scene(scene) { Begin(); }

private:
    bool Finish() override {
        Unload(*scene);
        return true;
    }

    Ref<Scene> scene;
};

}  // namespace

ORVID_ENUM(LoadSceneMode, "Orvid.LoadSceneMode", Single, Additive);
ORVID_CLASS(SceneLoadRequest, "Orvid.SceneLoadRequest");
ORVID_CLASS(SceneManager, "Orvid.SceneManager");

void SceneLoadRequest::Describe(Class<SceneLoadRequest>& type) {
    type.Base<AsyncOperation>().Field("allowSceneActivation", &SceneLoadRequest::allowSceneActivation);
}

SceneLoadRequest::SceneLoadRequest(std::string scenePath, std::function<std::string()> reader, LoadSceneMode mode)
    : path(std::move(scenePath)), read(std::move(reader)), mode(mode) {
    // Runs on the reader thread and touches just these two fields, which the main thread leaves
    // alone until the reading has ended. The exchange drops the reader after its one use, and with
    // it whatever it holds, such as a shared archive.
    Begin([this] { text = std::exchange(read, {})(); });
}

bool SceneLoadRequest::Finish() {
    // Set even while the activation is held, so that Progress goes from 0 to 0.9.
    isRead = true;
    if (allowSceneActivation) scene = Activate(path, std::exchange(text, {}), mode);
    // A held activation leaves the scene null, and false brings another call in the next frame.
    // When Activate throws, the request completes with a null scene.
    return static_cast<bool>(scene);
}

void SceneManager::Describe(Class<SceneManager>& type) {
    type.StaticMethod("LoadScene", &LoadSceneNow, Defaults(LoadSceneMode::Single))
        .StaticMethod("LoadSceneAsync", &LoadSceneAsync, Defaults(LoadSceneMode::Single))
        .StaticMethod("UnloadSceneAsync", &UnloadSceneAsync)
        .StaticMethod("GetSceneByName", &GetSceneByName)
        .StaticMethod("GetActiveScene", &Scene::Active)
        .StaticMethod("SetActiveScene", [](Scene& scene) { scene.MakeActive(); })
        .StaticProperty("sceneCount", [] { return Scene::Loaded().size(); })
        .StaticField("sceneLoaded", &sceneLoaded)
        .StaticField("sceneUnloaded", &sceneUnloaded);
}

Ref<Scene> SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    const SceneFile file = FindScene(name);
    // The file is read before Activate is entered, so a failed read also leaves the loaded scenes
    // alone.
    return Activate(file.path, file.read(), mode);
}

Ref<SceneLoadRequest> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneFile file;
    // Only the search is guarded here; a fault in the file comes out later, in the request.
    if (!Guarded([&] { file = FindScene(name); })) return nullptr;
    return New<SceneLoadRequest>(std::move(file.path), std::move(file.read), mode);
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (const Ref<Scene> scene = GetSceneByName(name)) return New<SceneUnloadRequest>(*scene);
    Console::LogError(fmt::format("the scene \"{}\" cannot be unloaded: it is not loaded", name));
    return nullptr;
}

Ref<Scene> SceneManager::GetSceneByName(std::string_view name) {
    // "Levels/Cave.scene" and "Levels/Cave" both become "Cave". The stem is taken only from a name
    // with the scene extension, so that "Cave.v2" keeps its ending.
    const std::string_view sceneName = IsScene(name) ? StemOf(name) : FileNameOf(name);
    for (const Ref<Scene>& scene : Scene::Loaded()) {
        if (EqualsIgnoreCase(scene->Name(), sceneName)) return scene;
    }
    return nullptr;
}

std::vector<std::string> SceneManager::BuildSceneNames() {
    std::vector<std::string> names;
    for (const std::string& path : Global<BuildScenes>().Files().paths) {
        if (IsScene(path)) names.emplace_back(StemOf(path));
    }
    return names;
}

}  // namespace Orvid
