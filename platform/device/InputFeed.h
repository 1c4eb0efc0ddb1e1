// Where input enters: from the window, from a driven script and from tests alike.
//
// What is fed shows in Input from the next frame on, in the order of the calls. Nobody misses a press or a release, nor
// the place of one: whatever would hide it within its frame waits for the frame after, with all that follows.
#pragma once

#include "platform/device/Input.h"

namespace Orvid {

class InputFeed {
public:
    // A finger stays down, as Stationary, until it ends. One that begins again without an end is first cancelled.
    // Throws for a position that is not finite, as MouseMove does.
    static void Touch(int fingerId, TouchPhase phase, Vector2 position);

    static void MouseMove(Vector2 position);
    // Saying what already holds changes nothing.
    static void MouseButton(int button, bool isDown);
    static void Scroll(Vector2 notches);

    // A key that goes down while it is held repeats. Keys type no text.
    static void Key(KeyCode key, bool isDown);
    // Ends the composition too.
    static void Text(std::string_view text);
    static void Composition(std::string_view text);
    // An editing command such as "SelectAll".
    static void Command(std::string name);

    static void Acceleration(Vector3 acceleration);
    // Losing the focus cancels every touch and lets go of every button and key.
    static void Focus(bool hasFocus);
};

}  // namespace Orvid
