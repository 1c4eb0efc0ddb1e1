// The frame's input: InputFeed writes it and Input reads it. For this folder only.
#pragma once

#include <deque>
#include <set>

#include "platform/device/Input.h"

namespace Orvid {

// Keys or buttons: those that are held, and those that changed in this frame.
template <class Id>
struct Switches {
    std::set<Id> held, wentDown, wentUp;

    void Set(Id id, bool isDown) {
        if (isDown && held.insert(id).second) wentDown.insert(id);
        if (!isDown && held.erase(id)) wentUp.insert(id);
    }
    void ReleaseAll() { wentUp.merge(std::exchange(held, {})); }
    bool HasChanges() const { return !wentDown.empty() || !wentUp.empty(); }
    void ForgetChanges() {
        wentDown.clear();
        wentUp.clear();
    }
};

struct InputState {
    std::vector<Touch> touches;
    Vector2 mousePosition, scrollDelta;
    Switches<int> buttons;

    Switches<KeyCode> keys;
    std::deque<KeyEvent> keyEvents;
    std::u16string composition;
    CompositionMode compositionMode = CompositionMode::Auto;
    Vector2 compositionCursor;

    Vector3 acceleration;
};

}  // namespace Orvid
