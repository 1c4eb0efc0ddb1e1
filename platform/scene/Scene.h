// A set of root objects that are loaded and unloaded together.
#pragma once

#include <vector>

#include "platform/types/Entity.h"

namespace Orvid {

class SceneObject;

class Scene : public Entity {
public:
    static void Describe(Class<Scene>& type);

    // The first scene of a run is empty, has no name and is the active one. New root objects go to the active scene.
    static Scene& Active();
    // Adds an empty scene to the loaded ones.
    static Ref<Scene> Create(std::string name);
    // In the order of their loading.
    static std::vector<Ref<Scene>> Loaded();

    explicit Scene(std::string name, bool isLive = true) : name(std::move(name)), isLive(isLive) {}

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return isLoaded; }
    std::vector<Handle<SceneObject>> GetRootObjects() const;
    std::string ToString() const override { return name; }

    void MakeActive();
    // Makes the objects roots of this scene. All are in place before the first one wakes.
    void Receive(const std::vector<Handle<SceneObject>>& objects);
    // Destroys its objects. If it was the active scene, the first loaded one takes over, or a new empty one.
    void Unload();

private:
    friend class SceneObject;
    friend class World;

    void DestroyRoots();

    std::string name;
    bool isLive;  // False for the scene of templates, whose objects are never active.
    bool isLoaded = true;
    std::vector<SceneObject*> roots;
};

}  // namespace Orvid
