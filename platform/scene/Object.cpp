/*
 * Gives objects their ids and names and starts their destruction. Destroy only registers the
 * object with World for a later time, while DestroyImmediate runs TearDown before it returns. Both
 * pass over what is already destroyed, so repeated requests do no harm.
 */
#include "platform/scene/Object.h"

#include "platform/base/Error.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Object, "Orvid.Object");

void Object::Describe(Class<Object>& type) {
    type.Property("name", &Object::Name, &Object::SetName)
        .Method("GetInstanceID", &Object::GetInstanceID)
        .StaticMethod("Destroy", &Object::Destroy, Defaults(0))
        .StaticMethod("DestroyImmediate", &Object::DestroyImmediate)
        .StaticMethod("DontDestroyOnLoad", [](SceneObject& object) { object.DontDestroyOnLoad(); })
        .StaticMethod("DontDestroyOnLoad", [](Component& component) { component.Owner().DontDestroyOnLoad(); })
        .StaticMethod("Instantiate", &Object::Instantiate<Object>, Defaults(nullptr, false));
}

Object::Object() {
    // Shared by all classes of objects, so ids are unique across them; the first is 1.
    static std::atomic<int> lastId;
    instanceId = ++lastId;
}

std::string Object::ToString() const {
    return fmt::format("{} ({})", Name(), GetClass().name);
}

void Object::Destroy(Object* object, float delay) {
    // A negative delay counts as 0.
    if (object && !object->IsDestroyed()) World::Get().Doom(*object, Time::Now() + (delay > 0 ? delay : 0));
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    // Keeps the object from being freed while its own TearDown is still running.
    const AnyRef held(object);
    object->TearDown();
}

Ref<Object> Object::Clone(Transform*, bool) {
    throw Error("{} cannot be instantiated", ToString());
}

}  // namespace Orvid
