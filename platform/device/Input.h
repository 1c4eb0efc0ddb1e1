// What the user does in this frame: touches, the mouse, keys and typed text. It holds still for the whole frame.
// Positions are screen pixels from the bottom left. InputFeed.h has the other side, where input enters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/device/KeyCode.h"
#include "platform/types/Entity.h"

namespace Orvid {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // Both since the last frame.
    Vector2 deltaPosition;
    float deltaTime = 0;
    // 2 for the second of two quick taps on one spot, and so on.
    int tapCount = 1;

    // This is its last frame.
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

struct MouseButton {
    static constexpr int Left = 0, Right = 1, Middle = 2, Count = 3;
};

// One entry of the queue that text editing reads. A key that goes down or repeats gives an entry with its `keyCode`
// and no character, but for Return, KeypadEnter (both '\n') and Tab ('\t'). Typed text gives one entry for each UTF-16
// unit, with the key None. A change of the composition gives one with neither.
struct KeyEvent {
    enum class Kind { KeyDown, KeyUp, Command };

    Kind kind = Kind::KeyDown;
    KeyCode keyCode = KeyCode::None;
    char16_t character = 0;
    // The modifiers that were held at the time.
    bool shift = false, control = false, alt = false, command = false;
    std::string commandName;

    bool HasModifiers() const { return shift || control || alt || command; }
};

// The input method composes text only while the mode is On.
enum class CompositionMode { Auto, On };

class Input {
public:
    static void Describe(Class<Input>& type);

    // In the order in which they began.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Throws for an index out of range.
    static Touch GetTouch(int index);
    static bool IsTouchSupported();

    // The first finger on the screen also moves the mouse and holds its left button.
    static Vector2 MousePosition();
    // In notches of the wheel; y is positive away from the user.
    static Vector2 MouseScrollDelta();
    // Held; went down in this frame; went up in this frame. A button never does both in one frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Takes the next of this frame's key events. Those that nobody takes go with the frame.
    static std::optional<KeyEvent> PopKeyEvent();

    // The text that the input method is still composing.
    static const std::u16string& CompositionString();
    static CompositionMode GetCompositionMode();
    static void SetCompositionMode(CompositionMode mode);
    // Where the input method shows its candidates.
    static Vector2 CompositionCursorPosition();
    static void SetCompositionCursorPosition(Vector2 position);

    // In units of gravity.
    static Vector3 Acceleration();
};

}  // namespace Orvid
