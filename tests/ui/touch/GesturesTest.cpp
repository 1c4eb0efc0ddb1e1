/*
 * Feeds touches and mouse input to the gesture recogniser frame by frame and compares the events
 * it raises, and their order, with expected text. SetUp builds a scene with a box to pick and a
 * recogniser, and subscribes Lua listeners that collect event names in `heard` and the latest
 * gesture in `last`. Frame sends samples, runs a frame, and returns and empties `heard`. Most
 * single cases are rows of a table that one test plays back; the other tests cover switching off,
 * message receivers, failing listeners, random input and the mouse.
 */
#include <random>

#include "platform/device/InputFeed.h"
#include "platform/types/Class.h"
#include "tests/support/ScreenTest.h"
#include "ui/touch/SimpleTouch.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Morvane;
using enum TouchPhase;

// One touch event as the device would report it. A finger that gets no sample in a frame stays
// where it is and is still down.
struct Sample {
    int id;
    TouchPhase phase;
    float x, y;
};

// Lua has `touch`, the recogniser; `last`, the latest gesture of each event; and `only`, a filter on what is heard.
class Gestures : public EngineTest {
protected:
    void SetUp() override {
        // A full restart lets a test call SetUp again and begin with no fingers, taps or listeners
        // from before.
        Restart();
        AddPixelCamera();
        // The box covers x from 50 to 250 and y from 0 to 200. Touches at (100, 100) and (200,
        // 100) can pick it, one at (500, 500) cannot.
        Load(R"({ "name": "Box", "components": [
            { "type": "Orvid.BoxCollider", "center": [150, 100, 0], "size": [200, 200, 1] } ] })");
        Load(R"({ "components": [ { "type": "Morvane.SimpleTouch" } ] })");
        // `pair` passes gestures with finger index -1, the mark of two-finger gestures. `heard`
        // gets names without their first three characters, so "On_SimpleTap" becomes "SimpleTap".
        // `last` is filled before the filter is asked, so checks can also read gestures that were
        // filtered out.
        RunLua(R"(
            SimpleTouch, V = Morvane.SimpleTouch, Orvid.Vector2
            touch, heard, last, only = SimpleTouch.instance, {}, {}, function() return true end
            function pair(gesture) return gesture.fingerIndex == -1 end
            function Listen(event)
                SimpleTouch[event]:AddListener(function(gesture)
                    last[event] = gesture
                    if only(gesture) then table.insert(heard, event:sub(4)) end
                end)
            end)");
        // Taking the names from the enum means that an event added there is listened to without a
        // change here.
        for (const auto& event : ClassOf<SimpleTouch::EventName>().enumValues) {
            if (event.name != "None") RunLua(fmt::format("Listen '{}'", event.name));
        }
    }

    // What one frame with these samples raises.
    std::string Frame(const std::vector<Sample>& samples = {}) {
        for (const Sample& sample : samples) InputFeed::Touch(sample.id, sample.phase, {sample.x, sample.y});
        Frames();
        // Emptying `heard` here limits the next result to what comes after this call.
        return RunLua<std::string>("local text = table.concat(heard, ' '); heard = {}; return text");
    }
};

// One row of the table: Lua settings to run first, the frames with their samples and expected
// events, and Lua checks to run last. For example, a finger that strays 25 pixels still makes a
// SimpleTap, while one that moves 30 both ways makes a swipe. With a long tap time of 0.02 and
// frames of 1/60 s, the second frame is too early at 0.017 s and the third, at 0.033 s, raises
// LongTapStart.
struct Recording {
    const char* name;
    const char* settings;
    // The names must match exactly and in order, two-finger events before those of the single
    // fingers when a pair starts. An empty string says that the frame raises nothing.
    std::vector<std::pair<std::vector<Sample>, const char*>> frames;
    // Empty by default, so a row may leave it out.
    const char* checks = "";
};

