// Parents, children and the active flags.
#include "platform/scene/SceneObject.h"
#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Orvid {

Scene& SceneObject::GetScene() const {
    // Only a root stores its scene, so a child has to ask upwards.
    return parent ? parent->GetScene() : *scene;
}

bool SceneObject::IsTemplate() const {
    // The check for destruction comes first, since a destroyed object has neither parent nor scene
    // and GetScene would follow a null pointer.
    return !IsDestroyed() && !GetScene().isLive;
}

void SceneObject::DontDestroyOnLoad() {
    // Only roots belong to a scene directly, so the whole tree moves with its root.
    if (parent) return parent->DontDestroyOnLoad();
    if (!isDying && !IsTemplate()) World::Get().survivors->Receive({this});
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + Name() : Name();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value || IsDestroyed()) return;
    activeSelf = value;
    Behaviours changed;
    RefreshActive(changed);
    Settle(changed);
    // A layout must hear of it also when the child has no behaviour to tell it.
    if (parent) parent->NotifyChildrenChanged();
}

void SceneObject::RefreshActive(Behaviours& changed) {
    const bool isActive = activeSelf && (parent ? parent->activeInHierarchy : scene->isLive);
    // The flags below depend on this one, so when it stays the same the branch needs no visit. For
    // example, switching on a child of an inactive parent ends here.
    if (isActive == activeInHierarchy) return;
    activeInHierarchy = isActive;
    // Takes the behaviours of this object alone, as each child adds its own in the recursion.
    // Nothing is called yet; the caller passes the list to Settle once the flags of the whole
    // branch are right.
    CollectBehaviours(changed, false);
    for (SceneObject* child : children) child->RefreshActive(changed);
}

void SceneObject::Settle(const Behaviours& changed) {
    for (Behaviour* behaviour : changed) behaviour->Settle();
}

void SceneObject::CollectBehaviours(Behaviours& found, bool withChildren) const {
    for (Component* component : components) {
        if (Behaviour* behaviour = component->AsBehaviour()) found.push_back(behaviour);
    }
    if (!withChildren) return;
    for (const SceneObject* child : children) child->CollectBehaviours(found, true);
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return parent ? parent->children : scene->roots;
}

void SceneObject::Link(SceneObject* newParent, Scene* newScene) {
    parent = newParent;
    // A root has a scene and no parent, a child has a parent and no scene. Siblings relies on this
    // to pick the list.
    scene = newParent ? nullptr : newScene;
    Siblings().push_back(this);
}

void SceneObject::Unlink() {
    // From the back, where a new object stands before it is given its parent.
    std::vector<SceneObject*>& siblings = Siblings();
    // Turns the reverse position into a forward one. In [A, B, C] with B sought, the step leads to
    // A in reverse, whose base is B again.
    siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), this)).base());
    parent = nullptr;
    scene = nullptr;
}

void SceneObject::CheckNewParent(const SceneObject& newParent) const {
    if (newParent.isDying) throw Error("\"{}\" is being destroyed and takes no children", newParent.Name());
    // Counts the levels that the branch would reach. An object with one child has height 2; under
    // a child of a root two ancestors are added, which makes 4.
    int depth = Height();
    for (const SceneObject* ancestor = &newParent; ancestor; ancestor = ancestor->parent, ++depth) {
        // The walk begins with the new parent, so this also catches an object put directly under
        // itself.
        if (ancestor == this) throw Error("\"{}\" cannot be put under itself", Name());
    }
    if (depth > MaxDepth) throw Error("a hierarchy cannot be deeper than {} levels", MaxDepth);
}

int SceneObject::Height() const {
    int below = 0;
    for (const SceneObject* child : children) below = std::max(below, child->Height());
    return below + 1;
}

void SceneObject::MoveTo(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (isDying) throw Error("\"{}\" is being destroyed and cannot be moved", Name());
    if (newParent) CheckNewParent(*newParent);

    // Taken before the object is unlinked, while the old parents still determine its place in the
    // world.
    const Transform::Pose pose = worldPositionStays ? transform->WorldPose() : Transform::Pose();
    SceneObject* oldParent = parent;
    // Counts only when the object becomes a root. It must be found before Unlink clears the links,
    // and an object leaving a scene that is being unloaded goes to the active one.
    const Ref<Scene> home = GetScene().IsLoaded() ? GetScene() : Scene::Active();
    Unlink();
    Link(newParent, home.Get());
    Behaviours changed;
    RefreshActive(changed);

    // Links, flags and transform are all up to date before the first behaviour hears of the move.
    transform->OnParentSet(worldPositionStays ? &pose : nullptr);
    NotifyParentChanged();
    Settle(changed);
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (newParent) newParent->NotifyChildrenChanged();
}

void SceneObject::NotifyParentChanged() {
    // Collected up front, because a callback may change the hierarchy that is being walked.
    // Whether a behaviour is active is asked just before its turn, as an earlier callback may have
    // switched it off.
    Behaviours behaviours;
    CollectBehaviours(behaviours, true);
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsActiveAndEnabled()) Guarded([&] { behaviour->OnTransformParentChanged(); });
    }
}

void SceneObject::NotifyChildrenChanged() {
    Behaviours behaviours;
    CollectBehaviours(behaviours, false);
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsActiveAndEnabled()) Guarded([&] { behaviour->OnTransformChildrenChanged(); });
    }
}

}  // namespace Orvid
