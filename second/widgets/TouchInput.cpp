/*
 * Builds the list of touches for a frame, falling back on the left mouse button when the device
 * has none. Callers in the same frame share one mouse track, so they all get the same movement,
 * whoever asks first.
 */
#include "second/widgets/TouchInput.h"

#include "platform/base/Statics.h"
#include "platform/scene/Time.h"

namespace Zelkin::Utility {

using namespace Orvid;

namespace {

// The mouse's position in this frame and the one before, taken once a frame whoever asks first.
struct MouseTrack {
    int frame = -1;
    Vector2 previous, current;
};

Vector2 MouseDelta() {
    MouseTrack& track = Global<MouseTrack>();
    if (track.frame != Time::FrameCount()) {
        // The first sample has no earlier one, so it stands for both positions and the movement is
        // zero, not a jump from the origin.
        track.previous = track.frame < 0 ? Input::MousePosition() : track.current;
        track.current = Input::MousePosition();
        track.frame = Time::FrameCount();
    }
    return track.current - track.previous;
}

TouchPhase MousePhase(Vector2 delta) {
    if (Input::GetMouseButtonDown(MouseButton::Left)) return TouchPhase::Began;
    if (Input::GetMouseButtonUp(MouseButton::Left)) return TouchPhase::Ended;
    return delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
}

}  // namespace

std::vector<Touch> CurrentTouches() {
    if (Input::TouchCount() > 0) return Input::Touches();
    // Taken before the button is looked at, so that the track also moves on while the button is
    // up; otherwise a press would begin with the whole distance since the last one.
    const Vector2 delta = MouseDelta();
    if (!Input::GetMouseButton(MouseButton::Left) && !Input::GetMouseButtonUp(MouseButton::Left)) return {};
    return {
        Touch{.fingerId = 0, .phase = MousePhase(delta), .position = Input::MousePosition(), .deltaPosition = delta}};
}

}  // namespace Zelkin::Utility
