/*
 * Fits effect objects to their surroundings with components that work independently of each other.
 * Those that set something once gather it in Awake and apply it in Start, so Start relies on Awake
 * having run. Those that must keep up with later changes, such as a new scale, sorting order or
 * child particle system, do their work again in each Update.
 */
#include "second/map/EffectFitting.h"

#include "platform/device/Screen.h"
#include "platform/types/Class.h"
#include "second/map/FollowComponents.h"

namespace Zelkin {

ORVID_CLASS(ParticleFollowScale, "Zelkin.ParticleFollowScale");
ORVID_CLASS(ParticleAutoScale::ScaleData, "Zelkin.ParticleAutoScale.ScaleData");
ORVID_CLASS(ParticleAutoScale, "Zelkin.ParticleAutoScale");
ORVID_CLASS(SpriteMaskAutoScale, "Zelkin.SpriteMaskAutoScale");
ORVID_CLASS(ParticleAutoMask, "Zelkin.ParticleAutoMask");
ORVID_CLASS(MeshRendererSortingOrder, "Zelkin.MeshRendererSortingOrder");
ORVID_CLASS(AnimationCtrl, "Zelkin.AnimationCtrl");

void ParticleFollowScale::Describe(Class<ParticleFollowScale>& type) {
    type.Base<Behaviour>();
}

// A system on this very object compares equal to itself and is skipped. Once a system has taken
// the scale over, its position factor is 1, so later frames do not move it further.
void ParticleFollowScale::Update() {
    const Vector3 own = GetTransform().LocalScale();
    const float a = own.x;
    for (ParticleSystem* system : GetComponents<ParticleSystem>(Among::Children, true)) {
        Transform& transform = system->GetTransform();
        if (!ScalesDiffer(transform.LocalScale(), own)) continue;
        const SceneObject* parent = system->Owner().Parent();
        // Read before the new scale is written, since the position grows by new over old: with an
        // own x of 2 and a system at x scale 1 and position 3, the system moves to 6.
        const float its = transform.LocalScale().x;
        // A system at a scale of 0 has no position to scale back from.
        if (parent && parent->Name() == system->Owner().Name() && its != 0) {
            transform.SetLocalPosition(transform.LocalPosition() * a / its);
        }
        transform.SetLocalScale(Vector3(a, own.y, a));
    }
}

void ParticleAutoScale::ScaleData::Describe(Class<ScaleData>& type) {
    type.Field("transform", &ScaleData::transform, Stored | Scripted)
        .Field("beginScale", &ScaleData::beginScale, Stored | Scripted);
}

void ParticleAutoScale::Describe(Class<ParticleAutoScale>& type) {
    type.Base<Behaviour>().Field("scaleDatas", &ParticleAutoScale::scaleDatas, Stored | Scripted);
}

// Records the scales as they are before Start changes them. The component's own object is left
// out, because scaling it would scale the objects below it a second time.
void ParticleAutoScale::Awake() {
    for (ParticleSystem* system : GetComponents<ParticleSystem>(Among::Children, true)) {
        if (&system->Owner() == &Owner()) continue;
        scaleDatas.push_back({&system->GetTransform(), system->GetTransform().LocalScale()});
    }
}

void ParticleAutoScale::Start() {
    const float r = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // A 1080 by 2400 screen has a ratio of 0.45, giving a factor of about 0.8; at the design's
    // ratio or wider the factor is 1 and the recorded scales are written back unchanged.
    const float factor = r < DesignAspect ? r / DesignAspect : 1;
    for (const ScaleData& data : scaleDatas) {
        if (data.transform) data.transform->SetLocalScale(data.beginScale * factor);
    }
}

void SpriteMaskAutoScale::Describe(Class<SpriteMaskAutoScale>& type) {
    type.Base<Behaviour>().Field("pRectTrans", &SpriteMaskAutoScale::pRectTrans, Scripted);
}

void SpriteMaskAutoScale::Awake() {
    pRectTrans = UI::Rect::Of(Owner().Parent());
}

void SpriteMaskAutoScale::Start() {
    // The height serves directly as the y scale, so a parent 300 units high gives a scale of 300.
    // A parent without a rectangle is reported here, not in Awake.
    const float height = Require(pRectTrans.Get()).Size().y;
    GetTransform().SetLocalScale(Vector3(GetTransform().LocalScale().x, height, 0));
}

void ParticleAutoMask::Describe(Class<ParticleAutoMask>& type) {
    type.Base<Behaviour>();
}

void ParticleAutoMask::Update() {
    // Searched anew each frame, so that systems added after the start are masked too.
    for (ParticleSystem* system : GetComponents<ParticleSystem>(Among::Children, true)) {
        system->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
}

void MeshRendererSortingOrder::Describe(Class<MeshRendererSortingOrder>& type) {
    type.Base<Behaviour>()
        .Field("sortingOrder", &MeshRendererSortingOrder::sortingOrder, Stored | Scripted)
        .Field("mr", &MeshRendererSortingOrder::mr, Scripted);
}

void MeshRendererSortingOrder::Start() {
    mr = GetComponent<MeshRenderer>();
}

void MeshRendererSortingOrder::Update() {
    // Copied each frame, so a script's change to the number reaches the renderer at the next
    // Update.
    if (mr) mr->sortingOrder = sortingOrder;
}

void AnimationCtrl::Describe(Class<AnimationCtrl>& type) {
    type.Base<Behaviour>()
        .Property(
            "Anim", [](const AnimationCtrl& self) { return self.anim; },
            [](AnimationCtrl& self, Animator* value) { self.anim = value; })
        .Field("clip", &AnimationCtrl::clip, Stored | Scripted);
}

void AnimationCtrl::Awake() {
    anim = GetComponent<Animator>();
}

void AnimationCtrl::Start() {
    // An empty clip name leaves the animator in whatever state it enters by itself.
    if (!clip.empty() && anim) anim->Play(clip);
}

}  // namespace Zelkin