const std::vector<Sample> Down = {{0, Began, 100, 100}};
// The fingers are 100 apart with their middle at (150, 100), and the ids 0 and 7 show that a pair
// needs no neighbouring ids. Moved to x = 90 and 210 they are 120 apart, so the pinch is 20. With
// the second finger raised to (200, 200) the line between them turns by 45 degrees; it also grows
// to about 141, which is why that row turns pinching off.
const std::vector<Sample> BothDown = {{0, Began, 100, 100}, {7, Began, 200, 100}};
constexpr const char* Started = "TouchStart TouchDown";
// Used where the filter `pair` is on, which drops the events that the two fingers raise singly.
constexpr const char* PairStarted = "TouchStart2Fingers TouchDown2Fingers";

// clang-format off
const Recording Recordings[] = {
    {"taps", "",
     {{Down, Started}, {{{0, Moved, 125, 100}}, "TouchDown"}, {{{0, Ended, 125, 100}}, "SimpleTap TouchUp"},
      {Down, Started}, {{{0, Ended, 100, 100}}, "DoubleTap TouchUp"},
      {{{3, Ended, 500, 500}}, "TouchStart SimpleTap TouchUp"}},
     "expect(last.On_DoubleTap.actionTime, 1 / 60, 1e-4); expect(last.On_SimpleTap.fingerIndex, 3)"},
    {"a long tap", "SimpleTouch.SetlongTapTime(0.02)",
     {{Down, Started}, {{}, "TouchDown"}, {{}, "LongTapStart LongTap TouchDown"}, {{}, "LongTap TouchDown"},
      {{{0, Ended, 100, 100}}, "LongTapEnd TouchUp"}}},
    {"a long tap that strays", "touch.longTapTime = 0.01",
     {{Down, Started}, {{{0, Moved, 101, 100}}, "TouchDown"}, {{}, "LongTapStart LongTap TouchDown"},
      {{{0, Moved, 130, 100}}, "LongTapEnd TouchDown"}, {{{0, Ended, 130, 100}}, "Cancel TouchUp"}},
     "expect(last.On_Cancel.actionTime, 0)"},
    {"a swipe", "",
     {{Down, Started}, {{{0, Moved, 130, 130}}, "SwipeStart Swipe TouchDown"}, {{{0, Ended, 100, 40}}, "SwipeEnd TouchUp"}},
     R"(local over = last.On_SwipeEnd
        expect(tostring(last.On_Swipe.swipe), "Other"); expect(last.On_Swipe.swipeVector, V(30, 30))
        expect(tostring(over.swipe), "Down"); expect(over.swipeLength, 60); expect(over:GetSwipeOrDragAngle(), -90, 1e-3))"},
    {"a drag", "touch.pickableLayers = 1",
     {{Down, Started}, {{{0, Moved, 60, 100}}, "DragStart Drag TouchDown"}, {{{0, Ended, 60, 100}}, "DragEnd TouchUp"}},
     "expect(last.On_DragEnd.pickObject.name, 'Box'); expect(tostring(last.On_DragEnd.swipe), 'Left')"},
    {"a cancelled swipe", "",
     {{Down, Started}, {{{0, Moved, 100, 200}}, "SwipeStart Swipe TouchDown"}, {{{0, Canceled, 100, 200}}, "Cancel TouchUp"}}},
    {"a tap of two fingers", "",
     {{BothDown, "TouchStart2Fingers TouchDown2Fingers TouchStart TouchDown TouchStart TouchDown"},
      {{{0, Ended, 100, 100}}, "SimpleTap2Fingers TouchUp2Fingers SimpleTap TouchUp TouchDown"},
      {{}, "Cancel2Fingers TouchDown"},
      {Down, "TouchStart2Fingers TouchDown2Fingers TouchStart TouchDown TouchDown"},
      {{{7, Ended, 200, 100}}, "DoubleTap2Fingers TouchUp2Fingers TouchDown SimpleTap TouchUp"}}},
    {"the first frame of a pair has no delta", "only = pair", {{BothDown, PairStarted}},
     "expect(last.On_TouchDown2Fingers.deltaPosition, V(0, 0)); expect(last.On_TouchDown2Fingers.position, V(150, 100))"},
    {"a long tap of two fingers", "only = pair; touch.longTapTime = 0.01",
     {{BothDown, PairStarted}, {{}, "LongTapStart2Fingers TouchDown2Fingers"}, {{}, "TouchDown2Fingers"},
      {{{7, Ended, 200, 100}}, "LongTapEnd2Fingers TouchUp2Fingers"}}},
    {"a pinch", "only = pair",
     {{BothDown, PairStarted}, {{{0, Moved, 90, 100}, {7, Moved, 210, 100}}, "SimpleTap2Fingers PinchOut TouchDown2Fingers"},
      {{{0, Moved, 95, 100}}, "PinchIn TouchDown2Fingers"}, {{{0, Ended, 95, 100}}, "PinchEnd TouchUp2Fingers"}},
     "expect(last.On_PinchOut.deltaPinch, 20); expect(last.On_PinchIn.deltaPinch, 5)"},
    {"a twist", "only = pair; touch.enablePinch = false",
     {{BothDown, PairStarted}, {{{7, Moved, 200, 200}}, "SimpleTap2Fingers Twist TouchDown2Fingers"},
      {{{7, Ended, 200, 200}}, "TwistEnd TouchUp2Fingers"}},
     "expect(last.On_Twist.twistAngle, 45, 1e-3)"},
    {"a twist that becomes a pinch", "only = pair; SimpleTouch.SetMinPinchLength(5)",
     {{BothDown, PairStarted}, {{{0, Moved, 100, 90}, {7, Moved, 200, 110}}, "SimpleTap2Fingers Twist TouchDown2Fingers"},
      {{}, "Twist TouchDown2Fingers"}, {{{7, Moved, 250, 120}}, "TwistEnd PinchOut TouchDown2Fingers"}}},
    {"a swipe of two fingers", "only = pair",
     {{BothDown, PairStarted}, {{{0, Moved, 100, 130}, {7, Moved, 200, 130}}, "SwipeStart2Fingers Swipe2Fingers TouchDown2Fingers"},
      {{{0, Ended, 100, 130}}, "SimpleTap2Fingers SwipeEnd2Fingers TouchUp2Fingers"}},
     "expect(tostring(last.On_SwipeEnd2Fingers.swipe), 'Up'); expect(last.On_SwipeEnd2Fingers.swipeLength, 30)"},
    {"a cancelled drag of two fingers", "only = pair; touch.pickableLayers = 1",
     {{BothDown, PairStarted}, {{{0, Moved, 110, 100}, {7, Moved, 210, 100}}, "DragStart2Fingers Drag2Fingers TouchDown2Fingers"},
      {{{7, Canceled, 210, 100}}, "DragEnd2Fingers TouchUp2Fingers"}, {{}, "Cancel2Fingers"}},
     "expect(last.On_Cancel2Fingers.pickObject.name, 'Box')"},
    {"two-finger gestures off", "only = pair; SimpleTouch.SetEnable2FingersGesture(false)",
     {{BothDown, ""}, {{{7, Ended, 200, 100}}, ""}, {{}, "Cancel2Fingers"}}},
    {"a finger without a slot makes no pair", "",
     {{{{99, Began, 1, 1}, {100, Began, 9, 9}}, Started}, {{{99, Ended, 1, 1}}, "SimpleTap TouchUp"}}},
};
// clang-format on

