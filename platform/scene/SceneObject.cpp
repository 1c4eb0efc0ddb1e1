/*
 * Makes scene objects, manages their components and takes both down again. Create and
 * CreateTemplate construct an object, which gets its Transform at once, and then link it to a
 * scene, as an unlinked root has no scene to return. Attach builds a component without telling it,
 * and AddComponent adds the calls that start it. Destruction marks the branch as dying, lets its
 * behaviours run their callbacks, and only then unlinks the branch and buries it from the leaves
 * up.
 */
#include "platform/scene/SceneObject.h"

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/ComponentSearches.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Orvid {

ORVID_CLASS(SceneObject, "Orvid.SceneObject");

void SceneObject::Describe(Class<SceneObject>& type) {
    type.Base<Object>()
        .Factory([](std::string name) { return &Create(std::move(name)); }, Defaults("New Object"))
        .Field("tag", &SceneObject::tag)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("activeSelf", &SceneObject::ActiveSelf)
        .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
        .Property("transform", &SceneObject::GetTransform)
        .Property("scene", &SceneObject::GetScene)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("AddComponent", [](SceneObject& self, const ClassInfo* of) { return &self.AddComponent(Require(of)); })
        .Method("SendMessage", &SceneObject::SendMessage, Defaults(nullptr))
        .StaticMethod("Find", &SceneObject::Find);
    DescribeComponentSearches(type);
}

SceneObject::SceneObject(std::string name) {
    MarkSceneOwned();
    SetName(std::move(name));
    ++World::Get().objectCount;
    // The transform is still null here, so Attach creates one instead of replacing it. It becomes
    // the first component, a place that ReplaceTransform counts on.
    transform = &static_cast<Transform&>(Attach(ClassOf<Transform>()));
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    SceneObject& object = *new SceneObject(std::move(name));
    object.Link(nullptr, &Scene::Active());
    // Set directly instead of through RefreshActive, as the scene is live and no component has
    // been added that would have to be settled.
    object.activeInHierarchy = true;
    if (parent) object.transform->SetParent(parent, false);
    return object;
}

SceneObject& SceneObject::CreateTemplate(std::string name) {
    SceneObject& object = *new SceneObject(std::move(name));
    // This scene is not live, so the object stays inactive whatever its own flag says.
    object.Link(nullptr, World::Get().templates.Get());
    return object;
}

size_t SceneObject::LiveCount() {
    return World::Get().objectCount;
}

void SceneObject::SetLayer(int value) {
    layer = static_cast<int>(CheckIndex(value, Layers::Count));
}

Component& SceneObject::AddComponent(const ClassInfo& type) {
    Component& component = Attach(type);
    // Kept apart from Attach so that TreeBuilder can attach all components of a file before the
    // first one is told.
    component.OnAttached();
    if (Behaviour* behaviour = component.AsBehaviour()) behaviour->Settle();
    return component;
}

Component& SceneObject::Attach(const ClassInfo& type) {
    // All refusals come before the component is created, so a failed call leaves the object as it
    // was.
    if (!type.IsA(ClassOf<Component>())) throw Error("{} is not a component", type.name);
    if (!type.create) throw Error("{} cannot be added by itself", type.name);
    if (isDying) throw Error("cannot add {} to \"{}\", which is being destroyed", type.name, Name());
    if (transform && type.IsA(ClassOf<Transform>())) return ReplaceTransform(type);

    auto& component = static_cast<Component&>(*type.create());
    component.owner = this;
    components.push_back(&component);
    return component;
}

Component& SceneObject::ReplaceTransform(const ClassInfo& type) {
    // A transform that already is of the wanted class, or of one derived from it, stays. Asking
    // for a plain Transform thus never replaces a more special one.
    if (transform->GetClass().IsA(type)) return *transform;
    Transform& old = *transform;
    transform = static_cast<Transform*>(type.create());
    transform->owner = this;
    components.front() = transform;
    // The new transform has its owner and its slot before it takes over, and the old one is buried
    // last because its state is still read here.
    transform->TakeOver(old);
    World::Get().Bury(old);
    return *transform;
}

bool SceneObject::SendMessage(std::string_view method, const Value& argument) {
    bool wasReceived = false;
    const Argument content = argument.Content();
    // Goes through a copy, because a receiver may add components or destroy the object.
    for (Component* component : std::vector(components)) {
        for (const Function* receiver : component->GetClass().Overloads(method)) {
            // An argument is passed on when the overload takes one, and dropped when it takes
            // none. Without an argument, an overload that takes none is called plainly, and one
            // that needs a parameter gets the empty content.
            const size_t count = content.type && receiver->Takes(1) ? 1 : receiver->Takes(0) ? 0 : 1;
            if (component->IsDestroyed() || !receiver->hasSelf || !receiver->Takes(count)) continue;
            wasReceived = true;
            Guarded([&] { receiver->Call(static_cast<Entity*>(component), {&content, count}); });
            // At most one overload is called on each component; the other components still get the
            // message.
            break;
        }
    }
    return wasReceived;
}

void SceneObject::SendMessageTo(std::string_view path, std::string_view method, const Value& argument) {
    SceneObject* object = Find(path);
    if (!object || !object->SendMessage(method, argument)) {
        Console::LogError(fmt::format("the message {} to \"{}\" has no receiver", method, path));
    }
}

void SceneObject::TearDown() {
    if (isDying) return;
    // Comes before the callbacks, so that they can neither add components to the branch nor move
    // objects into or out of it. It also makes a nested TearDown return at once.
    MarkDying();
    Behaviours behaviours;
    CollectBehaviours(behaviours, true);
    // All behaviours are settled before the first RunOnDestroy.
    for (Behaviour* behaviour : behaviours) behaviour->Settle();
    for (Behaviour* behaviour : behaviours) behaviour->RunOnDestroy();
    if (IsDestroyed()) return;  // A callback destroyed an ancestor.

    SceneObject* oldParent = parent;
    // Must precede Bury, which clears the parent that Unlink needs to find the list of siblings.
    Unlink();
    Bury();
    if (oldParent) oldParent->NotifyChildrenChanged();
}

void SceneObject::MarkDying() {
    isDying = true;
    for (SceneObject* child : children) child->MarkDying();
}

void SceneObject::Bury() {
    // The lists are emptied before they are walked, so the children need no Unlink of their own.
    for (SceneObject* child : std::exchange(children, {})) child->Bury();
    for (Component* component : std::exchange(components, {})) component->Bury();
    parent = nullptr;
    activeInHierarchy = false;
    MarkDestroyed();
    World& world = World::Get();
    // Matches the increment in the constructor; Bury reaches each object of the branch once.
    --world.objectCount;
    world.Bury(*this);
}

}  // namespace Orvid
