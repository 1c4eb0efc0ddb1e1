/*
 * Turns the first touch, or the left mouse button when there is no touch, into start, move, end
 * and cancel events for one press at a time. Update picks the source in each frame, and the
 * source's state leads to Begin, Move or Stop. These share isTouchStart: Begin sets it, Move needs
 * it and Stop clears it, so a press that did not begin is not reported as moved or ended.
 */
#include "ui/touch/QvSimpleTouch.h"

#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/types/Class.h"
#include "platform/ui/events/EventSystem.h"

namespace Morvane {
namespace {

bool IsOutOfView(Vector3 screenPoint) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 point = camera->ScreenToViewportPoint(screenPoint);
    return point.x < 0 || point.x > 1 || point.y < 0 || point.y > 1;
}

}  // namespace

ORVID_CLASS(QvSimpleTouch, "Morvane.QvSimpleTouch");

void QvSimpleTouch::Describe(Class<QvSimpleTouch>& type) {
    type.Base<Behaviour>()
        .Field("on_TouchStart", &QvSimpleTouch::on_TouchStart)
        .Field("on_TouchMove", &QvSimpleTouch::on_TouchMove)
        .Field("on_TouchEnd", &QvSimpleTouch::on_TouchEnd)
        .Field("on_TouchCancel", &QvSimpleTouch::on_TouchCancel);
}

void QvSimpleTouch::Update() {
    if (!UI::EventSystem::Current()) return;
    Input::TouchCount() > 0 ? FollowTouch() : FollowMouse();
}

void QvSimpleTouch::OnApplicationFocus(bool hasFocus) {
    // Listeners get a default position here, not the last one known.
    if (!hasFocus) Stop(on_TouchCancel, {});
}

void QvSimpleTouch::FollowTouch() {
    const Touch touch = Input::GetTouch(0);
    const Vector3 position(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began: return Begin(position);
        case TouchPhase::Moved: return Move(position);
        case TouchPhase::Ended: return Stop(on_TouchEnd, position);
        case TouchPhase::Canceled: return Stop(on_TouchCancel, position);
        case TouchPhase::Stationary: return;
    }
}

void QvSimpleTouch::FollowMouse() {
    const Vector3 position(Input::MousePosition());
    if (Input::GetMouseButtonUp(MouseButton::Left)) return Stop(on_TouchEnd, position);
    if (!Input::GetMouseButton(MouseButton::Left)) return;
    // Tested before Begin, so a press outside the view starts nothing. Coming back with the button
    // still held resumes nothing either, as Stop has cleared the flag.
    if (IsOutOfView(position)) return Stop(on_TouchCancel, position);
    Input::GetMouseButtonDown(MouseButton::Left) ? Begin(position) : Move(position);
}

void QvSimpleTouch::Begin(Vector3 position) {
    startPosition = lastPosition = position;
    isTouchStart = true;
    on_TouchStart(position);
}

void QvSimpleTouch::Move(Vector3 position) {
    // A mouse held still leads here in frame after frame, and the exact comparison keeps those
    // repeats from the listeners.
    if (!isTouchStart || position.IsExactly(lastPosition)) return;
    lastPosition = position;
    on_TouchMove(position);
}

void QvSimpleTouch::Stop(const Event<Vector3>& event, Vector3 position) {
    // The flag is cleared before the listeners run. A press cancelled on leaving the view thus
    // gives no end event when the button is released later.
    if (std::exchange(isTouchStart, false)) event(position);
}

}  // namespace Morvane
