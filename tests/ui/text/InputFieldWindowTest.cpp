/*
 * Runs the player as a process of its own in a window on a virtual display and edits a field with
 * real mouse and key input. The script inside the player and the test outside take turns: the
 * script prints a word when it has reached a state, and the test waits for that line before it
 * sends more input.
 */
#include "tests/support/PlayerTest.h"

namespace Testing {
namespace {

using InputFieldWindow = PlayerTest;

TEST_F(InputFieldWindow, TypingIntoARealWindowEditsTheField) {
    const VirtualDisplay display;
    Process player(display.Environment() + Player(Driving(R"(
        local field = Driver.Instantiate([[{
          "components": [ { "type": "Orvid.UI.EventSystem" }, { "type": "Orvid.UI.Rect" }, { "type": "Orvid.UI.Image" },
            { "type": "Morvane.QvUITextInput", "m_Text": "old", "m_TextComponent": { "ref": "Label" } } ],
          "children": [ { "name": "Label", "components": [ { "type": "Morvane.QvUIText" } ] } ] }]],
          "UITouch"):GetComponent(Morvane.QvUITextInput)
        field.onSubmit:AddListener(function(text) print("submitted", text) end)
        Driver.Frames(2); print("ready")
        repeat Driver.Frames(1) until field.isFocused
        Driver.Frames(1); print("focused")
        repeat Driver.Frames(1) until not field.isFocused)")));
    player.AwaitLine("ready");
    display.Do("windowfocus --sync %1 mousemove --window %1 320 568 sleep 0.2 click 1");
    player.AwaitLine("focused");
    display.Do("type --window 0 'Hello, you'");
    // The steps give "Hello, " with "you" cut, "Hello" after two backspaces, "youHello" after
    // pasting at the start, and "you Hello" after the space.
    display.Do("key --window 0 ctrl+shift+Left ctrl+x BackSpace BackSpace Home ctrl+v space Return");
    EXPECT_EQ(player.AwaitLine("submitted"), "submitted\tyou Hello");
    EXPECT_EQ(player.Wait(), 0);
}

}  // namespace
}  // namespace Testing
