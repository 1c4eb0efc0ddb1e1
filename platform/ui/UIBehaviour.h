// The base of the UI layer's components. Adding one gives its object a Rect.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace Orvid::UI {

class UIBehaviour : public Behaviour {
public:
    static void Describe(Class<UIBehaviour>& type);

    // Whether it takes part in layout and events.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    Rect& GetRect() const { return Require(Rect::Of(Owner())); }

    // While active and enabled: the size or the pivot of its rectangle changed; a canvas group at or above its object
    // changed in anything but its alpha.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnCanvasGroupChanged() {}

    void OnAttached() override { Owner().GetOrAddComponent<Rect>(); }

protected:
    UIBehaviour() = default;
};

// The components of an object that are a T and are at work: a behaviour counts while it is active and enabled.
template <class T>
std::vector<T*> RunningComponents(const SceneObject& object) {
    std::vector<T*> found;
    for (Component* component : object.Components()) {
        const Behaviour* behaviour = component->AsBehaviour();
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
    return found;
}

// The first of those, or null.
template <class T>
T* RunningComponent(const SceneObject& object) {
    for (Component* component : object.Components()) {
        const Behaviour* behaviour = component->AsBehaviour();
        T* match = behaviour && behaviour->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
        if (match) return match;
    }
    return nullptr;
}

// Stores the value, and tells whether that was a change.
template <class T>
bool Change(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace Orvid::UI