TEST_F(Gestures, RecordedMovementsRaiseTheirEventsInOrder) {
    for (const Recording& recording : Recordings) {
        SCOPED_TRACE(recording.name);
        // The fixture has been set up once already, but each row needs a fresh recogniser, or a
        // tap in one row could count towards a double tap in the next.
        SetUp();
        // Must follow SetUp, which creates the `touch` and `only` that the settings change.
        RunLua(recording.settings);
        for (const auto& [samples, events] : recording.frames) EXPECT_EQ(Frame(samples), events);
        // The checks can look back over the whole row, since `last` is not emptied between frames.
        RunLua(recording.checks);
    }
}

TEST_F(Gestures, FingersLiftedWhileRecognitionIsOffGoSilently) {
    Frame(BothDown);
    RunLua("SimpleTouch.SetEnabled(false)");
    Frame({{0, Ended, 100, 100}, {7, Ended, 200, 100}});
    RunLua("SimpleTouch.SetEnabled(true)");
    // Fingers 0 and 1 can start a new pair only if 0 and 7 have been forgotten. A finger 7 still
    // held would leave no room for this start.
    EXPECT_EQ(Frame({{0, Began, 400, 400}, {1, Began, 500, 400}}),
              fmt::format("{} {} {}", PairStarted, Started, Started));
}

