// The fixture for tests of widgets: an overlay canvas with one unit for each pixel, an event system, and input that
// enters where the window's own does. Positions are screen pixels from the bottom left; the centre is (320, 568).
// Every input helper runs the frames that it takes.
#pragma once

#include "platform/device/InputFeed.h"
#include "platform/ui/Rect.h"
#include "tests/support/EngineTest.h"

namespace Testing {

class PointerTest : public EngineTest {
protected:
    static constexpr Orvid::Vector2 Centre{320, 568};

    void SetUp() override;

    // Loads an object under the canvas and lays it out.
    Orvid::SceneObject& Show(std::string_view json);
    // The middle of a UI object's rectangle, on the screen.
    static Orvid::Vector2 MiddleOf(const Orvid::SceneObject& object);

    // With the left mouse button.
    void Press(Orvid::Vector2 at);
    void MoveTo(Orvid::Vector2 to, int frames = 1);
    void Release();
    void Click(Orvid::Vector2 at);
    void Drag(Orvid::Vector2 from, Orvid::Vector2 to, int frames = 10);
    void Wheel(Orvid::Vector2 at, Orvid::Vector2 notches);
    void Touch(int fingerId, Orvid::TouchPhase phase, Orvid::Vector2 at);
    void HitKey(Orvid::KeyCode key);

    Orvid::Handle<Orvid::UI::Rect> canvas;
};

}  // namespace Testing
