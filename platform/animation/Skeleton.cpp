/*
 * Keeps a skeleton's pose and turns it into textured quads. Local bone poses come from the setup
 * data or from an animation, UpdateWorldTransform turns them into skeleton-space transforms, and
 * BuildMesh places the slots' attachments with those. BuildMesh works nothing out anew, so
 * UpdateWorldTransform must run after the last change to a bone or to the skeleton's position or
 * scale. Slots hold an attachment name beside the attachment found for it, and the lookup goes
 * through the chosen skin and then the default one.
 */
#include "platform/animation/Skeleton.h"

#include <cmath>

#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Bolra {
namespace {

using namespace Orvid;

constexpr float DegreesToRadians = 3.14159265358979f / 180;

template <class T>
T* FindByDataName(const std::vector<Ref<T>>& items, std::string_view name) {
    return FindNamed(items, name, [](const T& item) -> const std::string& { return item.Data().name; });
}

}  // namespace

ORVID_CLASS(Bone, "Bolra.Bone");
ORVID_CLASS(Slot, "Bolra.Slot");
ORVID_CLASS(Skeleton, "Bolra.Skeleton");

void Bone::Describe(Class<Bone>& type) {
    type.Property("data", [](const Bone& self) { return &self.Data(); })
        .Field("x", &Bone::x)
        .Field("y", &Bone::y)
        .Field("rotation", &Bone::rotation)
        .Field("scaleX", &Bone::scaleX)
        .Field("scaleY", &Bone::scaleY)
        .Field("worldX", &Bone::worldX, Scripted | ReadOnly)
        .Field("worldY", &Bone::worldY, Scripted | ReadOnly)
        .Property("worldRotation", &Bone::WorldRotation)
        .Method("SetToSetupPose", &Bone::SetToSetupPose);
}

// Touches the local pose alone; the world transform stays as it was until the next
// UpdateWorldTransform.
void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

float Bone::WorldRotation() const {
    // (a, c) is where the bone's x axis points, so a = 0 and c = 1 give 90. The result lies
    // between -180 and 180, whatever number of turns the local rotation holds, and takes in the
    // parents' rotation and any mirroring.
    return std::atan2(c, a) / DegreesToRadians;
}

void Slot::Describe(Class<Slot>& type) {
    type.Property("data", [](const Slot& self) { return &self.Data(); })
        .Field("color", &Slot::color)
        .Property("attachmentName", &Slot::AttachmentName)
        .Property("attachment", &Slot::GetAttachment);
}

void Skeleton::Describe(Class<Skeleton>& type) {
    type.Factory([](SkeletonData& data) { return New<Skeleton>(data); })
        .Property("data", [](const Skeleton& self) { return &self.Data(); })
        .Property("bones", &Skeleton::Bones)
        .Property("slots", &Skeleton::Slots)
        .Property("skin", &Skeleton::GetSkin)
        .Field("color", &Skeleton::color)
        .Property(
            "a", [](const Skeleton& self) { return self.color.a; },
            [](Skeleton& self, float alpha) { self.color.a = alpha; })
        .Field("scaleX", &Skeleton::scaleX)
        .Field("scaleY", &Skeleton::scaleY)
        .Field("x", &Skeleton::x)
        .Field("y", &Skeleton::y)
        .Method("FindBone", &Skeleton::FindBone)
        .Method("FindSlot", &Skeleton::FindSlot)
        .Method("SetSkin", Overload<std::string_view>(&Skeleton::SetSkin))
        .Method("SetAttachment", Overload<std::string_view, std::string_view>(&Skeleton::SetAttachment))
        .Method("SetToSetupPose", &Skeleton::SetToSetupPose)
        .Method("SetBonesToSetupPose", &Skeleton::SetBonesToSetupPose)
        .Method("SetSlotsToSetupPose", &Skeleton::SetSlotsToSetupPose)
        .Method("UpdateWorldTransform", &Skeleton::UpdateWorldTransform);
}

Skeleton::Skeleton(SkeletonData& data) : data(&data) {
    // Bones and slots are made in the order of the data, so the data's parentIndex, boneIndex and
    // slotIndex serve as indices into these lists too.
    for (const Ref<BoneData>& bone : data.bones) bones.push_back(New<Bone>(*bone));
    for (const Ref<SlotData>& slot : data.slots) {
        slots.push_back(New<Slot>(*slot));
        // Must be set before SetSlotsToSetupPose below, which finds attachments by this index.
        slots.back()->index = static_cast<int>(slots.size()) - 1;
    }
    // The bones took their setup pose in their own constructor, so just the slots are left to set.
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) const {
    return FindByDataName(bones, name);
}

Slot* Skeleton::FindSlot(std::string_view name) const {
    return FindByDataName(slots, name);
}

