/*
 * Turns press, drag and release on an object into a scale animation and a delegate call. A press
 * shrinks the object and marks the press as a possible click; a drag beyond the limit withdraws
 * that mark, and the click event calls the delegate only while the mark stands. isPointDown links
 * the handlers, so that a release after such a drag does not start the bounce again. The press
 * tween and the bounce sequence are kept in members so that a later event or destruction can kill
 * them.
 */
#include "world/pointer/BuildingClick.h"

#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"

namespace Morvane {

using Tween::Ease;
using Tween::Tweens;

ORVID_CLASS(BuildingClick, "Morvane.BuildingClick");

void BuildingClick::Describe(Class<BuildingClick>& type) {
    using Self = BuildingClick;
    type.Base<Behaviour>()
        .Property("clickStyle", &Self::ClickStyleNumber, &Self::SetClickStyleNumber, Stored | Scripted)
        .Field("ClickDelegate", &Self::ClickDelegate)
        .Field("clickScaleTime", &Self::clickScaleTime, Stored | Scripted)
        .Field("seq", &Self::seq)
        .Field("tween", &Self::tween)
        .Field("clickScaleVal", &Self::clickScaleVal, Stored | Scripted)
        .Field("clickScaleUp", &Self::clickScaleUp, Stored | Scripted)
        .Field("isPointDown", &Self::isPointDown, Stored | Scripted)
        .Field("ignoreDestance", &Self::ignoreDestance, Stored | Scripted)
        .Field("mBeginDragPos", &Self::mBeginDragPos, Stored)
        .Field("mIsClickBuild", &Self::mIsClickBuild, Stored)
        .StaticMethod("Get", &Get)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Method("excuteClick", &Self::excuteClick)
        .Method("OnDestroy", &Self::OnDestroy);
}

void BuildingClick::SetClickStyleNumber(int value) {
    // Checked before the cast, so a bad number throws and leaves the style as it was.
    if (value != static_cast<int>(QvClickStyle::None) && value != static_cast<int>(QvClickStyle::ScaleInOut))
        throw Error("{} is not a click style", value);
    clickStyle = static_cast<QvClickStyle>(value);
}

void BuildingClick::OnDestroy() {
    Tweens::Kill(tween);
    Tweens::Kill(seq);
}

void BuildingClick::OnPointerDown(UI::PointerEventData&) {
    mIsClickBuild = true;
    isPointDown = true;
    if (clickStyle != QvClickStyle::ScaleInOut) return;
    Tweens::Kill(tween);
    tween = Tweens::Scale(GetTransform(), Vector3::One() * clickScaleVal, clickScaleTime)->SetEase(Ease::OutExpo);
}

void BuildingClick::OnPointerUp(UI::PointerEventData&) {
    if (!std::exchange(isPointDown, false)) return;
    ResumeScale();
}

void BuildingClick::OnPointerClick(UI::PointerEventData&) {
    isPointDown = false;
    ResumeScale();
    if (mIsClickBuild) ClickDelegate(&Owner());
}

void BuildingClick::OnBeginDrag(UI::PointerEventData& eventData) {
    mBeginDragPos = eventData.position;
}

void BuildingClick::OnDrag(UI::PointerEventData& eventData) {
    // A distance equal to the limit still counts as a click: with 20, a move of (12, 16) is
    // exactly 20 and keeps it, while (13, 16) is about 20.6 and cancels it.
    if (!(Vector2::Distance(eventData.position, mBeginDragPos) > ignoreDestance)) return;
    mIsClickBuild = false;
    isPointDown = false;
    ResumeScale();
}

// The press tween is left running: the bounce is stepped after it, and outlasts it.
void BuildingClick::ResumeScale() {
    Tweens::Kill(seq);
    // The default 0.12 s gives 0.06 s up to 1.02 and 0.06 s back to 1.
    const float half = clickScaleTime * 0.5f;
    seq = Tweens::NewSequence();
    seq->Append(Tweens::Scale(GetTransform(), Vector3::One() * clickScaleUp, half)->SetEase(Ease::InExpo));
    seq->Append(Tweens::Scale(GetTransform(), Vector3::One(), half)->SetEase(Ease::OutExpo));
}

}  // namespace Morvane
