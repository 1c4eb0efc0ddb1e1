/*
 * Drives a dissolve by writing a threshold, a start point and a greatest distance into the image's
 * material. Start fetches the material first, because the setters skip their write while there is
 * none. It then sets the distance and puts the start point at the left top.
 */
#include "ui/effects/UIDissolveFromPoint.h"

#include "platform/types/Class.h"
#include "platform/ui/Image.h"

namespace Morvane {
namespace {

const BuiltInShader shader{
#include "ui/effects/shaders/DissolveFromPoint.shader.inc"
};

}  // namespace

ORVID_CLASS(UIDissolveFromPoint, "Morvane.UIDissolveFromPoint");

void UIDissolveFromPoint::Describe(Class<UIDissolveFromPoint>& type) {
    type.Base<UI::UIBehaviour>().Method("SetThreshold", &UIDissolveFromPoint::SetThreshold, Internal);
}

void UIDissolveFromPoint::Start() {
    m_Material = Require(GetComponent<UI::Image>()).GetMaterial();
    CalculateDistance();
    BurndLeftTop();
}

void UIDissolveFromPoint::SetThreshold(float threshold) {
    if (m_Material) m_Material->SetFloat("_Threshold", Clamp01(threshold));
}

void UIDissolveFromPoint::SetStartPoint(float x, float y) {
    const Vector2 point = CalculateStartPoint(x, y);
    if (m_Material) m_Material->SetVector("_StartPoint", {point.x, point.y, 0, 1});
}

void UIDissolveFromPoint::CalculateDistance() {
    const Vector2 size = GetRect().SizeDelta();
    // The longer side counts: 300 by 400 gives 400.
    if (m_Material) m_Material->SetFloat("_MaxDistance", std::max(size.x, size.y));
}

void UIDissolveFromPoint::BurndLeftTop() {
    const Vector2 half = GetRect().SizeDelta() / 2;
    // The half is rounded down before the sign is applied: 101 by 51 gives the offset (-50, 25).
    SetStartPoint(-std::floor(half.x), std::floor(half.y));
}

}  // namespace Morvane
