// Object::Instantiate for scene objects and components.
#include <unordered_map>

#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/WiredCall.h"

namespace Orvid {
namespace {

// Copies an object tree in passes: first every object and component, then the OnAttached calls,
// then the stored values, then OnAfterDeserialize. The map from originals to copies covers the
// whole tree before any value is transferred, so a reference to a sibling or a later child finds
// its copy whatever the order.
class Cloner {
public:
    // The copy is a template: nothing in it has woken.
    SceneObject& Copy(SceneObject& original) {
        SceneObject& copy = SceneObject::CreateTemplate(original.Name() + "(Clone)");
        try {
            CopyStructure(original, copy);
            for (const auto& [from, to] : components) to->OnAttached();
            for (const auto& [from, to] : components) CopyStored(*from, *to);
            for (const auto& [from, to] : components) to->OnAfterDeserialize();
        } catch (...) {
            // A hook or a setter may throw; the half-filled copy goes before the error does.
            Object::DestroyImmediate(&copy);
            throw;
        }
        return copy;
    }

    // Whatever has no copy stands for itself, null included.
    Entity* CopyOf(Entity* original) const {
        const auto found = copies.find(original);
        return found == copies.end() ? original : found->second.GetEntity();
    }

private:
    static constexpr int MaxRecordDepth = 100;

    void CopyStructure(SceneObject& original, SceneObject& copy) {
        copies[&original] = AnyRef(&copy);
        copy.tag = original.tag;
        copy.SetLayer(original.Layer());
        copy.SetActive(original.ActiveSelf());
        for (Component* component : original.Components()) {
            Component& twin = copy.Attach(component->GetClass());
            copies[component] = AnyRef(&twin);
            components.emplace_back(component, twin);
        }
        for (SceneObject* child : original.Children()) {
            SceneObject& twin = SceneObject::CreateTemplate(child->Name());
            twin.GetTransform().SetParent(&copy.GetTransform(), false);
            CopyStructure(*child, twin);
        }
    }

    void CopyStored(Entity& from, Entity& to) {
        from.OnBeforeSerialize();
        for (const Variable* variable : from.GetClass().storedVariables) Transfer(*variable, &from, &to);
    }

    // The two selves may be the same.
    void Transfer(const Variable& variable, void* from, void* to) {
        // A field is assigned in place and then remapped. When both selves are the same, as for a
        // struct inside a value already assigned, only the remapping is left to do.
        if (variable.IsField()) {
            void* field = variable.Address(to);
            if (from != to) variable.type->assign(field, variable.Address(from));
            return Remap(*variable.type, field);
        }
        const Type& type = variable.WriteType();
        // A property goes through its getter and setter. The value is converted to the setter's
        // type and remapped in a temporary, so the setter receives only the clone's version.
        const Value read = variable.Get(from);
        const Temporary value(type);
        if (!Convert(type, value.Data(), read.Content()))
            throw Error("{}.{} cannot be copied", variable.owner->name, variable.name);
        Remap(type, value.Data());
        variable.Set(to, value.Data());
    }

    // Turns a shallow copy of a value into one that belongs to the clone.
    void Remap(const Type& type, void* data) {
        if (type.IsEntity()) return StoreEntity(type, data, Counterpart(LoadEntity(type, data)));
        switch (type.kind) {
            case Kind::Struct:
                for (const Variable* variable : type.GetClass().storedVariables) Transfer(*variable, data, data);
                return;
            case Kind::List:
                // A null from find marks the end of the list.
                for (size_t i = 0; void* element = type.container->find(data, &i); ++i) Remap(*type.element, element);
                return;
            case Kind::Map:
                // Keys stay as they are; only the values are remapped.
                return type.container->forEachEntry(data,
                                                    [&](const void*, void* value) { Remap(*type.element, value); });
            case Kind::Optional:
                if (void* content = type.container->find(data, nullptr)) Remap(*type.element, content);
                return;
            case Kind::Shared: return RemapShared(type, data);
            case Kind::Event: return RemapEvent(*static_cast<AnyEvent*>(data));
            default: return;
        }
    }

