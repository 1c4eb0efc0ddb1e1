#include "platform/device/Input.h"

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/device/InputState.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

InputState& State() {
    return Global<InputState>();
}

void DescribeTouch(Class<Touch>& type) {
    type.Field("fingerId", &Touch::fingerId)
        .Field("phase", &Touch::phase)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("deltaTime", &Touch::deltaTime)
        .Field("tapCount", &Touch::tapCount);
}

// Scripts make these, as tables too, to press a key on an input field.
void DescribeKeyEvent(Class<KeyEvent>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Constructor<>()
        .Field("keyCode", &KeyEvent::keyCode, Both)
        .Field("character", &KeyEvent::character, Both)
        .Field("shift", &KeyEvent::shift, Both)
        .Field("control", &KeyEvent::control, Both)
        .Field("alt", &KeyEvent::alt, Both)
        .Field("command", &KeyEvent::command, Both);
}

}  // namespace

ORVID_CLASS(Input, "Orvid.Input");
ORVID_CLASS_WITH(KeyEvent, "Orvid.KeyEvent", DescribeKeyEvent);
ORVID_CLASS_WITH(Touch, "Orvid.Touch", DescribeTouch);
ORVID_ENUM(TouchPhase, "Orvid.TouchPhase", Began, Moved, Stationary, Ended, Canceled);

void Input::Describe(Class<Input>& type) {
    type.StaticProperty("touchCount", &TouchCount)
        .StaticProperty("touchSupported", &IsTouchSupported)
        .StaticProperty("mousePosition", [] { return Vector3(MousePosition()); })
        .StaticProperty("mouseScrollDelta", &MouseScrollDelta)
        .StaticProperty("compositionString", &CompositionString)
        .StaticProperty("acceleration", &Acceleration)
        .StaticMethod("GetTouch", &GetTouch)
        .StaticMethod("GetMouseButton", &GetMouseButton)
        .StaticMethod("GetMouseButtonDown", &GetMouseButtonDown)
        .StaticMethod("GetMouseButtonUp", &GetMouseButtonUp)
        .StaticMethod("GetKey", &GetKey)
        .StaticMethod("GetKeyDown", &GetKeyDown)
        .StaticMethod("GetKeyUp", &GetKeyUp);
}

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

Touch Input::GetTouch(int index) {
    return At(State().touches, index);
}

bool Input::IsTouchSupported() {
    return Application::IsMobilePlatform() || TouchCount() > 0;
}

Vector2 Input::MousePosition() {
    return State().mousePosition;
}

Vector2 Input::MouseScrollDelta() {
    return State().scrollDelta;
}

bool Input::GetMouseButton(int button) {
    return State().buttons.held.contains(button);
}

bool Input::GetMouseButtonDown(int button) {
    return State().buttons.wentDown.contains(button);
}

bool Input::GetMouseButtonUp(int button) {
    return State().buttons.wentUp.contains(button);
}

bool Input::GetKey(KeyCode key) {
    return State().keys.held.contains(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return State().keys.wentDown.contains(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return State().keys.wentUp.contains(key);
}

std::optional<KeyEvent> Input::PopKeyEvent() {
    auto& events = State().keyEvents;
    if (events.empty()) return std::nullopt;
    KeyEvent next = std::move(events.front());
    events.pop_front();
    return next;
}

const std::u16string& Input::CompositionString() {
    return State().composition;
}

CompositionMode Input::GetCompositionMode() {
    return State().compositionMode;
}

void Input::SetCompositionMode(CompositionMode mode) {
    if (std::exchange(State().compositionMode, mode) == CompositionMode::On && mode != CompositionMode::On)
        State().composition.clear();
}

Vector2 Input::CompositionCursorPosition() {
    return State().compositionCursor;
}

void Input::SetCompositionCursorPosition(Vector2 position) {
    State().compositionCursor = position;
}

Vector3 Input::Acceleration() {
    return State().acceleration;
}

}  // namespace Orvid
