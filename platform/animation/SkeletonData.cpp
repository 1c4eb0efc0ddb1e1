/*
 * Prepares skeleton data for use and applies its animations to a skeleton. The stored data refers
 * to bones, slots and regions by name; Resolve checks it, turns those names into indices, works
 * out the animations' durations and bakes the attachments into corners and texture coordinates.
 * Animation::Apply and the skeleton's own code then use the indices without checking them, so
 * Resolve must have succeeded first, and again after a change to the names or the order of the
 * lists.
 */
#include "platform/animation/SkeletonData.h"

#include <cmath>

#include "platform/animation/Skeleton.h"
#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Bolra {
namespace {

using namespace Orvid;

constexpr float DegreesToRadians = 3.14159265358979f / 180;

template <class T>
T* FindNamed(const std::vector<Ref<T>>& items, std::string_view name) {
    return FindNamed(items, name, [](const T& item) -> const std::string& { return item.name; });
}

template <class T>
int IndexOfNamed(const std::vector<Ref<T>>& items, std::string_view name) {
    // When nothing is found, `place` means nothing and the test of `found` decides the result.
    const T* found = FindNamed(items, name);
    const auto place = std::ranges::find_if(items, [&](const Ref<T>& item) { return item.Get() == found; });
    return found ? static_cast<int>(place - items.begin()) : -1;
}

template <class T>
void CheckPresent(const std::vector<Ref<T>>& items, const char* what) {
    // Run on a list before the code that goes through it, since the loops and name lookups of
    // Resolve use the entries without testing them for null.
    for (const Ref<T>& item : items) {
        if (!item) throw Error("a {} is missing", what);
    }
}

int RequireIndex(int index, const char* what, std::string_view name) {
    if (index < 0) throw Error("there is no {} \"{}\"", what, name);
    return index;
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
    // The last key has the latest time only because CheckTimes has passed the list before.
    return keys.empty() ? 0 : keys.back().time;
}

template <class Key>
void CheckTimes(const std::vector<Key>& keys, std::string_view owner) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // Equal times are allowed and make a jump in value. The test for a finite time matters
        // because NaN compares false with everything, which would break the binary search in
        // KeyBefore.
        const bool isOrdered = std::isfinite(keys[i].time) && (i == 0 || keys[i].time >= keys[i - 1].time);
        if (!isOrdered) throw Error("the keys of \"{}\" are not in order of time", owner);
    }
}

// The last key at or before the time; the first when the time comes before it.
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // Finds the first key strictly after the time and steps back one. With keys at 0, 1, 1, 2 and
    // time 1 that is index 3, so the result is 2, the later of the equal keys. The list must not
    // be empty: the result would be 0 with no key there.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

// Linear between the keys around the time.
template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float time, Value (*valueOf)(const Key&)) {
    const size_t before = KeyBefore(keys, time);
    // Holds the end values outside the keys' range. With values 10 at time 1 and 30 at time 3,
    // time 0 gives 10, time 5 gives 30, and time 2 goes on to the blend below with t = 0.5 and
    // gives 20.
    if (before + 1 >= keys.size() || time <= keys[before].time) return valueOf(keys[before]);
    const Key &from = keys[before], &to = keys[before + 1];
    const float span = to.time - from.time;
    const float t = span > 0 ? (time - from.time) / span : 1;
    return valueOf(from) + (valueOf(to) - valueOf(from)) * t;
}

// Angles blend as plain numbers, without wrapping at 360. From 350, a next key of 370 turns 20
// degrees forward, while one of 10 turns 340 degrees back.
float AngleOf(const AngleKey& key) {
    return key.angle;
}

Vector2 PairOf(const PairKey& key) {
    return {key.x, key.y};
}

}  // namespace

