/*
 * Sorts a press into a click or a long press. OnPointerDown notes the time and the place, Update
 * measures how long the press has lasted, and OnPointerClick weighs the drag, the long press and
 * the distance. A release, an exit, a single long press or disabling ends the press, but only the
 * first two call onPointerUp.
 */
#include "ui/pointer/QvUIClickListener.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "ui/pointer/QvUIDrag.h"
#include "ui/pointer/QvUITouchEffect.h"

namespace Morvane {

ORVID_CLASS(QvUIClickListener, "Morvane.QvUIClickListener");

void QvUIClickListener::Describe(Class<QvUIClickListener>& type) {
    using Self = QvUIClickListener;
    type.Base<Behaviour>()
        .Field("onClick", &Self::onClick)
        .Field("onPointerUp", &Self::onPointerUp)
        .Field("onPointerDown", &Self::onPointerDown)
        .Field("onLongClick", &Self::onLongClick)
        .Field("longPressRepeat", &Self::longPressRepeat, Stored | Scripted)
        .Field("longPressThreshold", &Self::longPressThreshold, Stored | Scripted)
        .Field("clickDisLimit", &Self::clickDisLimit, Stored | Scripted)
        .StaticMethod("Get", &Get)
        .Method("CheckDistance", &Self::CheckDistance)
        .Method("CheckValid", &Self::CheckValid)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerUp", &Self::OnPointerUp)
        .Method("OnPointerExit", &Self::OnPointerExit)
        .Method("excuteClick", &Self::excuteClick);
}

// The limit itself still counts: with 10, a press at (0, 0) and a click at (6, 8) are exactly 10
// apart and pass.
bool QvUIClickListener::CheckDistance(Vector2 pos) const {
    return clickDisLimit < 0 || Vector2::Distance(startPos, pos) <= clickDisLimit;
}

bool QvUIClickListener::CheckValid() const {
    const QvUIDrag* drag = GetComponent<QvUIDrag>();
    return !drag || !drag->isDraging;
}

void QvUIClickListener::OnPointerClick(UI::PointerEventData& eventData) {
    const bool wasLongPress = longPressThreshold > 0 && bLongClick;
    if (CheckValid() && !wasLongPress && CheckDistance(eventData.position)) excuteClick();
}

void QvUIClickListener::OnPointerDown(UI::PointerEventData& eventData) {
    if (!CheckValid()) return;
    pointerDownTime = Time::Now();
    isPointerDown = true;
    startPos = eventData.position;
    onPointerDown(&Owner());
}

void QvUIClickListener::EndPress() {
    // After a single long press isPointerDown is already false, so bLongClick stays set and
    // OnPointerClick drops the click. A release after an exit ends here too, so onPointerUp comes
    // once for a press.
    if (!isPointerDown) return;
    isPointerDown = bLongClick = false;
    onPointerUp(&Owner());
}

void QvUIClickListener::Update() {
    const bool isDue = isPointerDown && longPressThreshold > 0 && Time::Now() - pointerDownTime > longPressThreshold;
    if (!isDue) return;
    bLongClick = true;
    // Guarded, or a callback that fails would be called again in every frame.
    Guarded([this] {
        if (onLongClick) QvUITouchEffect::DoPlayTouchEffect();
        onLongClick(&Owner());
    });
    if (longPressRepeat) {
        // The next interval starts at this frame: with a threshold of 0.5, a call at 10.6 is
        // followed by one after 11.1.
        pointerDownTime = Time::Now();
    } else {
        isPointerDown = false;
    }
}

}  // namespace Morvane
