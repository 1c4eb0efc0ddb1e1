// An object in a scene: a name, a place in the hierarchy, and components. Component.h has the searches that a
// component makes from its own object.
//
// A pointer or reference to an object or a component is good until the frame ends, even if it is destroyed meanwhile.
// Keep a Handle for longer than that.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/types/ClassInfo.h"

namespace Orvid {

class Behaviour;
class Component;
class Scene;

// Where a search for components looks, besides the object itself.
enum class Among { Self, Children, Parents };

class SceneObject final : public Object {
public:
    // Deeper hierarchies are refused: they are walked by recursion.
    static constexpr int MaxDepth = 512;

    static void Describe(Class<SceneObject>& type);

    // With a transform, under the parent or else as a root of the active scene.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    // A root outside every scene. Nothing in it wakes until it is given a parent or a scene receives it.
    static SceneObject& CreateTemplate(std::string name);
    // The first active object of that name or at that path. A path starts at any object, or at a root after a '/'.
    static SceneObject* Find(std::string_view path);
    // Sends a message to the object that Find gives. Logs an error when nobody receives it.
    static void SendMessageTo(std::string_view path, std::string_view method, const Value& argument);
    // The components of active objects in all scenes.
    static std::vector<Handle<Component>> FindComponents(const ClassInfo& type);
    static size_t LiveCount();

    std::string tag = "Untagged";

    int Layer() const { return layer; }
    void SetLayer(int value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    Scene& GetScene() const;
    bool IsTemplate() const;
    // Lets its root survive the loading of other scenes.
    void DontDestroyOnLoad();

    Transform& GetTransform() const { return Require(transform); }
    SceneObject* Parent() const { return parent; }
    // These two views end with the next change, so copy them before calling anything that may run a script.
    std::span<SceneObject* const> Children() const { return children; }
    std::span<Component* const> Components() const { return components; }
    // By a path of names from here, active or not. The empty path is the object itself.
    SceneObject* FindChild(std::string_view path);
    // The names from its root down to it, with '/' between them.
    std::string Path() const;

    // On an active object the component wakes before this returns, and so may be destroyed by then.
    // A kind of transform replaces the object's plain one.
    Component& AddComponent(const ClassInfo& type);
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(ClassOf<T>()));
    }
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    // T is a component class or any interface. A search starts with the object itself, active or not, and goes on
    // depth first through its active children or up through its active parents.
    template <class T>
    T* GetComponent(Among among = Among::Self, bool includeInactive = false) const {
        T* found = nullptr;
        Search(among, includeInactive,
               [&](auto& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents(Among among = Among::Self, bool includeInactive = false) const {
        std::vector<T*> found;
        Search(among, includeInactive, [&](auto& component) {
            if (T* match = dynamic_cast<T*>(&component)) found.push_back(match);
            return false;
        });
        return found;
    }
    Component* GetComponent(const ClassInfo& type, Among among = Among::Self, bool includeInactive = false) const;
    std::vector<Handle<Component>> GetComponents(const ClassInfo& type, Among among = Among::Self,
                                                 bool includeInactive = false) const;

    // Calls the described method of that name on each component that has one, with the argument if it takes one.
    // An error in a receiver is logged. False when there was no receiver.
    bool SendMessage(std::string_view method, const Value& argument = {});

    // For building an object from a file or a copy: adds a component that gets no callback yet. The builder calls
    // Component::OnAttached once all of the object's components are there.
    Component& Attach(const ClassInfo& type);
    // Puts a template under the parent, or else into the active scene. One that cannot go there is destroyed.
    void BringToLife(Transform* newParent, bool worldPositionStays = false);

private:
    friend class Behaviour;
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend class World;

    using Behaviours = std::vector<Behaviour*>;

    explicit SceneObject(std::string name);
    void TearDown() override;
    Ref<Object> Clone(Transform* newParent, bool worldPositionStays) override;

    // Stops when `visit` gives true.
    bool Search(Among among, bool includeInactive, const std::function<bool(Component&)>& visit) const;
    SceneObject* FindBelow(std::string_view path, bool activeOnly);
    SceneObject* FindAnywhere(std::string_view path, bool hereOnly);

    std::vector<SceneObject*>& Siblings() const;
    void Link(SceneObject* newParent, Scene* newScene);
    void Unlink();
    void CheckNewParent(const SceneObject& newParent) const;
    int Height() const;
    void MoveTo(SceneObject* newParent, bool worldPositionStays);
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    // First the flags change throughout, collecting the behaviours concerned; then those get their callbacks.
    void RefreshActive(Behaviours& changed);
    static void Settle(const Behaviours& changed);
    void CollectBehaviours(Behaviours& found, bool withChildren) const;

    Component& ReplaceTransform(const ClassInfo& type);
    void MarkDying();
    void Bury();

    // What drawing reads of every object each frame comes first, close together.
    Transform* transform = nullptr;
    SceneObject* parent = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isDying = false;
    Ref<Scene> scene;  // Of a root only.
    std::vector<SceneObject*> children;
    std::vector<Component*> components;
};

}  // namespace Orvid
