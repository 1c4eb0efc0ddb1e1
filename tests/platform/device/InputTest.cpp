/*
 * Feeds raw touch, mouse, key and text events through InputFeed and checks what Input shows for
 * them frame by frame. A beginning and an end that arrive between two frames are shown in separate
 * frames, so a test queues its events first and then runs one frame for each step it expects.
 * Fingers and keys left down carry over to the later steps of the same test, which makes the order
 * of those steps matter.
 */
#include "platform/device/InputFeed.h"
#include "platform/device/OnScreenKeyboard.h"
#include "platform/scene/Application.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using enum TouchPhase;

class DeviceInput : public EngineTest {
protected:
    // The next frames' touches, each as "id phase x dx".
    std::vector<std::string> TouchesOf(int frames) {
        std::vector<std::string> seen;
        while (frames-- > 0) {
            Frames();
            std::string& line = seen.emplace_back();
            for (const Touch& touch : Input::Touches()) {
                line += fmt::format("[{} {} {} {}]", touch.fingerId, Value(touch.phase).ToText(), touch.position.x,
                                    touch.deltaPosition.x);
            }
        }
        return seen;
    }

    int TapCountAt(Vector2 position) {
        InputFeed::Touch(0, Began, position);
        InputFeed::Touch(0, Ended, position);
        // The first frame shows Began and the second Ended; the touch can still be read in that
        // second frame, which is where the count is taken.
        Frames(2);
        return Input::GetTouch(0).tapCount;
    }
};

TEST_F(DeviceInput, ATouchShowsItsBeginningBeforeItsSummedMovesAndRestsUntilItEnds) {
    InputFeed::Touch(3, Began, {10, 0});
    InputFeed::Touch(4, Began, {90, 0});
    InputFeed::Touch(3, Moved, {12, 0});
    InputFeed::Touch(3, Moved, {15, 0});
    InputFeed::Touch(4, Ended, {91, 0});

    // The moves to 12 and 15 arrive as one move with delta 5, one frame after Began. Finger 4 ends
    // at 91 without a Moved step, its last delta being 1.
    EXPECT_THAT(TouchesOf(3),
                ElementsAre("[3 Began 10 0][4 Began 90 0]", "[3 Moved 15 5][4 Ended 91 1]", "[3 Stationary 15 0]"));
    EXPECT_EQ(Input::MousePosition(), Vector2(15, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Finger 3 is still down, so a second Began first cancels the old touch at 15 and starts the
    // new one a frame later.
    InputFeed::Touch(3, Began, {50, 0});
    EXPECT_THAT(TouchesOf(2), ElementsAre("[3 Canceled 15 0]", "[3 Began 50 0]"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(DeviceInput, OnlyQuickTapsOnOneSpotCountUp) {
    EXPECT_EQ(TapCountAt({100, 100}), 1);
    // A shift of 10 still continues the series, while the later jump of 190 starts it again at 1,
    // as does a wait of 30 frames on the same spot.
    EXPECT_EQ(TapCountAt({110, 100}), 2);
    EXPECT_EQ(TapCountAt({110, 100}), 3);
    EXPECT_EQ(TapCountAt({300, 100}), 1);
    Frames(30);
    EXPECT_EQ(TapCountAt({300, 100}), 1);
}

TEST_F(DeviceInput, AClickBetweenTwoFramesKeepsItsPressItsReleaseAndTheirPlaces) {
    InputFeed::MouseMove({1, 1});
    InputFeed::MouseButton(0, true);
    InputFeed::MouseMove({2, 2});
    InputFeed::MouseButton(0, false);
    InputFeed::MouseMove({3, 3});

    // The press holds back the moves behind it: x is 1 with the press, 2 with the release and 3
    // only in the third frame.
    Frames();
    RunLua("local I = Orvid.Input; assert(I.GetMouseButtonDown(0) and I.GetMouseButton(0) and I.mousePosition.x == 1)");
    Frames();
    RunLua(
        "local I = Orvid.Input; assert(I.GetMouseButtonUp(0) and not I.GetMouseButton(0) and I.mousePosition.x == 2)");
    Frames();
    RunLua("local I = Orvid.Input; assert(not I.GetMouseButtonUp(0) and I.mousePosition.x == 3)");
    RunLua("assert(not pcall(Orvid.Input.GetTouch, 0))");
}

TEST_F(DeviceInput, KeyEventsCarryTheModifiersOfTheirMomentAndRepeatWithoutGoingDownAgain) {
    InputFeed::Key(KeyNamed("Left Ctrl"), true);
    InputFeed::Key(KeyNamed("a"), true);
    // The modifier is taken after the change, so the release of the control key itself already
    // reports false.
    InputFeed::Key(KeyNamed("left control"), false);
    // A character beyond 16 bits arrives as two events, one for each surrogate, neither with a key
    // code.
    InputFeed::Text("😀");
    Frames();

    std::vector<std::string> events;
    while (const auto event = Input::PopKeyEvent())
        events.push_back(fmt::format("{} {:x} {}", Value(event->keyCode).ToText(), +event->character, event->control));
    EXPECT_THAT(events, ElementsAre("LeftControl 0 true", "A 0 true", "LeftControl 0 false", "None d83d false",
                                    "None de00 false"));

    // A was never released, so this press is a repeat: it gives an event but no new GetKeyDown.
    InputFeed::Key(KeyCode::A, true);
    Frames();
    EXPECT_TRUE(Input::GetKey(KeyCode::A) && !Input::GetKeyDown(KeyCode::A) && Input::PopKeyEvent());
    EXPECT_THAT(ErrorOf([] { KeyNamed("Any"); }), HasSubstr("no key"));
}

TEST_F(DeviceInput, LosingTheFocusLetsGoOfEverything) {
    InputFeed::Touch(0, Began, {5, 5});
    InputFeed::Key(KeyCode::Space, true);
    InputFeed::Composition("ni");
    InputFeed::Focus(false);

    EXPECT_THAT(TouchesOf(2), ElementsAre("[0 Began 5 0]", "[0 Canceled 5 0]"));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space) && Input::GetMouseButtonUp(0) && !Application::IsFocused());
    EXPECT_TRUE(Input::CompositionString().empty());
}

TEST_F(DeviceInput, TheOnScreenKeyboardTakesTheTypingWhileItIsVisible) {
    const Ref<OnScreenKeyboard> keyboard = OnScreenKeyboard::Open(u"abc", {.characterLimit = 6});
    keyboard->SetSelection({1, 1});
    // Selection {1, 1} replaces "b". The limit counts UTF-16 units: a, x, one emoji and c make 5,
    // and a second emoji would make 7, so it is dropped whole.
    InputFeed::Text("x😀😀");
    Frames();
    EXPECT_EQ(keyboard->Text(), u"ax😀c");
    EXPECT_FALSE(Input::PopKeyEvent());
    EXPECT_GT(OnScreenKeyboard::Area().height, 0);

    // Backspace removes both halves of the emoji; Escape then cancels but keeps the edited text.
    InputFeed::Key(KeyCode::Backspace, true);
    InputFeed::Key(KeyCode::Escape, true);
    Frames();
    EXPECT_EQ(keyboard->Text(), u"axc");
    EXPECT_EQ(keyboard->Status(), KeyboardStatus::Canceled);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(OnScreenKeyboard::Area(), Rectangle());
}

}  // namespace
}  // namespace Testing
