// What a 2D skeleton is made of, as one asset that every skeleton made from it shares: bones, slots, skins of region
// attachments, the atlases whose pages those are cut from, and animations. docs/formats.md gives the file.
//
// Names are resolved into indices when the file is read, and an unknown name is an error there. The animations are
// shared too: a change to a timeline shows on every skeleton of the data from its next pose on.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/render/Material.h"
#include "platform/types/Shared.h"

namespace Bolra {

using Orvid::Color;
using Orvid::Ref;

class Skeleton;

// The first item that `nameOf` names so; null when there is none.
template <class T, class NameOf>
T* FindNamed(const std::vector<Ref<T>>& items, std::string_view name, NameOf nameOf) {
    for (const Ref<T>& item : items) {
        if (item && nameOf(*item) == name) return item.Get();
    }
    return nullptr;
}

class BoneData final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<BoneData>& type);

    std::string name;
    std::string parent;  // Empty for the root. A parent comes before its children.
    // The setup pose, in the parent's space: degrees counter-clockwise.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    int parentIndex = -1;
};

class SlotData final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<SlotData>& type);

    std::string name;
    std::string bone;
    std::string attachment;  // Shown in the setup pose; empty for none.
    Color color = Color::White();

    int boneIndex = 0;
};

// A rectangle of an atlas page, in pixels from the picture's bottom-left corner.
struct AtlasRegion {
    static void Describe(Orvid::Class<AtlasRegion>& type);

    std::string name;
    int page = 0;
    Orvid::Rectangle area;
};

// The pages are the main textures of the materials, one material for each page.
class SkeletonAtlas final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<SkeletonAtlas>& type);

    Orvid::Array<Ref<Orvid::Material>> materials;  // May be empty: then no region of it can be drawn.
    std::vector<AtlasRegion> regions;
};

// A picture cut from an atlas, placed in its bone's space: its centre at (x, y), turned and scaled.
class Attachment final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<Attachment>& type);

    std::string region;  // Empty for the entry's own name.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color = Color::White();

    // Worked out when the data is read. Bottom-left, top-left, top-right, bottom-right.
    std::array<Orvid::Vector2, 4> corners{}, uvs{};
    Ref<Orvid::Material> page;
};

// A name under which a slot can show an attachment; the attachment may be empty.
class SkinEntry final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<SkinEntry>& type);

    std::string slot;
    std::string name;
    Ref<Attachment> attachment;

    int slotIndex = 0;
};

class Skin final : public Orvid::Entity {
public:
    static constexpr const char* DefaultName = "default";

    static void Describe(Orvid::Class<Skin>& type);

    // The first entry of that slot and name; null when there is none.
    SkinEntry* FindEntry(int slotIndex, std::string_view entryName) const;
    // The first entry of that name, whatever its slot.
    SkinEntry* FindEntry(std::string_view entryName) const;

    std::string name;
    std::vector<Ref<SkinEntry>> attachments;
};

struct AngleKey {
    static void Describe(Orvid::Class<AngleKey>& type);

    float time = 0;
    float angle = 0;
};

struct PairKey {
    static void Describe(Orvid::Class<PairKey>& type);

    float time = 0;
    float x = 0, y = 0;
};

struct NameKey {
    static void Describe(Orvid::Class<NameKey>& type);

    float time = 0;
    std::string name;  // Empty hides the slot's attachment.
};

// Keys of one bone. Between keys the values are interpolated linearly; before the first and after the last they hold.
// A rotation and a translation add to the setup pose, and a scale multiplies it.
class BoneTimeline final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<BoneTimeline>& type);

    std::string bone;
    std::vector<AngleKey> rotate;
    std::vector<PairKey> translate, scale;

    int boneIndex = 0;
};

// Attachment switches of one slot. Before its first key the slot keeps what it shows.
class SlotTimeline final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<SlotTimeline>& type);

    std::string slot;
    std::vector<NameKey> attachment;

    int slotIndex = 0;
};

class Animation final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<Animation>& type);

    const std::string& Name() const { return name; }
    // The time of its last key.
    float Duration() const { return duration; }
    // Poses the bones and switches the attachments that it has keys for, as they are at that time.
    void Apply(Skeleton& skeleton, float time) const;
    // Makes every attachment switch of the slot show that name.
    void SetAttachmentNames(int slotIndex, const std::string& attachmentName);

    std::string name;
    std::vector<Ref<BoneTimeline>> bones;
    std::vector<Ref<SlotTimeline>> slots;

private:
    friend class SkeletonData;

    float duration = 0;
};

class SkeletonData final : public Orvid::Asset {
public:
    static void Describe(Orvid::Class<SkeletonData>& type);

    // -1, or null, when there is none of that name.
    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    Skin* FindSkin(std::string_view skinName) const;
    Animation* FindAnimation(std::string_view animationName) const;
    // Null when the data has no skin named "default".
    Skin* DefaultSkin() const { return FindSkin(Skin::DefaultName); }
    // The first material of the first atlas that has a list of them; null when that list is empty or there is none.
    Orvid::Material* FirstMaterial() const;

    // Checks the names and works out what drawing needs. Reading a file does this; code that fills the data itself
    // calls it. Throws for a name that is not there.
    void Resolve();

    // World units for each unit of the skeleton, for the world component. A UI graphic draws a canvas unit for each.
    float scale = 0.01f;
    std::vector<Ref<SkeletonAtlas>> atlases;
    std::vector<Ref<BoneData>> bones;
    std::vector<Ref<SlotData>> slots;
    std::vector<Ref<Skin>> skins;
    std::vector<Ref<Animation>> animations;

private:
    void OnAfterDeserialize() override { Resolve(); }
    void ResolveAttachment(Attachment& attachment, const std::string& entryName) const;
};

}  // namespace Bolra
