/*
 * Follows a target by sending its rectangle, in canvas space, to the image's material as _Area.
 * LateUpdate computes the rectangle each time but passes it to SetClipRect only when it differs
 * from the last one.
 */
#include "ui/effects/UIHollowOut.h"

#include "platform/types/Class.h"
#include "platform/ui/Image.h"

namespace Morvane {
namespace {

const BuiltInShader shader{
#include "ui/effects/shaders/HollowOut.shader.inc"
};

}  // namespace

ORVID_CLASS(UIHollowOut, "Morvane.UIHollowOut");

void UIHollowOut::Describe(Class<UIHollowOut>& type) {
    type.Base<Behaviour>()
        .Field("m_Target", &UIHollowOut::m_Target, Stored | Scripted)
        .Field("m_Canvas", &UIHollowOut::m_Canvas, Stored | Scripted)
        .Method("Awake", &UIHollowOut::Awake)
        .Method("GetTargetRect", &UIHollowOut::GetTargetRect);
}

void UIHollowOut::Awake() {
    m_Material = Require(GetComponent<UI::Image>()).GetMaterial();
}

Vector4 UIHollowOut::GetTargetRect(const UI::Rect* target) const {
    if (!m_Canvas || !target) return {};
    const UI::Rect::Corners corners = target->WorldCorners();
    // Corners 0 and 2 lie opposite each other, so two points describe the whole rectangle.
    const Vector3 low = m_Canvas->InverseTransformPoint(corners[0]);
    const Vector3 high = m_Canvas->InverseTransformPoint(corners[2]);
    return {low.x, low.y, high.x, high.y};
}

void UIHollowOut::SetClipRect(Vector4 rect) {
    if (m_Material) m_Material->SetVector("_Area", rect);
}

void UIHollowOut::LateUpdate() {
    const Vector4 rect = GetTargetRect(m_Target.Get());
    // A target that is gone yields zeros, which differ from its last rectangle and so are written
    // once.
    if (rect == oldRect) return;
    oldRect = rect;
    SetClipRect(rect);
}

}  // namespace Morvane
