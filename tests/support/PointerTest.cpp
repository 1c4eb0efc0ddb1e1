/*
 * Feeds input events and then runs frames, so the widgets have handled an event by the time a
 * helper returns. Click and Drag are built from Press, MoveTo and Release.
 */
#include "tests/support/PointerTest.h"

namespace Testing {

using namespace Orvid;

// The engine has to exist before Load can make the canvas.
void PointerTest::SetUp() {
    EngineTest::SetUp();
    canvas = UI::Rect::Of(Load(R"({ "name": "Canvas", "layer": "UI", "components": [
        { "type": "Orvid.UI.Canvas" }, { "type": "Orvid.UI.EventSystem" } ] })"));
}

// The frame lays the object out, so MiddleOf can be used on it right away.
SceneObject& PointerTest::Show(std::string_view json) {
    SceneObject& object = Load(json, canvas.Get());
    Frames();
    return object;
}

// World and screen positions agree here because the overlay canvas has one unit for each pixel.
Vector2 PointerTest::MiddleOf(const SceneObject& object) {
    const UI::Rect& rect = Require(UI::Rect::Of(object));
    return Vector2(rect.TransformPoint(Vector3(rect.LocalRect().Center())));
}

void PointerTest::Press(Vector2 at) {
    InputFeed::MouseMove(at);
    InputFeed::MouseButton(MouseButton::Left, true);
    Frames();
}

// Four frames from x 0 to 100 stop at 25, 50, 75 and 100; the last always lands on `to`. Zero
// frames move nothing.
void PointerTest::MoveTo(Vector2 to, int frames) {
    const Vector2 from = Input::MousePosition();
    for (int frame = 1; frame <= frames; ++frame) {
        InputFeed::MouseMove(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Frames();
    }
}

void PointerTest::Release() {
    InputFeed::MouseButton(MouseButton::Left, false);
    Frames();
}

void PointerTest::Click(Vector2 at) {
    Press(at);
    Release();
}

// Takes two frames more than `frames`, one to press and one to release: 12 by default.
void PointerTest::Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    MoveTo(to, frames);
    Release();
}

void PointerTest::Wheel(Vector2 at, Vector2 notches) {
    InputFeed::MouseMove(at);
    InputFeed::Scroll(notches);
    Frames();
}

void PointerTest::Touch(int fingerId, TouchPhase phase, Vector2 at) {
    InputFeed::Touch(fingerId, phase, at);
    Frames();
}

// Down and up go in separate frames, so the key is held for one whole frame.
void PointerTest::HitKey(KeyCode key) {
    for (const bool isDown : {true, false}) {
        InputFeed::Key(key, isDown);
        Frames();
    }
}

}  // namespace Testing