ORVID_CLASS(BoneData, "Bolra.BoneData");
ORVID_CLASS(SlotData, "Bolra.SlotData");
ORVID_CLASS(AtlasRegion, "Bolra.AtlasRegion");
ORVID_CLASS(SkeletonAtlas, "Bolra.SkeletonAtlas");
ORVID_CLASS(Attachment, "Bolra.Attachment");
ORVID_CLASS(SkinEntry, "Bolra.SkinEntry");
ORVID_CLASS(Skin, "Bolra.Skin");
ORVID_CLASS(AngleKey, "Bolra.AngleKey");
ORVID_CLASS(PairKey, "Bolra.PairKey");
ORVID_CLASS(NameKey, "Bolra.NameKey");
ORVID_CLASS(BoneTimeline, "Bolra.BoneTimeline");
ORVID_CLASS(SlotTimeline, "Bolra.SlotTimeline");
ORVID_CLASS(Animation, "Bolra.Animation");
ORVID_CLASS(SkeletonData, "Bolra.SkeletonData");

constexpr Use Both = Stored | Scripted;

void BoneData::Describe(Class<BoneData>& type) {
    type.Field("name", &BoneData::name, Both)
        .Field("parent", &BoneData::parent, Both)
        .Field("x", &BoneData::x, Both)
        .Field("y", &BoneData::y, Both)
        .Field("rotation", &BoneData::rotation, Both)
        .Field("scaleX", &BoneData::scaleX, Both)
        .Field("scaleY", &BoneData::scaleY, Both);
}

void SlotData::Describe(Class<SlotData>& type) {
    type.Field("name", &SlotData::name, Both)
        .Field("bone", &SlotData::bone, Both)
        .Field("attachment", &SlotData::attachment, Both)
        .Field("color", &SlotData::color, Both)
        .Property(
            "r", [](const SlotData& self) { return self.color.r; }, [](SlotData& self, float r) { self.color.r = r; })
        .Property(
            "g", [](const SlotData& self) { return self.color.g; }, [](SlotData& self, float g) { self.color.g = g; })
        .Property(
            "b", [](const SlotData& self) { return self.color.b; }, [](SlotData& self, float b) { self.color.b = b; })
        .Property(
            "a", [](const SlotData& self) { return self.color.a; }, [](SlotData& self, float a) { self.color.a = a; });
}

void AtlasRegion::Describe(Class<AtlasRegion>& type) {
    type.Field("name", &AtlasRegion::name, Both)
        .Field("page", &AtlasRegion::page, Both)
        .Field("area", &AtlasRegion::area, Both);
}

void SkeletonAtlas::Describe(Class<SkeletonAtlas>& type) {
    type.Field("materials", &SkeletonAtlas::materials, Stored).Field("regions", &SkeletonAtlas::regions, Stored);
}

void Attachment::Describe(Class<Attachment>& type) {
    // The page, corners and texture coordinates are not listed, since ResolveAttachment derives
    // them from these fields.
    type.Field("region", &Attachment::region, Both)
        .Field("x", &Attachment::x, Stored)
        .Field("y", &Attachment::y, Stored)
        .Field("rotation", &Attachment::rotation, Stored)
        .Field("scaleX", &Attachment::scaleX, Stored)
        .Field("scaleY", &Attachment::scaleY, Stored)
        .Field("width", &Attachment::width, Stored)
        .Field("height", &Attachment::height, Stored)
        .Field("color", &Attachment::color, Both);
}

void SkinEntry::Describe(Class<SkinEntry>& type) {
    // slotIndex is read-only and not stored: Resolve works it out from the slot's name.
    type.Field("slot", &SkinEntry::slot, Stored)
        .Field("name", &SkinEntry::name, Both)
        .Field("attachment", &SkinEntry::attachment, Both)
        .Field("slotIndex", &SkinEntry::slotIndex, Scripted | ReadOnly);
}

void Skin::Describe(Class<Skin>& type) {
    type.Field("name", &Skin::name, Both)
        .Field("attachments", &Skin::attachments, Stored)
        .Method("FindEntry", Overload<int, std::string_view>(&Skin::FindEntry))
        .Method("FindEntry", Overload<std::string_view>(&Skin::FindEntry));
}

SkinEntry* Skin::FindEntry(int slotIndex, std::string_view entryName) const {
    for (const Ref<SkinEntry>& entry : attachments) {
        // Both must match, as one skin may use the same entry name under several slots.
        if (entry->slotIndex == slotIndex && entry->name == entryName) return entry.Get();
    }
    return nullptr;
}

