/*
 * Sends pointer input at a square collider in the world and checks the two click handlers that can
 * sit on it, one that animates a building's scale and one that reports drags. A press travels
 * through the camera's collider raycaster to the handler, whose callbacks write into the Lua table
 * `heard`; the tests then compare that list and the object's scale over the following frames.
 */
#include "platform/device/InputFeed.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/events/Raycasting.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"
#include "world/pointer/BolraClick.h"
#include "world/pointer/BuildingClick.h"

namespace Testing {
namespace {

using namespace Orvid;
using Morvane::BuildingClick;

// A world camera at 0.01 units a pixel that lets pointers hit colliders, and a 2-unit square collider in the middle
// of the screen, in front of the camera, whose handlers write what they hear into the script table `heard`.
class WorldPointer : public PointerTest {
protected:
    static constexpr Vector2 OnIt = Centre;

    void SetUp() override {
        PointerTest::SetUp();
        // At 0.01 units a pixel the 2-unit collider spans 200 pixels, so a pointer 33 pixels off
        // its middle is still on it.
        AddScaledCamera(0.01f).Owner().AddComponent<UI::ColliderRaycaster>();
        Load(R"({ "name": "Building", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 0, 10] },
            { "type": "Orvid.BoxCollider2D", "size": [2, 2] } ] })");
        RunLua("heard = {}");
    }
    static Transform& Building() { return SceneObject::Find("Building")->GetTransform(); }
    static float ScaleNow() { return Building().LocalScale().x; }
    // The least and the greatest scale over that many frames.
    std::pair<float, float> ScalesOver(int frames) {
        // The scale before the first frame counts too, so after a release the least value includes
        // the pressed size.
        float least = ScaleNow(), most = ScaleNow();
        for (int frame = 0; frame < frames; ++frame) {
            Frames();
            least = std::min(least, ScaleNow());
            most = std::max(most, ScaleNow());
        }
        return {least, most};
    }
    std::string Heard() { return RunLua<std::string>("return table.concat(heard, ' ')"); }
    // Presses, moves past the drag threshold, where the drag begins, then `beyond` pixels farther, and lets go.
    void DragBeyondItsStart(float beyond) {
        Press(OnIt);
        MoveTo(OnIt + Vector2(12, 0), 1);
        MoveTo(OnIt + Vector2(12 + beyond, 0), 1);
        Release();
    }
};

TEST_F(WorldPointer, ABuildingShrinksUnderAPressAndBouncesIntoAClick) {
    RunLua(R"(
        local click = Morvane.BuildingClick.Get(Orvid.SceneObject.Find("Building"))
        click.ClickDelegate = function(go) heard[#heard + 1] = go.name end)");
    Press(OnIt);
    const auto [pressedLeast, pressedMost] = ScalesOver(10);
    // Ten frames are enough for the shrink to reach 0.95; twelve are enough for the bounce to
    // settle at 1.
    EXPECT_NEAR(pressedLeast, 0.95f, 1e-4f);
    EXPECT_EQ(Heard(), "");
    Release();
    // The delegate runs with the release itself, before the bounce has played.
    EXPECT_EQ(Heard(), "Building");
    const auto [least, most] = ScalesOver(12);
    EXPECT_GT(most, 1.005f) << "the bounce peaks";
    EXPECT_LE(most, 1.02f);
    EXPECT_NEAR(ScaleNow(), 1, 1e-5f) << "and ends at rest";
    EXPECT_GE(least, 0.95f - 1e-4f);

    // excuteClick calls the delegate directly, without pointer input.
    RunLua(R"(Morvane.BuildingClick.Get(Orvid.SceneObject.Find("Building")):excuteClick())");
    EXPECT_EQ(Heard(), "Building Building");
}

TEST_F(WorldPointer, DraggingFartherThanTheLimitCancelsTheClickButNotTheBounce) {
    auto& click = BuildingClick::Get(*SceneObject::Find("Building"));
    RunLua(R"(Morvane.BuildingClick.Get(Orvid.SceneObject.Find("Building")).ClickDelegate =
        function(go) heard[#heard + 1] = "click" end)");
    // The limit of 20 pixels is measured from where the drag began, 12 pixels from the press: a
    // pointer 32 pixels away still clicks, one 33 away does not. Style 1 shrinks under the press
    // and style 0 doesn't, but the limit holds for both.
    const struct {
        float beyond;
        int style;
        bool clicks;
    } cases[] = {{20, 1, true}, {21, 1, false}, {21, 0, false}, {0, 0, true}};
    for (const auto& [beyond, style, clicks] : cases) {
        SCOPED_TRACE(testing::Message() << beyond << " pixels, style " << style);
        click.clickStyle = static_cast<BuildingClick::QvClickStyle>(style);
        RunLua("heard = {}");
        Press(OnIt);
        const auto [pressed, unused] = ScalesOver(10);
        EXPECT_NEAR(pressed, style == 1 ? 0.95f : 1, 1e-4f);
        MoveTo(OnIt + Vector2(12, 0), 1);
        MoveTo(OnIt + Vector2(12 + beyond, 0), 1);
        // The flag drops during the move that passes the limit, before the release, and the
        // release then finds no click to make.
        EXPECT_EQ(click.isPointDown, beyond <= 20);
        Release();
        EXPECT_EQ(Heard(), clicks ? "click" : "");
        const auto [least, most] = ScalesOver(12);
        EXPECT_GT(most, 1.005f) << "the bounce plays";
        EXPECT_NEAR(ScaleNow(), 1, 1e-5f);
    }
}

TEST_F(WorldPointer, ASkeletalObjectsDragSuppressesItsReleaseAndClick) {
    // The click handlers receive the object, whose name is added after a colon. The drag handlers'
    // argument has no name, so they leave a bare word.
    RunLua(R"(
        local handler = Morvane.BolraClick.Get(Orvid.SceneObject.Find("Building"))
        local function note(name) return function(arg)
            heard[#heard + 1] = name .. (arg.name and ":" .. arg.name or "")
        end end
        handler.onClickBegin, handler.onClickEnd, handler.onClick = note("begin"), note("end"), note("click")
        handler.onBeginDrag, handler.onDrag, handler.onEndDrag = note("beginDrag"), note("drag"), note("endDrag"))");
    Click(OnIt);
    EXPECT_EQ(Heard(), "begin:Building end:Building click:Building");

    RunLua("heard = {}");
    // The first move reports both the begin and a drag, the second another drag.
    DragBeyondItsStart(5);
    EXPECT_EQ(Heard(), "begin:Building beginDrag drag drag endDrag");
    // isMoving outlasts the end of the drag; the next press clears it, and without that the
    // following click would be swallowed.
    EXPECT_TRUE(SceneObject::Find("Building")->GetComponent<Morvane::BolraClick>()->isMoving);

    RunLua("heard = {}");
    Click(OnIt);
    EXPECT_EQ(Heard(), "begin:Building end:Building click:Building") << "a new press forgets the drag";
}

TEST_F(WorldPointer, AClickThatDestroysItsBuildingEndsQuietly) {
    // The delegate destroys the object in the middle of its own release, while a bounce is due on
    // it. Twelve frames cover the whole bounce, so a step on the destroyed object would show up as
    // an error.
    RunLua(R"(Morvane.BuildingClick.Get(Orvid.SceneObject.Find("Building")).ClickDelegate =
        function(go) Orvid.Object.Destroy(go) end)");
    Click(OnIt);
    Frames(12);
    EXPECT_EQ(SceneObject::Find("Building"), nullptr);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Testing
