/*
 * Runs one tween on a press and a two-step sequence on a release. Both take their targets from
 * originScaleX through ScaleTo, not from the current scale, so presses in quick succession do not
 * add up. The tweens are held in fields, where a new one of the same kind or OnDestroy can kill
 * them.
 */
#include "ui/pointer/QvUIClickScale.h"

#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"
#include "ui/pointer/QvUIClickListener.h"

namespace Morvane {

using Tween::Ease;
using Tween::Tweens;

ORVID_CLASS(QvUIClickScale, "Morvane.QvUIClickScale");

void QvUIClickScale::Describe(Class<QvUIClickScale>& type) {
    using Self = QvUIClickScale;
    type.Base<Behaviour>()
        .Field("clickScaleTime", &Self::clickScaleTime, Stored | Scripted)
        .Field("clickScaleDown", &Self::clickScaleDown, Stored | Scripted)
        .Field("clickScaleUp", &Self::clickScaleUp, Stored | Scripted)
        .Field("seqUpTween", &Self::seqUpTween)
        .Field("downTween", &Self::downTween)
        .StaticMethod("Get", &Get)
        .Method("SetOriginScaleX", &Self::SetOriginScaleX)
        .Method("CheckValid", &Self::CheckValid)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp);
}

void QvUIClickScale::Awake() {
    if (!bSetOriginScale) originScaleX = GetTransform().LocalScale().x;
}

void QvUIClickScale::OnDestroy() {
    Tweens::Kill(downTween);
    Tweens::Kill(seqUpTween);
}

// Clearing bSet keeps the present value; Awake replaces it if that has yet to run.
void QvUIClickScale::SetOriginScaleX(bool bSet, float scaleX) {
    bSetOriginScale = bSet;
    if (bSet) originScaleX = scaleX;
}

bool QvUIClickScale::CheckValid() const {
    const QvUIClickListener* listener = GetComponent<QvUIClickListener>();
    return listener && listener->IsEnabled();
}

void QvUIClickScale::OnPointerDown(UI::PointerEventData&) {
    if (!CheckValid()) return;
    Tweens::Kill(downTween);
    downTween = ScaleTo(clickScaleDown, clickScaleTime, Ease::OutExpo);
}

// A press tween that still runs is left to finish: the bounce is stepped after it, and outlasts it.
void QvUIClickScale::OnPointerUp(UI::PointerEventData&) {
    if (!CheckValid()) return;
    Tweens::Kill(seqUpTween);
    seqUpTween = Tweens::NewSequence();
    // Half the time each way. With a resting scale of 2 and the default factors, the press goes to
    // 1.9, and this goes to 2.04 and then back to 2, in 0.06 seconds each.
    seqUpTween->Append(ScaleTo(clickScaleUp, clickScaleTime / 2, Ease::InExpo));
    seqUpTween->Append(ScaleTo(1, clickScaleTime / 2, Ease::OutExpo));
}

// All three axes get the same value, so the object is expected to have an even scale.
Ref<Tween::Animation> QvUIClickScale::ScaleTo(float factor, float seconds, Ease ease) const {
    return Tweens::Scale(GetTransform(), Vector3::One() * (originScaleX * factor), seconds)->SetEase(ease);
}

}  // namespace Morvane