// Takes no account of the slot, so where several slots use the name, the overload with a slot
// index is the one that tells them apart.
SkinEntry* Skin::FindEntry(std::string_view entryName) const {
    return FindNamed(attachments, entryName);
}

void AngleKey::Describe(Class<AngleKey>& type) {
    type.Field("time", &AngleKey::time, Both).Field("angle", &AngleKey::angle, Both);
}

void PairKey::Describe(Class<PairKey>& type) {
    type.Field("time", &PairKey::time, Both).Field("x", &PairKey::x, Both).Field("y", &PairKey::y, Both);
}

void NameKey::Describe(Class<NameKey>& type) {
    type.Field("time", &NameKey::time, Both).Field("name", &NameKey::name, Both);
}

void BoneTimeline::Describe(Class<BoneTimeline>& type) {
    type.Field("bone", &BoneTimeline::bone, Stored)
        .Field("rotate", &BoneTimeline::rotate, Stored)
        .Field("translate", &BoneTimeline::translate, Stored)
        .Field("scale", &BoneTimeline::scale, Stored);
}

void SlotTimeline::Describe(Class<SlotTimeline>& type) {
    type.Field("slot", &SlotTimeline::slot, Stored).Field("attachment", &SlotTimeline::attachment, Stored);
}

void Animation::Describe(Class<Animation>& type) {
    type.Field("name", &Animation::name, Both)
        .Field("bones", &Animation::bones, Stored)
        .Field("slots", &Animation::slots, Stored)
        .Property("duration", &Animation::Duration)
        .Method("SetAttachmentNames", &Animation::SetAttachmentNames);
}

// Writes just the channels that have keys; the others keep what an earlier animation or a script
// set. Keys are relative to the setup pose, so applying the same time twice gives the same pose.
// The time is taken as it is, without looping, and world transforms are left for
// UpdateWorldTransform.
void Animation::Apply(Skeleton& skeleton, float time) const {
    const std::vector<Ref<Bone>>& posed = skeleton.Bones();
    for (const Ref<BoneTimeline>& timeline : bones) {
        // The index comes from Resolve and goes into the skeleton's own list, so the skeleton must
        // have been made from the data that holds this animation.
        Bone& bone = *posed[timeline->boneIndex];
        const BoneData& setup = bone.Data();
        // A setup rotation of 30 and a sampled key of 15 give 45.
        if (!timeline->rotate.empty()) bone.rotation = setup.rotation + Sample(timeline->rotate, time, &AngleOf);
        if (!timeline->translate.empty()) {
            const Vector2 offset = Sample(timeline->translate, time, &PairOf);
            bone.x = setup.x + offset.x;
            bone.y = setup.y + offset.y;
        }
        if (!timeline->scale.empty()) {
            const Vector2 factor = Sample(timeline->scale, time, &PairOf);
            // Scale keys multiply where the others add, so 1 leaves the setup as it is: a setup of
            // 2 and a key of 1.5 give 3.
            bone.scaleX = setup.scaleX * factor.x;
            bone.scaleY = setup.scaleY * factor.y;
        }
    }
    for (const Ref<SlotTimeline>& timeline : slots) {
        const std::vector<NameKey>& keys = timeline->attachment;
        // Before its first key the slot keeps what it shows. KeyBefore would return the first key
        // here and show it too early.
        if (keys.empty() || time < keys.front().time) continue;
        Slot& slot = *skeleton.Slots()[timeline->slotIndex];
        const std::string& name = keys[KeyBefore(keys, time)].name;
        // Names switch at their key and do not blend. Comparing first saves the lookup through the
        // skins while the name stays the same, which is the case between keys.
        if (slot.AttachmentName() != name) skeleton.SetAttachment(slot, name);
    }
}

// Changes the keys of the animation itself, so it affects all skeletons that play it, from their
// next Apply on. The times stay, and an empty name hides the slot from its first key on.
void Animation::SetAttachmentNames(int slotIndex, const std::string& attachmentName) {
    for (const Ref<SlotTimeline>& timeline : slots) {
        if (timeline->slotIndex != slotIndex) continue;
        for (NameKey& key : timeline->attachment) key.name = attachmentName;
    }
}

