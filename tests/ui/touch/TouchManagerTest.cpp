/*
 * Checks the touch manager: the tracker that follows one finger or the mouse, the queries about
 * what lies under a point, and the creation and disposal of the touch object. The first tests run
 * inside the test process on a fixture that initializes a manager and listens to its tracker. The
 * last two start the player, one to look at the manager it sets up and one to use the mouse in a
 * real window. Both kinds share the Lua listeners, which note each event with its x.
 */
#include "tests/support/PlayerTest.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"
#include "ui/touch/QvTouchManager.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Morvane;

// Needs an initialized manager, since it asks for the tracker at once. Events are written as
// "Start 10", the name and the x position.
const std::string ListenToTracker = R"(
    heard = {}
    for _, name in ipairs { "Start", "Move", "End", "Cancel" } do
        Morvane.QvTouchManager.GetSimpleTouch()["on_Touch" .. name]:AddListener(function(at)
            table.insert(heard, ("%s %d"):format(name, at.x))
        end)
    end
)";

class TouchManager : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        manager = New<QvTouchManager>();
        // Has to come before the listeners are added, because it makes the tracker they subscribe
        // to.
        manager->Initialize();
        RunLua(ListenToTracker);
    }
    std::string Heard() {
        return RunLua<std::string>("local text = table.concat(heard, ', '); heard = {}; return text");
    }

    Ref<QvTouchManager> manager;
};

TEST_F(TouchManager, TheTrackerFollowsTheMouseWithinTheCamerasView) {
    AddPixelCamera();
    Press({10, 10});
    Frames(2);
    MoveTo({20, 10});
    Release();
    // The two frames in which the mouse rests add no Move.
    EXPECT_EQ(Heard(), "Start 10, Move 20, End 20");
    // A press that starts outside the view is ignored to its end, even when the pointer comes
    // inside. One that starts inside and leaves is cancelled at the point outside.
    Drag({-5, 10}, {10, 10}, 1);
    EXPECT_EQ(Heard(), "");
    Drag({10, 10}, {700, 10}, 1);
    EXPECT_EQ(Heard(), "Start 10, Cancel 700");
}

TEST_F(TouchManager, TheTrackerFollowsTheFirstFingerUntilItIsDisabledOrTheFocusGoes) {
    Touch(4, TouchPhase::Began, {10, 10});
    Touch(2, TouchPhase::Began, {50, 10});
    Touch(4, TouchPhase::Ended, {12, 10});
    Touch(2, TouchPhase::Ended, {60, 10});
    // Finger 2 is not taken over when finger 4 lifts; it came down while another was followed and
    // stays unheard.
    EXPECT_EQ(Heard(), "Start 10, End 12");

    Touch(0, TouchPhase::Began, {10, 10});
    Touch(0, TouchPhase::Moved, {30, 10});
    QvTouchManager::EnableSimpleTouch(false);
    QvTouchManager::EnableSimpleTouch(true);
    Touch(0, TouchPhase::Ended, {30, 10});
    // Disabling cancels the touch with x = 10, where it began, not 30. The end that comes after
    // enabling is no longer heard.
    EXPECT_EQ(Heard(), "Start 10, Move 30, Cancel 10");

    Touch(0, TouchPhase::Began, {10, 10});
    InputFeed::Focus(false);
    Frames(2);
    // Losing the focus cancels with x = 0 instead.
    EXPECT_EQ(Heard(), "Start 10, Cancel 0");
}

TEST_F(TouchManager, QueriesAndTheTrackerNeedAnEventSystem) {
    Show(R"({ "components": [ { "type": "Orvid.UI.Image" } ] })");
    // Shown last, so it lies in front of the first image and is the one a query for a single
    // object returns.
    SceneObject& front = Show(R"({ "components": [ { "type": "Orvid.UI.Image" } ] })");
    Touch(3, TouchPhase::Began, Centre);
    EXPECT_TRUE(QvTouchManager::IsPointerOverGameObject());
    EXPECT_EQ(QvTouchManager::EventSystemRaycastAll(Centre).size(), 2);
    EXPECT_EQ(QvTouchManager::EventSystemRaycastGameObject(Centre), &front);
    Touch(3, TouchPhase::Ended, Centre);
    // Throws away the events of the touch above, so that the next check covers just the click.
    Heard();

    canvas->Owner().SetActive(false);
    Click(Centre);
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(QvTouchManager::IsPointerOverGameObject());
    EXPECT_EQ(QvTouchManager::EventSystemRaycastGameObject(Centre), nullptr);
}

using TouchInTheClient = PlayerTest;

TEST_F(TouchInTheClient, StartUpMakesTheTouchObjectAndDisposalDestroysIt) {
    Start();
    // After disposal the object and the tracker must both be gone, and the same manager must be
    // able to initialize again.
    RunLua(R"(
        local Manager, manager = Morvane.QvTouchManager, Morvane.QvMgrCenter.TouchMgr
        assert(manager == Manager.Instance and Manager.GetSimpleTouch().name == "[Touch]")
        manager:OnDispose()
        assert(not Orvid.SceneObject.Find("[Touch]") and not Manager.GetSimpleTouch())
        manager:Initialize()
        expect(manager.mSimpleTouch.name, "[Touch]"))");
}

TEST_F(TouchInTheClient, TheMouseWorksInARealWindow) {
    const VirtualDisplay display;
    Process player(display.Environment() + Player(Driving(ListenToTracker + R"(
        local item = Driver.Instantiate([[{ "components": [ { "type": "Orvid.UI.EventSystem" },
            { "type": "Orvid.UI.Image" } ] }]], "UITouch")
        local input, mirrored, clicked = Morvane.SimpleTouchInput()
        Morvane.QvUIClickListener.Get(item).onClick = function() clicked = true end
        Driver.Frames(2); print("ready")
        repeat Driver.Frames(1); mirrored = input:GetMouseTouch(1, nil) until mirrored
        print("pressed")
        repeat Driver.Frames(1) until clicked
        Driver.Frames(1)
        print("heard", table.concat(heard, ", "), math.floor(mirrored.position.x)))")));
    player.AwaitLine("ready");
    display.Do("windowfocus --sync %1 mousemove --window %1 300 568 sleep 0.2 keydown --window 0 alt mousedown 1");
    player.AwaitLine("pressed");
    display.Do("mouseup 1");
    // The second finger mirrors the mouse at 300 to 640 - 300 = 340. Rounding down can turn a
    // value just below that into 339, so both are accepted.
    EXPECT_THAT(player.AwaitLine("heard"), testing::MatchesRegex("heard\tStart 300, End 300\t3(39|40)"));
    EXPECT_EQ(player.Wait(), 0);
}

}  // namespace
}  // namespace Testing
