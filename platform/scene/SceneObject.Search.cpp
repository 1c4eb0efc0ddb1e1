// Finding objects by name and components by class.
#include "platform/scene/SceneObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace Orvid {
namespace {

// The first name of a path, and the rest.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path) {
    const size_t slash = path.find('/');
    // "Menu/Title/Icon" gives "Menu" and "Title/Icon"; "Menu" gives "Menu" and an empty rest,
    // which ends the search in FindBelow.
    return {path.substr(0, slash), slash == std::string_view::npos ? "" : path.substr(slash + 1)};
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view path) {
    // With a leading slash the first name must be that of a root: "/Menu/Title" starts at a root
    // "Menu" only, "Menu/Title" at an object "Menu" on any level.
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    for (const Ref<Scene>& scene : World::Get().LiveScenes()) {
        for (SceneObject* root : scene->roots) {
            if (SceneObject* found = root->FindAnywhere(path, fromRoot)) return found;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) {
    return FindBelow(path, false);
}

SceneObject* SceneObject::FindBelow(std::string_view path, bool activeOnly) {
    // All names are used up, so this object is the one sought. An empty path given to FindChild
    // therefore returns the object itself.
    if (path.empty()) return this;
    const auto [first, rest] = SplitPath(path);
    for (SceneObject* child : children) {
        if (child->Name() != first || (activeOnly && !child->activeSelf)) continue;
        // When the rest is not found below this child, the search goes on with the next one of the
        // same name. With two children "Row", of which only the second has "Icon", "Row/Icon" is
        // still found.
        if (SceneObject* found = child->FindBelow(rest, activeOnly)) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindAnywhere(std::string_view path, bool hereOnly) {
    // An inactive object hides its whole branch. As the search comes down from the roots, its own
    // flag is enough to test.
    if (!activeSelf) return nullptr;
    const auto [first, rest] = SplitPath(path);
    SceneObject* found = Name() == first ? FindBelow(rest, true) : nullptr;
    // Each child is tried with the full path, not the rest, since the path may begin anew at any
    // level. The search goes depth first, so a match deep in the first child comes before the
    // second child itself.
    for (size_t i = 0; !found && !hereOnly && i < children.size(); ++i) found = children[i]->FindAnywhere(path, false);
    return found;
}

bool SceneObject::Search(Among among, bool includeInactive, const std::function<bool(Component&)>& visit) const {
    // The object's own components are visited even when it is inactive; the flag matters only for
    // the others. A visitor that returns true ends the search on all levels.
    if (std::ranges::any_of(components, [&](Component* component) { return visit(*component); })) return true;
    if (among == Among::Children) {
        for (const SceneObject* child : children) {
            // Tests the child's own flag rather than the one for the hierarchy, so that a search
            // started inside an inactive tree or a template still finds what is switched on there.
            if ((includeInactive || child->activeSelf) && child->Search(among, includeInactive, visit)) return true;
        }
    } else if (among == Among::Parents) {
        for (const SceneObject* above = parent; above; above = above->parent) {
            // An inactive ancestor is passed over, but the walk continues, as those further up may
            // be active. Among::Self keeps the call from walking up once more.
            if ((includeInactive || above->activeInHierarchy) && above->Search(Among::Self, true, visit)) return true;
        }
    }
    return false;
}

Component* SceneObject::GetComponent(const ClassInfo& type, Among among, bool includeInactive) const {
    Component* found = nullptr;
    Search(among, includeInactive, [&](Component& component) {
        if (component.GetClass().IsA(type)) found = &component;
        return found != nullptr;
    });
    return found;
}

std::vector<Handle<Component>> SceneObject::GetComponents(const ClassInfo& type, Among among,
                                                          bool includeInactive) const {
    std::vector<Handle<Component>> found;
    Search(among, includeInactive, [&](Component& component) {
        if (component.GetClass().IsA(type)) found.emplace_back(component);
        // Never asks to stop, so all matches are gathered, an object's own before those of its
        // children.
        return false;
    });
    return found;
}

std::vector<Handle<Component>> SceneObject::FindComponents(const ClassInfo& type) {
    std::vector<Handle<Component>> found;
    for (const Ref<Scene>& scene : World::Get().LiveScenes()) {
        for (const SceneObject* root : scene->roots) {
            // Search does not test the object it starts from, so an inactive root has to be left
            // out here.
            if (root->activeSelf)
                std::ranges::copy(root->GetComponents(type, Among::Children), std::back_inserter(found));
        }
    }
    return found;
}

}  // namespace Orvid
