/*
 * Neither function keeps state: the caller owns the pending flag, both points and the speed, and
 * must pass the same ones each frame. Read replaces the speed while a finger moves, and Coast
 * returns the next smaller value.
 */
#include "world/standalone/FingerDrag.h"

#include "platform/device/Input.h"
#include "platform/ui/events/EventSystem.h"

using namespace Orvid;

namespace FingerDrag {
namespace {

constexpr float Resting = 0.01f;

bool IsOverAnObject() {
    const UI::EventSystem* system = UI::EventSystem::Current();
    return system && system->IsPointerOverObject();
}

Vector3 WorldAt(const Camera& camera, Vector2 screen) {
    return camera.ScreenToWorldPoint(Vector3(screen.x, screen.y, camera.nearClipPlane));
}

}  // namespace

void Read(const Camera& camera, bool& pending, Vector2& beginP, Vector2& endP, Vector3& speed) {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.empty() || IsOverAnObject()) return;
    if (!pending) {
        // The flag stays set until one finger is left, so lifting one of two restarts the drag at
        // the other and does not jump.
        pending = std::ranges::any_of(touches, [](const Touch& touch) {
            return touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended ||
                   touch.phase == TouchPhase::Canceled;
        });
    }
    if (touches.size() != 1) return;
    const Touch& touch = touches.front();
    if (pending) {
        beginP = touch.position;
        speed = {};
        pending = false;
    } else if (touch.phase == TouchPhase::Moved) {
        endP = touch.position;
        speed = WorldAt(camera, endP) - WorldAt(camera, beginP);
    }
}

float Coast(float speed, float step) {
    if (std::abs(speed) < Resting) return 0;
    const float slower = speed > 0 ? speed - step : speed + step;
    // With a step of 0.2, a speed of 0.3 becomes 0.1 and then 0, since -0.1 would reverse the
    // motion.
    return (slower > 0) == (speed > 0) ? slower : 0;
}

}  // namespace FingerDrag
