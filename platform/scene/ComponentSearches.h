// The searches for components that scripts can make from an object and from a component alike.
#pragma once

#include "platform/scene/Component.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace Detail {

// These overloads let one template serve both kinds: an object is its own start, while a
// component's search starts at its owner.
inline const SceneObject& StartOfSearch(const SceneObject& object) {
    return object;
}
inline const SceneObject& StartOfSearch(const Component& component) {
    return component.Owner();
}

// The scope is a template argument, so the lambdas need no captures and each pair of script names
// is bound to one scope. Scripts pass the class and may leave out the flag, which then excludes
// inactive objects.
template <class T, Among Where>
void DescribeSearch(Class<T>& type, const char* one, const char* all) {
    const auto getOne = [](T& self, const ClassInfo* of, bool includeInactive) {
        return StartOfSearch(self).GetComponent(Require(of), Where, includeInactive);
    };
    const auto getAll = [](T& self, const ClassInfo* of, bool includeInactive) {
        return StartOfSearch(self).GetComponents(Require(of), Where, includeInactive);
    };
    type.Method(one, getOne, Defaults(false)).Method(all, getAll, Defaults(false));
}

}  // namespace Detail

template <class T>
void DescribeComponentSearches(Class<T>& type) {
    Detail::DescribeSearch<T, Among::Self>(type, "GetComponent", "GetComponents");
    Detail::DescribeSearch<T, Among::Children>(type, "GetComponentInChildren", "GetComponentsInChildren");
    Detail::DescribeSearch<T, Among::Parents>(type, "GetComponentInParent", "GetComponentsInParent");
}

}  // namespace Orvid
