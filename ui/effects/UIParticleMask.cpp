/*
 * Limits particles to the scroll views above them by writing four world-space edges into the
 * renderer's materials. MaskRenderRect walks up the parents and remembers the views that supply
 * edges, while CollectRenderRect lets a view claim one axis or both. The two axis flags carry the
 * progress of such a pass from view to view. Update repeats the pass over the remembered views at
 * intervals and writes the materials only when an edge has moved.
 */
#include "ui/effects/UIParticleMask.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "platform/ui/controls/ScrollView.h"
#include "ui/scroll/QvUIScrollRect.h"

namespace Morvane {
namespace {

using RectType = UIParticleMaskRect::UIParticleMaskRectType;

const BuiltInShader shader{
#include "ui/effects/shaders/ClippedParticles.shader.inc"
};

bool IsScrollView(const SceneObject& object) {
    return object.GetComponent<UI::ScrollView>() || object.GetComponent<QvUIScrollRect>();
}

std::vector<ParticleSystem*> ParticleSystemsIn(const SceneObject* object) {
    return object ? object->GetComponents<ParticleSystem>(Among::Children) : std::vector<ParticleSystem*>();
}

}  // namespace

ORVID_CLASS(UIParticleMask, "Morvane.UIParticleMask");
ORVID_CLASS(UIParticleMaskRect, "Morvane.UIParticleMaskRect");
ORVID_ENUM(RectType, "Morvane.UIParticleMaskRect.UIParticleMaskRectType", Self, Next, Horizontal, Vertical);

void UIParticleMaskRect::Describe(Class<UIParticleMaskRect>& type) {
    type.Base<Behaviour>().Field("rectType", &UIParticleMaskRect::rectType, Stored);
}

void UIParticleMask::Describe(Class<UIParticleMask>& type) {
    type.Base<Behaviour>()
        .Field("tickRefreshTime", &UIParticleMask::tickRefreshTime, Stored | Scripted)
        .Method("MaskRenderRect", &UIParticleMask::MaskRenderRect)
        .StaticMethod("AddParticleMask", &AddParticleMask)
        .StaticMethod("ChangeAllRect", &ChangeAllRect);
}

void UIParticleMask::AddParticleMask(SceneObject* go) {
    // A system that already has a mask keeps it, so repeated calls add no second one.
    for (const ParticleSystem* system : ParticleSystemsIn(go)) system->Owner().GetOrAddComponent<UIParticleMask>();
}

void UIParticleMask::ChangeAllRect(SceneObject* go) {
    for (const ParticleSystem* system : ParticleSystemsIn(go)) {
        if (auto* mask = system->GetComponent<UIParticleMask>()) mask->MaskRenderRect();
    }
}

void UIParticleMask::MaskRenderRect() {
    // Only the flags start afresh. An axis that no view claims keeps its last edges, at first -10
    // and 10.
    mIsUseHorizontal = mIsUseVertical = false;
    mRectTransformList.clear();
    for (const SceneObject* above = Owner().Parent(); above && !HasBothAxes(); above = above->Parent()) {
        UI::Rect* rect = UI::Rect::Of(above);
        if (IsScrollView(*above) && CollectRenderRect(rect)) mRectTransformList.emplace_back(rect);
    }
    // Without a claimed axis the materials stay untouched.
    if (mIsUseHorizontal || mIsUseVertical) ResetRenderRect();
}

bool UIParticleMask::CollectRenderRect(const UI::Rect* tectTrans) {
    if (!tectTrans) return false;
    const auto* marker = tectTrans->GetComponent<UIParticleMaskRect>();
    const RectType rectType = marker ? marker->rectType : RectType::Self;
    if (rectType == RectType::Next) return false;
    if (rectType == RectType::Self) {
        mIsUseHorizontal = mIsUseVertical = true;
        ChangeRenderRect(tectTrans);
        return true;
    }
    const bool isHorizontal = rectType == RectType::Horizontal;
    // Claims the axis and learns whether it was taken before. Of two Horizontal views, one inside
    // the other, the inner is asked first and supplies the edges; the outer returns false and is
    // not remembered.
    if (std::exchange(isHorizontal ? mIsUseHorizontal : mIsUseVertical, true)) return false;
    TakeEdges(*tectTrans, isHorizontal ? UI::HorizontalAxis : UI::VerticalAxis);
    return true;
}

void UIParticleMask::ChangeRenderRect(const UI::Rect* tectTrans) {
    if (!tectTrans) return;
    TakeEdges(*tectTrans, UI::HorizontalAxis);
    TakeEdges(*tectTrans, UI::VerticalAxis);
}

void UIParticleMask::TakeEdges(const UI::Rect& rect, int axis) {
    const UI::Rect::Corners corners = rect.WorldCorners();
    edges.min[axis] = corners[0][axis];
    edges.max[axis] = corners[2][axis];
}

void UIParticleMask::ResetRenderRect() {
    for (const Ref<Material>& material : Require(GetComponent<Renderer>()).GetMaterials()) {
        if (!material) continue;
        material->SetFloat("_MinX", edges.min.x);
        material->SetFloat("_MinY", edges.min.y);
        material->SetFloat("_MaxX", edges.max.x);
        material->SetFloat("_MaxY", edges.max.y);
    }
    // Kept so that HasMoved compares with what was last written, not with the last look.
    writtenEdges = edges;
}

bool UIParticleMask::HasMoved() const {
    const auto isSame = [](Vector2 a, Vector2 b) { return Approximately(a.x, b.x) && Approximately(a.y, b.y); };
    return !isSame(edges.min, writtenEdges.min) || !isSame(edges.max, writtenEdges.max);
}

void UIParticleMask::Update() {
    mTickTime += Time::DeltaTime();
    // With 0.1 and frames of 0.04 seconds, the third frame reaches 0.12 and triggers a look. The
    // count then restarts at 0, without the 0.02 left over.
    if (!(mTickTime > tickRefreshTime)) return;
    mTickTime = 0;
    mIsUseHorizontal = mIsUseVertical = false;
    // Parents are not searched here, so an object that moves under another view needs
    // MaskRenderRect. The markers are read again, and a destroyed view gives null, which claims
    // nothing.
    for (const Handle<UI::Rect>& rect : mRectTransformList) {
        if (!HasBothAxes()) CollectRenderRect(rect.Get());
    }
    if (HasMoved()) ResetRenderRect();
}

}  // namespace Morvane
