// A part of a scene object. Derive from Behaviour to get callbacks, an enabled flag and tasks.
#pragma once

#include "platform/scene/SceneObject.h"

namespace Orvid {

class Component : public Object {
public:
    static void Describe(Class<Component>& type);

    // Not available in the constructor.
    SceneObject& Owner() const { return static_cast<SceneObject&>(Require(owner.Remains())); }
    Transform& GetTransform() const { return Owner().GetTransform(); }
    // A component bears its object's name.
    const std::string& Name() const override { return Owner().Name(); }
    void SetName(std::string value) override { Owner().SetName(std::move(value)); }

    template <class T>
    T* GetComponent(Among among = Among::Self, bool includeInactive = false) const {
        return Owner().GetComponent<T>(among, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponents(Among among = Among::Self, bool includeInactive = false) const {
        return Owner().GetComponents<T>(among, includeInactive);
    }

    virtual Behaviour* AsBehaviour() { return nullptr; }
    // Called once it has its object, active or not, before its stored fields are set. The place to add the components
    // that it cannot do without.
    virtual void OnAttached() {}

protected:
    Component() { MarkSceneOwned(); }

    void TearDown() override;

private:
    friend class SceneObject;

    Ref<Object> Clone(Transform* parent, bool worldPositionStays) override;
    void Bury();

    Ref<SceneObject> owner;
};

}  // namespace Orvid