void SkeletonData::Describe(Class<SkeletonData>& type) {
    type.Base<Asset>()
        .Field("scale", &SkeletonData::scale, Both)
        .Field("atlases", &SkeletonData::atlases, Stored)
        .Field("bones", &SkeletonData::bones, Stored)
        .Field("slots", &SkeletonData::slots, Stored)
        .Field("skins", &SkeletonData::skins, Stored)
        .Field("animations", &SkeletonData::animations, Stored)
        .Property("defaultSkin", &SkeletonData::DefaultSkin)
        .Property("firstMaterial", &SkeletonData::FirstMaterial)
        .Method("FindBoneIndex", &SkeletonData::FindBoneIndex)
        .Method("FindSlotIndex", &SkeletonData::FindSlotIndex)
        .Method("FindSkin", &SkeletonData::FindSkin)
        .Method("FindAnimation", &SkeletonData::FindAnimation);
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    return IndexOfNamed(bones, boneName);
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    return IndexOfNamed(slots, slotName);
}

Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    return FindNamed(skins, skinName);
}

Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    return FindNamed(animations, animationName);
}

Material* SkeletonData::FirstMaterial() const {
    for (const Ref<SkeletonAtlas>& atlas : atlases) {
        if (!atlas || !atlas->materials) continue;
        // The first atlas that has a material list decides: if that list is empty the result is
        // null, and later atlases are not tried.
        return atlas->materials->empty() ? nullptr : atlas->materials->front().Get();
    }
    return nullptr;
}

// Throws at the first thing that does not fit. The checks for missing entries come first, because
// the name lookups after them read each entry's name.
void SkeletonData::Resolve() {
    if (!std::isfinite(scale)) throw Error("the scale is no finite number");
    CheckPresent(atlases, "atlas");
    CheckPresent(bones, "bone");
    CheckPresent(slots, "slot");
    CheckPresent(skins, "skin");
    CheckPresent(animations, "animation");
    if (bones.empty()) throw Error("a skeleton has at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        BoneData& bone = *bones[i];
        // Two bones of one name get the same index from the lookup, so for one of them it differs
        // from its own place.
        if (FindBoneIndex(bone.name) != static_cast<int>(i)) throw Error("two bones are named \"{}\"", bone.name);
        bone.parentIndex = bone.parent.empty() ? -1 : FindBoneIndex(bone.parent);
        // A parent must stand strictly earlier in the list, which also rules out a bone that is
        // its own parent and any loop of parents. UpdateWorldTransform relies on this order. A
        // bone with no parent name gets -1, and there may be several such bones.
        if (!bone.parent.empty() && (bone.parentIndex < 0 || bone.parentIndex >= static_cast<int>(i)))
            throw Error("the parent \"{}\" of bone \"{}\" does not come before it", bone.parent, bone.name);
    }
    for (const Ref<SlotData>& slot : slots) {
        slot->boneIndex = RequireIndex(FindBoneIndex(slot->bone), "bone", slot->bone);
    }
    for (const Ref<Skin>& skin : skins) {
        CheckPresent(skin->attachments, "skin entry");
        for (const Ref<SkinEntry>& entry : skin->attachments) {
            entry->slotIndex = RequireIndex(FindSlotIndex(entry->slot), "slot", entry->slot);
            // An entry without an attachment is allowed; Skeleton::GetAttachment then gives null
            // for it.
            if (entry->attachment) ResolveAttachment(*entry->attachment, entry->name);
        }
    }
    for (const Ref<Animation>& animation : animations) {
        CheckPresent(animation->bones, "bone timeline");
        CheckPresent(animation->slots, "slot timeline");
        // The latest key time of all the timelines. Rotation keys that end at 0.5 and attachment
        // keys that end at 1.2 give 1.2; an animation without keys lasts 0.
        float duration = 0;
        for (const Ref<BoneTimeline>& timeline : animation->bones) {
            timeline->boneIndex = RequireIndex(FindBoneIndex(timeline->bone), "bone", timeline->bone);
            CheckTimes(timeline->rotate, timeline->bone);
            CheckTimes(timeline->translate, timeline->bone);
            CheckTimes(timeline->scale, timeline->bone);
            duration = std::max(
                {duration, LastTime(timeline->rotate), LastTime(timeline->translate), LastTime(timeline->scale)});
        }
        for (const Ref<SlotTimeline>& timeline : animation->slots) {
            timeline->slotIndex = RequireIndex(FindSlotIndex(timeline->slot), "slot", timeline->slot);
            CheckTimes(timeline->attachment, timeline->slot);
            duration = std::max(duration, LastTime(timeline->attachment));
        }
        animation->duration = duration;
    }
}