void Skeleton::SetSkin(std::string_view name) {
    Skin* found = data->FindSkin(name);
    if (!found) throw Error("the skeleton has no skin \"{}\"", name);
    SetSkin(found);
}

void Skeleton::SetSkin(Skin* value) {
    skin = value;
    // The names stay as they are, even where the lookup gives null, so a slot that is blank under
    // one skin shows again under a later skin that has its name.
    for (const Ref<Slot>& slot : slots) slot->attachment = GetAttachment(slot->index, slot->attachmentName);
}

Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    // An entry that is found ends the search even when its attachment is null, so a skin can blank
    // out what the default skin would show.
    for (const Skin* source : {skin.Get(), data->DefaultSkin()}) {
        if (const SkinEntry* entry = source ? source->FindEntry(slotIndex, name) : nullptr)
            return entry->attachment.Get();
    }
    return nullptr;
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) throw Error("the skeleton has no slot \"{}\"", slotName);
    SetAttachment(*slot, attachmentName);
}

void Skeleton::SetAttachment(Slot& slot, std::string_view attachmentName) const {
    // The name is kept even when no attachment is found for it, so that SetSkin can try it again.
    slot.attachmentName = attachmentName;
    slot.attachment = GetAttachment(slot.index, attachmentName);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (const Ref<Bone>& bone : bones) bone->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (const Ref<Slot>& slot : slots) {
        slot->color = slot->data->color;
        SetAttachment(*slot, slot->data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    // One pass is enough because SkeletonData::Resolve refuses a parent that does not come before
    // its child: the parent's transform is already this pass's when a child reads it.
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = *bones[i];
        const float cosine = std::cos(bone.rotation * DegreesToRadians);
        const float sine = std::sin(bone.rotation * DegreesToRadians);
        // The local matrix scales first and then rotates. A rotation of 90 with scaleX 2 and
        // scaleY 1 gives la = 0, lb = -1, lc = 2, ld = 0: the x axis points up with length 2.
        const float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
        const int parentIndex = bone.Data().parentIndex;
        if (parentIndex < 0) {
            // A bone without a parent takes the skeleton's own scale and position, and its
            // descendants get them through it. scaleX multiplies the row that yields x and scaleY
            // the row that yields y, so scaleX = -1 mirrors the finished pose rather than the
            // bone's own axes.
            bone.a = la * scaleX;
            bone.b = lb * scaleX;
            bone.c = lc * scaleY;
            bone.d = ld * scaleY;
            bone.worldX = bone.x * scaleX + x;
            bone.worldY = bone.y * scaleY + y;
            continue;
        }
        const Bone& parent = *bones[parentIndex];
        // The parent's matrix times the local one, so the local transform applies first.
        bone.a = parent.a * la + parent.b * lc;
        bone.b = parent.a * lb + parent.b * ld;
        bone.c = parent.c * la + parent.d * lc;
        bone.d = parent.c * lb + parent.d * ld;
        // The offset from the parent is in the parent's space, so the parent's rotation and scale
        // move the child as well.
        const Vector2 origin = parent.LocalToSkeleton({bone.x, bone.y});
        bone.worldX = origin.x;
        bone.worldY = origin.y;
    }
}

void Skeleton::BuildMesh(float unit, std::vector<SkeletonPart>& parts) const {
    // Counts the parts filled in this call. Entries beyond it are left over from an earlier call
    // and are reused before new ones are added.
    size_t used = 0;
    for (const Ref<Slot>& slot : slots) {
        const Attachment* attachment = slot->attachment.Get();
        // A slot that shows nothing does not end a run: the slots on both sides of it still share
        // a part if their page is the same.
        if (!attachment) continue;
        // Compared with the latest part alone. Pages A, A, B, A give three parts; joining the last
        // A to the first would draw it beneath B.
        if (used == 0 || parts[used - 1].page != attachment->page.Get()) {
            if (used == parts.size()) parts.emplace_back();
            parts[used].page = attachment->page.Get();
            parts[used].mesh.Clear();
            ++used;
        }
        const Bone& bone = *bones[slot->data->boneIndex];
        // The three colours multiply, so an alpha of 0.5 on both the skeleton and the slot leaves
        // 0.25 of the attachment's.
        const Color32 tint(color * slot->color * attachment->color);
        MeshData& mesh = parts[used - 1].mesh;
        // Indices count from the start of the part's mesh, which may already hold quads. For the
        // second quad first is 4, and its triangles are 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t corner = 0; corner < 4; ++corner) {
            const Vector2 point = bone.LocalToSkeleton(attachment->corners[corner]) * unit;
            mesh.vertices.push_back({{point.x, point.y, 0}, tint, attachment->uvs[corner]});
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // Drops the leftovers, which would otherwise show the geometry of an earlier pose.
    parts.resize(used);
}

}  // namespace Bolra
