/*
 * Drives one named float property of an image's material over time. The setters store a start, an
 * end and a duration through Animate, and Update advances the clock and writes the interpolated
 * value. A new animation replaces the running one, since there is a single set of these fields.
 */
#include "ui/effects/QvUIMelt.h"

#include "platform/base/Error.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr float MoveSeconds = 0.5f;
constexpr float OffsetPerIndex = 0.01f;

}  // namespace

ORVID_CLASS(QvUIMelt, "Morvane.QvUIMelt");

void QvUIMelt::Describe(Class<QvUIMelt>& type) {
    type.Base<Behaviour>()
        .Field("materialArr", &QvUIMelt::materialArr, Stored | Scripted)
        .StaticMethod("Get", &Get)
        .Method("OnSetFloatVlaue", &QvUIMelt::OnSetFloatVlaue)
        .Method("OnSetLerpVlaue", &QvUIMelt::OnSetLerpVlaue)
        .Method("OnSkipVlaue", &QvUIMelt::OnSkipVlaue)
        .Method("CutIndexMaterial", &QvUIMelt::CutIndexMaterial)
        .Method("UpdateMove", &QvUIMelt::UpdateMove);
}

UI::Image& QvUIMelt::FindImage() {
    if (!imagerMat) imagerMat = GetComponent<UI::Image>();
    return *imagerMat;
}

void QvUIMelt::OnSetFloatVlaue(std::string_view keyStr, float value) {
    if (Material* material = FindImage().GetMaterial()) material->SetFloat(keyStr, value);
}

void QvUIMelt::OnSetLerpVlaue(std::string keyStr, float value, float value2, float time) {
    // Shows the start value without waiting for the next Update. It also fills the image handle,
    // without which Update does nothing.
    OnSetFloatVlaue(keyStr, value);
    _keyStr = std::move(keyStr);
    Animate(value, value2, time);
}

void QvUIMelt::CutIndexMaterial(int index) {
    if (Material* material = At(*materialArr, index).Get()) FindImage().SetMaterial(material);
}

void QvUIMelt::UpdateMove(int /*index1*/, int index2) {
    // An index2 of 30 gives an end value of 0.3. Nothing moves until OnSetLerpVlaue has named a
    // property.
    Animate(mat->GetTextureOffset("_tex").y, static_cast<float>(index2) * OffsetPerIndex, MoveSeconds);
}

void QvUIMelt::Animate(float from, float to, float time) {
    _currentLerpTime = 0;
    _lerpTime = time;
    _lerpVlaue1 = from;
    _lerpVlaue2 = to;
}

void QvUIMelt::Start() {
    if (const auto* image = GetComponent<UI::Image>()) mat = image->GetMaterial();
}

void QvUIMelt::Update() {
    // The time is tested before it advances, so the step that passes the end is still written.
    if (!imagerMat || !_keyStr || !(_currentLerpTime <= _lerpTime)) return;
    _currentLerpTime += Time::DeltaTime() * _times;
    // A duration of zero would divide by zero; it counts as finished, and the end value is written
    // in one step.
    const float progress = _lerpTime > 0 ? _currentLerpTime / _lerpTime : 1;
    OnSetFloatVlaue(*_keyStr, Lerp(_lerpVlaue1, _lerpVlaue2, progress));
}

}  // namespace Morvane
