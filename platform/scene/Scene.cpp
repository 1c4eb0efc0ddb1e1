/*
 * Keeps the lists of root objects and moves scenes in and out of the World's list of loaded ones.
 * The active scene is chosen only when somebody asks for it, so unloading merely clears the
 * choice.
 */
#include "platform/scene/Scene.h"

#include "platform/base/Error.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Scene, "Orvid.Scene");

void Scene::Describe(Class<Scene>& type) {
    type.Property("name", &Scene::Name)
        .Property("isLoaded", &Scene::IsLoaded)
        .Method("GetRootObjects", &Scene::GetRootObjects);
}

Scene& Scene::Active() {
    World& world = World::Get();
    if (!world.activeScene) world.activeScene = world.scenes.empty() ? Create("") : world.scenes.front();
    return *world.activeScene;
}

Ref<Scene> Scene::Create(std::string name) {
    return World::Get().scenes.emplace_back(New<Scene>(std::move(name)));
}

std::vector<Ref<Scene>> Scene::Loaded() {
    return World::Get().scenes;
}

std::vector<Handle<SceneObject>> Scene::GetRootObjects() const {
    return {roots.begin(), roots.end()};
}

void Scene::MakeActive() {
    if (!isLoaded) throw Error("the scene \"{}\" is not loaded", name);
    World::Get().activeScene = this;
}

void Scene::Receive(const std::vector<Handle<SceneObject>>& objects) {
    if (!isLoaded) throw Error("the scene \"{}\" is not loaded", name);
    // Behaviours are only collected in the loop and settled after it, since settling can run code
    // that looks for the other objects.
    SceneObject::Behaviours changed;
    for (const Handle<SceneObject>& object : objects) {
        object->Unlink();
        object->Link(nullptr, this);
        object->RefreshActive(changed);
    }
    SceneObject::Settle(changed);
}

void Scene::Unload() {
    // The World's list may hold the last other reference, and the scene is still needed after
    // leaving it.
    const Ref<Scene> held(this);
    World& world = World::Get();
    // The scene is closed before its objects go, so that their callbacks can neither make it
    // active nor put objects into it.
    isLoaded = false;
    std::erase(world.scenes, held);
    if (world.activeScene == held) world.activeScene = nullptr;
    DestroyRoots();
}

void Scene::DestroyRoots() {
    // A root that is already on its way out, further up the call stack, stays in the list until then.
    for (const Handle<SceneObject>& root : GetRootObjects()) {
        // Callbacks of an earlier root may have destroyed this one or moved it elsewhere.
        if (root && root->scene == this) Object::DestroyImmediate(root.Get());
    }
}

}  // namespace Orvid
