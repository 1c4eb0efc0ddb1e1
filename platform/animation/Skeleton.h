// One posed instance of skeleton data: its bones' local poses and world transforms, and what each slot shows.
#pragma once

#include "platform/animation/SkeletonData.h"
#include "platform/render/MeshData.h"

namespace Bolra {

class Bone final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<Bone>& type);

    explicit Bone(BoneData& data) : data(&data) { SetToSetupPose(); }
    Bone() = default;

    BoneData& Data() const { return *data; }
    void SetToSetupPose();
    // Of a point in the bone's space, in the skeleton's.
    Orvid::Vector2 LocalToSkeleton(Orvid::Vector2 point) const {
        return {a * point.x + b * point.y + worldX, c * point.x + d * point.y + worldY};
    }
    // Of the bone's x axis, in degrees.
    float WorldRotation() const;

    // The local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // The skeleton-space transform that UpdateWorldTransform works out.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

private:
    Ref<BoneData> data;
};

class Slot final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<Slot>& type);

    explicit Slot(SlotData& data) : color(data.color), data(&data) {}
    Slot() = default;

    SlotData& Data() const { return *data; }
    // The name of what it shows, empty for nothing. An attachment of a name that neither skin has is null.
    const std::string& AttachmentName() const { return attachmentName; }
    Attachment* GetAttachment() const { return attachment.Get(); }

    Color color = Color::White();

private:
    friend class Skeleton;

    Ref<SlotData> data;
    int index = 0;
    std::string attachmentName;
    // Held, since a script may take it out of its skin while it is shown.
    Ref<Attachment> attachment;
};

// One run of slots that share an atlas page.
struct SkeletonPart {
    Orvid::Material* page = nullptr;
    Orvid::MeshData mesh;
};

class Skeleton final : public Orvid::Entity {
public:
    static void Describe(Orvid::Class<Skeleton>& type);

    explicit Skeleton(SkeletonData& data);
    Skeleton() = default;

    SkeletonData& Data() const { return *data; }
    const std::vector<Ref<Bone>>& Bones() const { return bones; }
    const std::vector<Ref<Slot>>& Slots() const { return slots; }
    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;

    // Null for the default skin alone.
    Skin* GetSkin() const { return skin.Get(); }
    // Shows at once: every slot looks its attachment up again. Throws for a skin that the data does not have.
    void SetSkin(std::string_view name);
    void SetSkin(Skin* value);
    // The first entry of that name in the skin, or else in the default skin; null for neither.
    Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    // Throws for a slot that is not there; an empty name hides it.
    void SetAttachment(std::string_view slotName, std::string_view attachmentName);
    void SetAttachment(Slot& slot, std::string_view attachmentName) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Fills one part for each run of slots on the same page, in draw order, in the skeleton's units times `unit`.
    // The parts keep their capacity from one call to the next.
    void BuildMesh(float unit, std::vector<SkeletonPart>& parts) const;

    // Multiplies every slot's colour.
    Color color = Color::White();
    // A negative x scale mirrors it.
    float scaleX = 1, scaleY = 1;
    float x = 0, y = 0;

private:
    Ref<SkeletonData> data;
    std::vector<Ref<Bone>> bones;
    std::vector<Ref<Slot>> slots;
    Ref<Skin> skin;
};

}  // namespace Bolra