TEST_F(Gestures, OnlyTheFirstRecogniserCountsAndTheQueriesAskIt) {
    // The second recogniser comes and goes while the first is in use. Afterwards the first must
    // still be the instance, and each event must be heard once.
    Object::DestroyImmediate(&Load(R"({ "components": [ { "type": "Morvane.SimpleTouch" } ] })"));
    EXPECT_EQ(Frame(Down), Started);
    EXPECT_TRUE(SimpleTouch::IsRectUnderTouch({100, 100, 1, 1}));
    // A rectangle includes its lower edges but not its upper ones: the touch at (100, 100) is
    // inside one that starts there and outside one that ends there.
    EXPECT_FALSE(SimpleTouch::IsRectUnderTouch({0, 0, 100, 100}));
    // The touch began before any layer could be picked, so finding the box shows that the query
    // picks anew. Once the recogniser is destroyed the setter does nothing and the queries answer
    // 0.
    RunLua(R"(
        touch.pickableLayers = 1
        expect(SimpleTouch.GetCurrentPickedObject(0).name, "Box"); expect(SimpleTouch.GetCurrentPickedObject(100), nil)
        assert(not pcall(last.On_TouchStart.GetTouchToWordlPoint, last.On_TouchStart, nil, 0))
        Orvid.Object.DestroyImmediate(touch)
        SimpleTouch.SetSwipeTolerance(1)
        expect(SimpleTouch.GetSwipeTolerance(), 0); expect(SimpleTouch.GetTouchCount(), 0))");
}

// Counts the taps that arrive as messages. The recogniser finds the method by its registered name,
// so that name has to equal the event's.
struct TapReceiver final : Component {
    static void Describe(Class<TapReceiver>& type) {
        type.Base<Component>().Method("On_SimpleTap", [](TapReceiver& self, Gesture&) { ++self.taps; });
    }
    int taps = 0;
};
ORVID_CLASS(TapReceiver, "Testing.TapReceiver");

TEST_F(Gestures, MessagesGoToTheReceiverAndToThePickedObjectOrItsOwn) {
    SimpleTouch& touch = *SimpleTouch::instance;
    const auto& own = touch.Owner().AddComponent<TapReceiver>();
    const auto& box = SceneObject::Find("Box")->AddComponent<TapReceiver>();
    touch.useBroadcastMessage = true;
    touch.pickableLayers = 1;
    touch.receiverObject = box.Owner();
    EXPECT_EQ(Frame({{0, Ended, 100, 100}}), "");
    // The box is both the receiver and the picked object but gets the tap once. Listeners hear
    // nothing while messages are on.
    EXPECT_EQ(std::pair(box.taps, own.taps), std::pair(1, 0));

    touch.joystickAddon = true;
    EXPECT_EQ(Frame({{0, Ended, 500, 500}}), "TouchStart SimpleTap TouchUp");
    // With the joystick setting listeners hear the events as well. This tap misses the box, so the
    // box gets it as the receiver and the recogniser's own object in place of a picked one.
    EXPECT_EQ(std::pair(box.taps, own.taps), std::pair(2, 1));
}

