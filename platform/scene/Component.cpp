/*
 * Describes a component to scripts and ends its life: TearDown first takes it off its object's
 * list, then Bury marks it destroyed and hands it to the world.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentSearches.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Orvid {

ORVID_CLASS(Component, "Orvid.Component");

void Component::Describe(Class<Component>& type) {
    type.Base<Object>().Property("sceneObject", &Component::Owner).Property("transform", &Component::GetTransform);
    DescribeComponentSearches(type);
}

void Component::TearDown() {
    std::erase(Owner().components, this);
    Bury();
}

void Component::Bury() {
    MarkDestroyed();
    World::Get().Bury(*this);
}

}  // namespace Orvid
