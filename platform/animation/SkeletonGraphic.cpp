/*
 * Shows a skeleton on a canvas by stepping a SkeletonPlayer and drawing the mesh parts that the
 * player fills. Update only advances the animation; LateUpdate then poses it and marks the
 * vertices dirty, and Paint reads the parts of the last pose. The skeleton is built in Initialize,
 * reached from Awake, NewOn or a script.
 */
#include "platform/animation/SkeletonGraphic.h"

#include "platform/animation/SkeletonStartDescription.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Rect.h"

namespace Bolra {

using namespace Orvid;

ORVID_CLASS(SkeletonGraphic, "Bolra.SkeletonGraphic");

void SkeletonGraphic::Describe(Class<SkeletonGraphic>& type) {
    // The lambda lets scripts call NewOn with two arguments, because a function pointer would not
    // carry the default name.
    type.Base<UI::MaskableGraphic>().StaticMethod(
        "NewOn", [](SkeletonData& data, Transform* parent) -> SkeletonGraphic& { return NewOn(data, parent); });
    DescribeStart(type, "startingAnimation", "startingLoop");
}

SkeletonGraphic& SkeletonGraphic::NewOn(SkeletonData& data, Transform* parent, std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.AddComponent<UI::Rect>();
    if (parent) object.GetTransform().SetParent(parent, false);
    SkeletonGraphic& graphic = object.AddComponent<SkeletonGraphic>();
    graphic.skeletonDataAsset = &data;
    graphic.Initialize(true);
    return graphic;
}

void SkeletonGraphic::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    // Marked before the build, because the player drops its old parts first and may then throw for
    // an unknown skin or animation.
    SetVerticesDirty();
    player.Initialize(skeletonDataAsset.Get(), start);
    player.Pose(1);
}

void SkeletonGraphic::Paint(Painter& painter, const Matrix& toSpace, DrawState state, Color fade) {
    for (const SkeletonPart& part : player.Parts()) {
        state.material = GetMaterial() ? GetMaterial() : part.page;
        state.texture = part.page ? part.page->MainTexture() : nullptr;
        painter.Draw(part.mesh, toSpace, state, fade * GetColor());
    }
}

void SkeletonGraphic::Awake() {
    Initialize(false);
}

void SkeletonGraphic::Update() {
    player.Step(Time::DeltaTime());
}

void SkeletonGraphic::LateUpdate() {
    if (!IsValid()) return;
    player.Pose(1);
    SetVerticesDirty();
}

// Its parts are drawn by Paint.
void SkeletonGraphic::OnPopulateMesh(MeshData&) {}

}  // namespace Bolra