TEST_F(Gestures, AFailingListenerLeavesNoFingerBehind) {
    RunLua("SimpleTouch.On_SimpleTap:AddListener(function() error('broken') end)");
    Frame(Down);
    // TouchUp must still follow the SimpleTap whose listener fails, and the error is reported
    // apart instead of ending the frame.
    EXPECT_EQ(Frame({{0, Ended, 100, 100}}), "SimpleTap TouchUp");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Gestures, RandomStreamsLeaveNoFingerStuck) {
    Load(
        R"({ "components": [ { "type": "Orvid.UI.EventSystem" }, { "type": "Morvane.QvSimpleTouch" } ], "name": "Tracker" })");
    RunLua(R"(
        local tracker = Orvid.SceneObject.Find("Tracker"):GetComponent(Morvane.QvSimpleTouch)
        tracker.on_TouchStart:AddListener(function() following = true end)
        tracker.on_TouchEnd:AddListener(function() following = false end)
        tracker.on_TouchCancel:AddListener(function() following = false end))");
    // A mix of ids with and without a slot: 99 is the last that has one, as the table's final row
    // shows.
    constexpr int Ids[] = {-5, 0, 1, 99, 100, 5000};
    // The fixed seed repeats the same stream in every run, so a failure can be reproduced. The
    // plain remainder is used below because the results of the standard distributions differ
    // between libraries.
    std::mt19937 random(13);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    SimpleTouch& touch = *SimpleTouch::instance;
    touch.pickableLayers = 1;
    for (int round = 0; round < 40; ++round) {
        for (int step = 0; step < 25; ++step) {
            touch.enable = below(6) > 0;
            touch.enable2FingersGesture = below(6) > 0;
            if (below(20) == 0) InputFeed::Focus(below(2) == 0);
            const Vector2 at(static_cast<float>(below(300)), static_cast<float>(below(300)));
            InputFeed::Touch(Ids[below(std::size(Ids))], static_cast<TouchPhase>(below(5)), at);
            Frames();
        }
        // Losing the focus has to release whatever is still held, including fingers whose end fell
        // into a time when recognition was off.
        InputFeed::Focus(false);
        InputFeed::Focus(true);
        Frames(30);
        touch.enable = true;
        // This frame takes away everything heard during the round and lets the recogniser, now
        // surely on, finish its fingers. The next one must then be silent.
        Frame();
        ASSERT_EQ(Frame(), "");
        // Covers every point the stream can produce, as coordinates run from 0 to 299.
        ASSERT_FALSE(SimpleTouch::IsRectUnderTouch({0, 0, 300, 300}));
        RunLua("assert(not following)");
    }
}

TEST_F(Gestures, TheMouseAndTheModifierKeysMakeTwoFingers) {
    const Ref<SimpleTouchInput> input = New<SimpleTouchInput>();
    // Runs a frame first, because phase and movement are reported relative to the frame before.
    const auto step = [&](int index) {
        Frames();
        const Ref<Finger> finger = input->GetMouseTouch(index, nullptr);
        if (!finger) return std::string("none");
        return fmt::format("{} {},{} by {} x{}", Value(finger->phase).ToText(), finger->position.x, finger->position.y,
                           finger->deltaPosition.x, finger->tapCount);
    };
    EXPECT_EQ(step(0), "none");
    EXPECT_THROW(input->GetMouseTouch(2, nullptr), Error);
    InputFeed::MouseMove({300, 500});
    // The second press follows soon enough to count as a second tap, which gives x2.
    for (const int taps : {1, 2}) {
        InputFeed::MouseButton(MouseButton::Left, true);
        EXPECT_EQ(step(0), fmt::format("Began 300,500 by 0 x{}", taps));
        EXPECT_EQ(step(0), fmt::format("Stationary 300,500 by 0 x{}", taps));
        InputFeed::MouseButton(MouseButton::Left, false);
        EXPECT_EQ(step(0), fmt::format("Ended 300,500 by 0 x{}", taps));
    }

    InputFeed::MouseButton(MouseButton::Left, true);
    InputFeed::Key(KeyCode::LeftAlt, true);
    // With Alt the second finger mirrors the mouse through the centre of a screen of 640 by 1136:
    // 640 - 300 = 340 and 1136 - 500 = 636. When the mouse goes left by 10, this finger goes right
    // by 10.
    EXPECT_EQ(step(1), "Began 340,636 by 0 x1");
    EXPECT_EQ(input->getTouchCount(false), 2);
    InputFeed::MouseMove({290, 500});
    EXPECT_EQ(step(1), "Moved 350,636 by 10 x1");
    InputFeed::Key(KeyCode::RightControl, true);
    // Lets the change of keys take effect before the movement is measured. With Control added the
    // finger moves along with the mouse, from 350 to 340, instead of against it.
    step(1);
    InputFeed::MouseMove({280, 500});
    EXPECT_EQ(step(1), "Moved 340,636 by -10 x2");
    InputFeed::Key(KeyCode::LeftAlt, false);
    // Letting go of the key ends the second finger although the mouse button is still down.
    EXPECT_EQ(step(1), "Ended 340,636 by 0 x2");
}

}  // namespace
}  // namespace Testing
