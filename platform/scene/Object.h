// The base of what has a name and can be destroyed: scene objects, components and assets.
#pragma once

#include "platform/types/Entity.h"

namespace Orvid {

class Transform;

class Object : public Entity {
public:
    static void Describe(Class<Object>& type);

    virtual const std::string& Name() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }
    // Never given out again.
    int GetInstanceID() const { return instanceId; }
    std::string ToString() const override;

    // At the end of the frame in which the delay, in scaled seconds, has passed. Of several requests the earliest
    // holds. Both forms ignore null.
    static void Destroy(Object* object, float delay = 0);
    static void DestroyImmediate(Object* object);

    // A deep copy of the stored fields, in which references into the original lead into the copy. A component is copied
    // with its whole object. The copy keeps its local values under the parent unless told otherwise.
    template <std::derived_from<Object> T>
    static Ref<T> Instantiate(T& original, Transform* parent = nullptr, bool worldPositionStays = false) {
        return static_cast<T*>(static_cast<Object&>(original).Clone(parent, worldPositionStays).Get());
    }

protected:
    Object();

    // Destroys it now, ending with MarkDestroyed. An asset overrides this to free what it holds.
    virtual void TearDown() { MarkDestroyed(); }
    // Throws unless overridden.
    virtual Ref<Object> Clone(Transform* parent, bool worldPositionStays);

private:
    std::string name;
    int instanceId;
};

}  // namespace Orvid