void SkeletonData::ResolveAttachment(Attachment& attachment, const std::string& entryName) const {
    // An attachment that names no region uses the one named like its skin entry.
    const std::string& regionName = attachment.region.empty() ? entryName : attachment.region;
    const AtlasRegion* region = nullptr;
    const SkeletonAtlas* atlas = nullptr;
    // The atlases are searched in order, and the first that has the region wins over later ones
    // with the same name.
    for (const Ref<SkeletonAtlas>& candidate : atlases) {
        const auto found = std::ranges::find(candidate->regions, regionName, &AtlasRegion::name);
        if (found == candidate->regions.end()) continue;
        region = &*found;
        atlas = candidate.Get();
        break;
    }
    if (!region) throw Error("no atlas has the region \"{}\"", regionName);
    // The order of the tests matters: the list must exist before its size is read, and the page
    // must lie within it before the material is looked at. With two materials, pages 0 and 1 are
    // valid.
    const bool hasPage = atlas->materials && region->page >= 0 && region->page < std::ssize(*atlas->materials) &&
                         (*atlas->materials)[region->page];
    if (!hasPage) throw Error("the atlas of region \"{}\" has no material for page {}", regionName, region->page);
    attachment.page = (*atlas->materials)[region->page];
    const Texture* texture = attachment.page->MainTexture();
    // The size divides the region's coordinates below, so a texture without width or height is
    // refused here.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        throw Error("the material of page {} of region \"{}\" has no texture", region->page, regionName);

    const Vector2 size = texture->Size();
    const Rectangle area = region->area;
    // From the texture's pixels to fractions of its size: x = 64 in a texture 256 wide gives 0.25.
    const auto uv = [&](float x, float y) { return Vector2(x / size.x, y / size.y); };
    // The same corner order as `local` below, so that corner i has coordinate i. BuildMesh joins
    // the corners as 0, 1, 2 and 0, 2, 3, and a different order in one place would twist or fold
    // the quad.
    attachment.uvs = {uv(area.x, area.y), uv(area.x, area.YMax()), uv(area.XMax(), area.YMax()),
                      uv(area.XMax(), area.y)};

    const float cosine = std::cos(attachment.rotation * DegreesToRadians);
    const float sine = std::sin(attachment.rotation * DegreesToRadians);
    // The scale goes into the half sizes, so it applies along the attachment's own axes before the
    // rotation. A negative scale flips the image, since the texture coordinates stay with their
    // corners.
    const float halfWidth = attachment.width * attachment.scaleX / 2,
                halfHeight = attachment.height * attachment.scaleY / 2;
    const std::array<Vector2, 4> local = {Vector2(-halfWidth, -halfHeight), Vector2(-halfWidth, halfHeight),
                                          Vector2(halfWidth, halfHeight), Vector2(halfWidth, -halfHeight)};
    for (size_t i = 0; i < local.size(); ++i) {
        const Vector2 p = local[i];
        // Rotates about the attachment's centre and then moves it into place, giving points in the
        // bone's space. For width 4, height 2, unit scales, rotation 90 and position (10, 0), the
        // first corner (-2, -1) becomes (11, -2). As this is baked once, later changes to the
        // position, size or rotation show only after resolving again.
        attachment.corners[i] = {attachment.x + p.x * cosine - p.y * sine, attachment.y + p.x * sine + p.y * cosine};
    }
}

}  // namespace Bolra