    void RemapShared(const Type& type, void* data) {
        // After the shallow copy both sides share one content. This reference keeps it readable
        // while the clone gets its own, which is then filled from it.
        const AnyRef original = *static_cast<AnyRef*>(data);
        const void* content = type.container->find(data, nullptr);
        if (!content) return;
        void* own = type.container->insert(data, nullptr);
        type.element->assign(own, content);
        Remap(*type.element, own);
    }

    // Listeners that code has added stay with the original.
    void RemapEvent(AnyEvent& event) {
        // Only wired calls with a living target are put back. If the target is a child of the
        // cloned object, the new call goes to that child's twin; a target outside stays the same.
        const std::vector<AnyEvent::Listener> listeners = event.Snapshot();
        event = AnyEvent();
        for (const AnyEvent::Listener& listener : listeners) {
            const auto* wired = listener.callable.As<WiredCall>();
            if (!wired || !wired->target) continue;
            auto& target = static_cast<Object&>(*CopyOf(wired->target.Get()));
            event.AddCallable(New<WiredCall>(target, wired->method, wired->fixedArgument));
        }
    }

    // Objects outside the original are shared with it; records are copied.
    Entity* Counterpart(Entity* entity) {
        // A record met before gives its one copy, so two fields that shared a record in the
        // original share one in the clone.
        if (!entity || copies.contains(entity) || dynamic_cast<Object*>(entity)) return CopyOf(entity);
        // Set up before the increment, so the count is also put right when the check below throws.
        // With a limit of 100, the 101st level is refused.
        const ScopeExit leave([this] { --recordDepth; });
        if (++recordDepth > MaxRecordDepth) throw Error("records are nested too deeply to be copied");
        const Ref<Entity> copy = entity->GetClass().Create();
        // Entered before the fields are copied, so a record that leads back to itself gets this
        // copy instead of recursing.
        copies[entity] = copy;
        CopyStored(*entity, *copy);
        copy->OnAfterDeserialize();
        return copy.Get();
    }

    std::unordered_map<const Entity*, AnyRef> copies;
    std::vector<std::pair<Component*, Handle<Component>>> components;
    int recordDepth = 0;
};

// Copies the object, places the copy, and gives the counterpart of `part`.
Ref<Object> Instantiate(SceneObject& original, Object& part, Transform* parent, bool worldPositionStays) {
    if (original.IsDestroyed()) Detail::ThrowMissing(true);
    Cloner cloner;
    SceneObject& copy = cloner.Copy(original);
    // Held from before the copy comes to life, since its callbacks may destroy it.
    const Ref<Object> result = static_cast<Object*>(cloner.CopyOf(&part));
    if (parent && worldPositionStays) {
        // The copy has no parent yet, so its local values are its world values. An original at
        // local x 2, under an unrotated, unscaled parent at x 10, has position 12; the copy is
        // given 12 before SetParent is asked to keep it.
        const Transform& from = original.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.Position());
        to.SetLocalEulerAngles(from.EulerAngles());
        to.SetLocalScale(from.LossyScale());
    }
    copy.BringToLife(parent, worldPositionStays);
    return result;
}

}  // namespace

Ref<Object> SceneObject::Clone(Transform* newParent, bool worldPositionStays) {
    return Orvid::Instantiate(*this, *this, newParent, worldPositionStays);
}

Ref<Object> Component::Clone(Transform* parent, bool worldPositionStays) {
    return Orvid::Instantiate(Owner(), *this, parent, worldPositionStays);
}

// Without a parent the object joins the active scene. If placing it throws, it is destroyed and
// the error goes on to the caller.
void SceneObject::BringToLife(Transform* newParent, bool worldPositionStays) {
    try {
        newParent ? transform->SetParent(newParent, worldPositionStays) : Scene::Active().Receive({this});
    } catch (...) {
        DestroyImmediate(this);
        throw;
    }
}

}  // namespace Orvid
