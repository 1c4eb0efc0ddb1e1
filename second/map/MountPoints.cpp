/*
 * Builds, copies, merges and binds the named mount points of strong points, and registers the
 * record types around them. A new MountPoints starts with the default table; Clone and Update then
 * carry settings from one set to another, matching points by name. Attach ties each point to a
 * child object of a given parent, and Dettach destroys what was tied. The tie lives in each
 * point's transform, which Clone and Update leave out, so two sets don't come to share objects
 * through them.
 */
#include "second/map/MountPoints.h"

#include "platform/types/Class.h"
#include "platform/ui/Rect.h"

namespace Zelkin {

namespace {

struct Named {
    const char* name;
    const char* displayName;
};

// In each pair the first text is the name that Update and Attach match by, and the second is the
// display name. The order here is the order of items in a new set.
constexpr Named DefaultPoints[] = {
    {"Main", "主体"},         {"Shield", "护盾"},        {"Bubble", "表情"},       {"Lock", "锁"},
    {"Label", "扫荡"},        {"MiniIcon", "精英/普通"}, {"Name", "名称"},         {"Destroy", "死亡形态"},
    {"Arrow", "箭头"},        {"Beg", "连线起点"},       {"End", "连线终点"},      {"Reserved1", "预留点1"},
    {"Reserved2", "预留点2"}, {"Reserved3", "预留点3"},  {"Reserved4", "预留点4"}, {"Reserved5", "预留点5"},
};

}  // namespace

// Looks at direct children only and returns the first match, or null when there is none.
SceneObject* ChildNamed(const Transform& parent, std::string_view name) {
    for (SceneObject* child : parent.Owner().Children()) {
        if (child->Name() == name) return child;
    }
    return nullptr;
}

ORVID_CLASS(InstanceType, "Zelkin.InstanceType");
ORVID_CLASS(MountPoint, "Zelkin.MountPoint");
ORVID_CLASS(MountPoints, "Zelkin.MountPoints");
ORVID_CLASS(StrongPoint, "Zelkin.StrongPoint");
ORVID_CLASS(StrongPointHolder, "Zelkin.StrongPointHolder");
ORVID_CLASS(Property, "Zelkin.Property");

void InstanceType::Describe(Class<InstanceType>& type) {
    type.Constructor<>()
        .Field("name", &InstanceType::name, Stored | Scripted)
        .Field("value", &InstanceType::value, Stored | Scripted)
        .Field("subType", &InstanceType::subType, Stored | Scripted);
}

void MountPoint::Describe(Class<MountPoint>& type) {
    using Self = MountPoint;
    type.Constructor<std::string, std::string>()
        .Field("displayName", &Self::displayName, Stored | Scripted)
        .Field("name", &Self::name, Stored | Scripted)
        .Field("position", &Self::position, Stored | Scripted)
        .Field("scale", &Self::scale, Stored | Scripted)
        .Field("enabled", &Self::enabled, Stored | Scripted)
        .Field("targetIndex", &Self::targetIndex, Stored | Scripted)
        .Field("targetPrefab", &Self::targetPrefab, Stored | Scripted)
        .Property(
            "transform", [](const Self& self) { return self.transform; },
            [](Self& self, Transform* value) { self.transform = value; })
        .Method("Clone", &Self::Clone);
}

// The copy starts unbound, so a Dettach on its set doesn't destroy the object that this point is
// bound to. Its target index is the default 0.
Ref<MountPoint> MountPoint::Clone() const {
    const Ref<MountPoint> copy = New<MountPoint>(name, displayName);
    copy->position = position;
    copy->scale = scale;
    copy->enabled = enabled;
    copy->targetPrefab = targetPrefab;
    return copy;
}

void MountPoints::Describe(Class<MountPoints>& type) {
    using Self = MountPoints;
    type.Constructor<>()
        .Field("name", &Self::name, Stored | Scripted)
        .Field("type", &Self::type, Stored | Scripted)
        .Field("items", &Self::items, Stored | Scripted)
        .Method("Clone", &Self::Clone)
        .Method("Update", &Self::Update)
        .Method("Attach", &Self::Attach)
        .Method("Dettach", &Self::Dettach);
}

MountPoints::MountPoints() {
    for (const Named& point : DefaultPoints) items.push_back(New<MountPoint>(point.name, point.displayName));
}

Ref<MountPoints> MountPoints::Clone() const {
    const Ref<MountPoints> copy = New<MountPoints>();
    copy->name = name;
    copy->type = type;
    // The constructor has already put in the default points; without this the copies would follow
    // them and each default name would appear twice.
    copy->items.clear();
    // Null entries stay as nulls, so each point keeps its index.
    for (const Ref<MountPoint>& item : items) copy->items.push_back(item ? item->Clone() : nullptr);
    return copy;
}

void MountPoints::Update(MountPoints* x) {
    const MountPoints& other = Require(x);
    // Both sets hold the same type record afterwards, so a change to its value shows in both.
    type = other.type;
    // A snapshot: the other set may be this one.
    const std::vector<Ref<MountPoint>> theirs = other.items;
    for (const Ref<MountPoint>& from : theirs) {
        if (!from) continue;
        // The first point of that name is taken. If the other set holds a name twice, both entries
        // write to this one point and the later one wins.
        const auto mine =
            std::ranges::find_if(items, [&](const Ref<MountPoint>& item) { return item && item->name == from->name; });
        if (mine == items.end()) {
            // A clone, so that later changes to the other set's point don't reach this one.
            items.push_back(from->Clone());
            continue;
        }
        // The target index, the prefab and the bound transform keep their values. A bound object
        // isn't moved or shown here; its active state follows at the next Attach.
        MountPoint& to = **mine;
        to.name = from->name;
        to.position = from->position;
        to.scale = from->scale;
        to.displayName = from->displayName;
        to.enabled = from->enabled;
    }
}

void MountPoints::Attach(Transform* parent) {
    Transform& under = Require(parent);
    // The loop runs over a copy of the list, so a change to items meanwhile can't upset it.
    for (const Ref<MountPoint>& item : std::vector(items)) {
        if (!item) continue;
        SceneObject* bound = ChildNamed(under, item->name);
        // Only a new object gets the point's position and scale. A child that is already there
        // keeps its own placement and is just bound and switched on or off.
        if (!bound) {
            bound = &SceneObject::Create(item->name, &under);
            Transform& placed = bound->AddComponent<UI::Rect>();
            placed.SetLocalPosition(item->position);
            placed.SetLocalScale(item->scale);
        }
        // Taken after the rect is added, as UI::Rect is itself a kind of Transform.
        item->transform = &bound->GetTransform();
        bound->SetActive(item->enabled);
    }
}

void MountPoints::Dettach(Transform* /*parent*/) {
    for (const Ref<MountPoint>& item : std::vector(items)) {
        if (!item) continue;
        // This includes children that Attach found rather than made.
        if (item->transform) Object::DestroyImmediate(&item->transform->Owner());
        // Cleared so that a second call finds nothing to destroy and Attach can bind afresh.
        item->transform = nullptr;
    }
}

void StrongPoint::Describe(Class<StrongPoint>& type) {
    type.Constructor<>()
        .Field("name", &StrongPoint::name, Stored | Scripted)
        .Field("pos", &StrongPoint::pos, Stored | Scripted)
        .Field("prefab", &StrongPoint::prefab, Stored | Scripted)
        .Field("mountPoints", &StrongPoint::mountPoints, Stored | Scripted);
}

void StrongPointHolder::Describe(Class<StrongPointHolder>& type) {
    type.Base<DataAsset>().Field("points", &StrongPointHolder::points, Stored | Scripted);
}

void Property::Describe(Class<Property>& type) {
    type.Constructor<>()
        .Field("name", &Property::name, Stored | Scripted)
        .Field("value", &Property::value, Stored | Scripted);
}

}  // namespace Zelkin
