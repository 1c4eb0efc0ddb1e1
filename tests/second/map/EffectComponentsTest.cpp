/*
 * Runs small effect, gun, camera-shake, follower and particle-fitting scenes built from JSON
 * records and compares them after counted frames. The fixture moves the clock 0.05 seconds a
 * frame, so timed expectations are counts of frames: 11 frames are 0.55 seconds. Assets named in
 * the records come from a map of strings, and callbacks are Lua functions that add to a shared Lua
 * table, heard. Tests that loop over cases destroy the old effect or clear heard between rounds,
 * since both would carry over into the next.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/device/Screen.h"
#include "platform/scene/Application.h"
#include "second/map/EffectEnders.h"
#include "second/map/EffectFitting.h"
#include "second/map/FollowComponents.h"
#include "second/map/ShakeCamera.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// Sparks that are emitted for 0.2 seconds and live 0.3.
constexpr std::string_view Sparks = R"({ "type": "Orvid.ParticleSystem", "loop": false, "duration": 0.2,
    "rateOverTime": 20, "startLifetime": 0.3 })";

// The same sparks, left idle until something else starts them, so that a late start can be told
// from playing on awake.
constexpr std::string_view Waiting = R"({ "type": "Orvid.ParticleSystem", "loop": false, "duration": 0.2,
    "rateOverTime": 20, "startLifetime": 0.3, "playOnAwake": false })";

// "Wave" lasts half a second and then goes on to "Rest"; leaving it is heard.
constexpr std::string_view Wave = R"({ "type": "Orvid.AnimationClip", "length": 0.5 })";
// Loops, so an animator that has reached this state stays in it however many frames follow.
constexpr std::string_view Rest = R"({ "type": "Orvid.AnimationClip", "length": 0.25, "isLooping": true })";
// The first state listed is not the one the tests are after: they have to ask for "Wave" by name.
// The behaviour sits on "Wave" alone, so only leaving that state can reach it.
constexpr std::string_view Moves = R"({ "type": "Orvid.AnimatorController", "states": [
    { "name": "Rest", "clip": { "asset": "rest" } },
    { "name": "Wave", "clip": { "asset": "wave" }, "next": "Rest", "behaviours": [ "Zelkin.CommonAnimatorEvent" ] } ] })";

class EffectComponentsTest : public EngineTest {
protected:
    // The resolver passes itself on to ReadRecord, because "moves" in turn names "rest" and
    // "wave". Those nested reads add entries to the map while the outer reference is still in use,
    // which a std::map allows: inserting leaves references to its other elements valid. A path
    // missing from files throws from at().
    EffectComponentsTest() {
        settings.step = 0.05;
        assets = [this](const std::string& path, const ClassInfo&) {
            Ref<Object>& asset = loaded[path];
            if (!asset) asset = ReadRecord({files.at(path), path, assets}).As<Object>();
            return asset;
        };
    }

    // The table has to exist before a counter runs, since the counters index it without checking.
    void SetUp() override {
        EngineTest::SetUp();
        RunLua("heard = {}");
    }

    // A function that counts its calls under the name.
    Varnu::LuaFunction Counter(std::string_view name) {
        // The function looks up the global heard when it is called, not when it is made, so
        // clearing the table also restarts the counts of functions already handed out. The name
        // goes into a quoted Lua string and must hold no single quote.
        return RunLua<Varnu::LuaFunction>(
            fmt::format("return function() heard['{0}'] = (heard['{0}'] or 0) + 1 end", name));
    }
    // A name that was never called has no entry, and reads as 0 instead of failing the conversion
    // to int.
    int Heard(std::string_view name) { return RunLua<int>(fmt::format("return heard['{}'] or 0", name)); }

    // The views point at the constants above, which live as long as the program.
    std::map<std::string, std::string_view> files{{"wave", Wave}, {"rest", Rest}, {"moves", Moves}};
    // Keeps what was read, so that two records naming one path share a single object.
    std::map<std::string, Ref<Object>> loaded;
};

// A playEndTime above 0 is the whole length of the effect; 0 leaves the end to the particles. Both
// ways must call the function once and deactivate the object.
TEST_F(EffectComponentsTest, AnEffectEndsAfterItsTimeOrWithItsParticlesAndTellsOnce) {
    for (const float playEndTime : {2.0f, 0.0f}) {
        // Doubled braces are literal braces to fmt::format; the two single pairs take the particle
        // record and the time.
        SceneObject& effect = Load(fmt::format(R"({{ "name": "Effect", "components": [ {},
            {{ "type": "Zelkin.EffectBehaviour", "playEndTime": {} }} ] }})",
                                               Sparks, playEndTime));
        auto& behaviour = *effect.GetComponent<Zelkin::EffectBehaviour>();
        behaviour.AddPlayEndFunc(Counter("end"));
        EXPECT_TRUE(behaviour.bPlayStart);
        // The particles die after half a second; a fixed time outlasts them.
        Frames(11);
        // After 0.55 seconds the last spark, emitted by 0.2 and living 0.3, is gone, so the round
        // with 0 has ended and the one with 2 has not.
        EXPECT_EQ(Heard("end"), playEndTime > 0 ? 0 : 1) << playEndTime;
        EXPECT_EQ(effect.ActiveSelf(), playEndTime > 0) << playEndTime;
        // Makes 41 frames or 2.05 seconds in all, just past the fixed time of 2. The round that
        // ended earlier must not count again in the meantime.
        Frames(30);
        EXPECT_EQ(Heard("end"), 1) << playEndTime;
        EXPECT_FALSE(effect.ActiveSelf());

        // Shown again it plays again, with no function to call.
        effect.SetActive(true);
        // Activating the object restarts the play, but the function was let go with its first
        // call. Cutting this second play short by deactivating therefore leaves the count at 1.
        EXPECT_TRUE(behaviour.bPlayStart);
        effect.SetActive(false);
        EXPECT_EQ(Heard("end"), 1);
        Object::DestroyImmediate(&effect);
        RunLua("heard = {}");
    }
}

// Follows one delayed play along the clock: sparks from 0.5 seconds, light hidden soon after, end
// told once the sparks have died.
TEST_F(EffectComponentsTest, ADelayedPlayStartsLateHidesItsLightAndTellsWhenItsParticlesDie) {
    SceneObject& effect = Load(fmt::format(R"({{ "name": "Effect", "components": [ {},
        {{ "type": "Zelkin.DelayPlay", "delay": 0.5, "lightDelay": 0.25 }} ],
        "children": [ {{ "name": "Point light" }} ] }})",
                                           Waiting));
    auto& play = *effect.GetComponent<Zelkin::DelayPlay>();
    play.AddPlayEndFunc(Counter("end"));
    const ParticleSystem& sparks = *effect.GetComponent<ParticleSystem>();
    // Eight frames are 0.4 seconds, still inside the delay of 0.5; three more make 0.55 and pass
    // it. The margins of a frame or two keep rounding of the summed steps from deciding the
    // result.
    Frames(8);
    EXPECT_FALSE(sparks.IsPlaying());
    Frames(3);
    EXPECT_TRUE(play.bPlayStart);
    EXPECT_TRUE(sparks.IsEmitting());
    // Now 0.85 seconds: past both delays added together (0.75), yet before the last spark can die,
    // 0.5 seconds after the start. The light must be gone while the end is still untold.
    Frames(6);
    EXPECT_FALSE(effect.FindChild("Point light")->ActiveSelf());
    EXPECT_EQ(Heard("end"), 0);
    // At 1.15 seconds the sparks have run out, and the end is told without a fixed time having
    // been set.
    Frames(6);
    EXPECT_EQ(Heard("end"), 1);
    EXPECT_FALSE(play.bPlayStart);

    // Disabled while it plays, it tells at once.
    play.SetEnabled(false);
    // Enabling the component again begins a new wait, so the twelve frames below, 0.6 seconds,
    // carry it just past the delay and into the play. The function is added after the switch,
    // because disabling would already have used it up.
    play.SetEnabled(true);
    play.AddPlayEndFunc(Counter("cut"));
    Frames(12);
    play.SetEnabled(false);
    EXPECT_EQ(Heard("cut"), 1);
}

// The forced end falls at 0.1 + 0.3 = 0.4 seconds, while "Wave", started at 0.1, would last until
// 0.6. What ends the effect here is thus the forced end and not the clip.
TEST_F(EffectComponentsTest, AForcedEndOfAnAnimatedEffectTellsOrElseDestroysIt) {
    for (const bool told : {true, false}) {
        SceneObject& effect = Load(R"({ "name": "Effect", "components": [
            { "type": "Orvid.Animator", "runtimeAnimatorController": { "asset": "moves" } },
            { "type": "Zelkin.DelayPlay", "aniStateName": "Wave", "delay": 0.1, "forceEndDelay": 0.3 } ] })");
        // The handle turns false when its object is destroyed. The plain reference cannot show
        // that, and must not be used after the frames that may destroy the object.
        const Handle<SceneObject> held = &effect;
        // With a function to call, the effect leaves its object to whoever is told; with none, it
        // destroys the object itself.
        if (told) effect.GetComponent<Zelkin::DelayPlay>()->AddPlayEndFunc(Counter("end"));
        Frames(3);
        EXPECT_EQ(effect.GetComponent<Animator>()->CurrentStateName(), "Wave");
        // Three frames and these five make the 0.4 seconds at which the end is forced.
        Frames(5);
        EXPECT_EQ(Heard("end"), told ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(held), told);
        RunLua("heard = {}");
    }
}

// The state is left twice but heard once: the callback is dropped after its first call, as with
// the effects above.
TEST_F(EffectComponentsTest, AnAnimatorStateTellsOnceThatItWasLeft) {
    SceneObject& dancer = Load(R"({ "name": "Dancer", "components": [
        { "type": "Orvid.Animator", "runtimeAnimatorController": { "asset": "moves" } },
        { "type": "Zelkin.AnimationCtrl", "clip": "Wave" } ] })");
    auto& animator = *dancer.GetComponent<Animator>();
    // Added before the first frame, so that it is in place when "Wave" is entered and left.
    animator.GetBehaviour<Zelkin::CommonAnimatorEvent>()->AddAnimatorPlayExitCallback(Counter("exit"));
    Frames();
    EXPECT_EQ(animator.CurrentStateName(), "Wave");
    // The record names no animator for the component; it has found the one on its own object.
    EXPECT_EQ(dancer.GetComponent<Zelkin::AnimationCtrl>()->anim.Get(), &animator);
    // Twelve frames are 0.6 seconds, longer than the clip's 0.5, so each of the two plays runs out
    // and moves on to "Rest".
    Frames(12);
    animator.Play("Wave");
    Frames(12);
    EXPECT_EQ(animator.CurrentStateName(), "Rest");
    EXPECT_EQ(Heard("exit"), 1);
}

// The turn is counted in frames and not in seconds, so the fixture's step of 0.05 has no part in
// it. Its length is the time multiplied by the target frame rate, fixed when the turn is set.
TEST_F(EffectComponentsTest, AGunTurnsOverItsFramesThenTellsAndHoldsTheAngle) {
    Application::targetFrameRate = 60;
    auto& gun = Load(R"({ "name": "Gun" })").AddComponent<Zelkin::ManualRotateGun>();
    Transform& transform = gun.GetTransform();
    gun.SetRotatePara({0, 90, -30}, 0.5f, Counter("turned"));
    // 0.5 seconds at 60 frames a second give 30.
    EXPECT_EQ(gun.frameCount, 30);
    // Half of the 30 frames gives half of each angle: 90 becomes 45 and -30 becomes -15.
    Frames(15);
    EXPECT_EQ(transform.LocalEulerAngles(), Vector3(0, 45, -15));
    Frames(15);
    EXPECT_EQ(transform.LocalEulerAngles(), Vector3(0, 90, -30));
    EXPECT_EQ(Heard("turned"), 0);
    // The target is reached on frame 30, but the function is called on the next one, so a check
    // made right at the target must still find 0.
    Frames();
    EXPECT_EQ(Heard("turned"), 1);
    // An angle set from outside is overwritten by the next frames, because the gun goes on writing
    // its target after the turn is over.
    transform.SetLocalEulerAngles({1, 2, 3});
    Frames(3);
    EXPECT_EQ(transform.LocalEulerAngles(), Vector3(0, 90, -30));
    EXPECT_EQ(Heard("turned"), 1);

    // Stopping lets go of the function without calling it.
    gun.SetRotatePara({0, 0, 90}, 1, Counter("stopped"));
    Frames(2);
    gun.Stop();
    // More frames than the 60 the turn would have taken, so a turn that was still running would
    // have finished and called its function by now. The angles read zero, neither the part-turned
    // value nor the one held before.
    Frames(70);
    EXPECT_EQ(transform.LocalEulerAngles(), Vector3());
    EXPECT_EQ(Heard("stopped"), 0);

    // Scripts may set the counts; a turn of no frames lands on its target.
    gun.SetRotatePara({0, 40, 0}, 1, nullptr);
    // Replaces the count of 60 before the first step. The next frame must give the target itself
    // and not a share of the turn divided by zero.
    RunLua<Varnu::LuaFunction>("return function(gun) gun.frameCount = 0 end").Call(&gun);
    Frames();
    EXPECT_EQ(transform.LocalEulerAngles(), Vector3(0, 40, 0));
    gun.Stop();

    // With no frame rate of its own the turn ends at the next step; a time that is no number is refused.
    Application::targetFrameRate = -1;
    // 0.5 multiplied by -1 gives no positive count. Landing and calling then happen in a single
    // frame, unlike a counted turn, whose call comes one frame after it lands.
    gun.SetRotatePara({10, 0, 0}, 0.5f, Counter("at once"));
    Frames();
    EXPECT_EQ(Heard("at once"), 1);
    EXPECT_EQ(transform.LocalEulerAngles(), Vector3(10, 0, 0));
    // NaN has no whole number of frames, and the call itself raises the error instead of leaving
    // it to a later step.
    EXPECT_THAT(ErrorOf([&] { gun.SetRotatePara({}, NAN, nullptr); }), HasSubstr("integer"));
}

// The three numbers act as the length of the shake, the wait before it and the largest distance
// from the rest position.
TEST_F(EffectComponentsTest, AShakeWaitsItsDelayStaysInTheBallAndReturnsToRest) {
    auto& shake = Load(R"({ "name": "Camera" })").AddComponent<Zelkin::ShakeCamera>();
    Transform& transform = shake.GetTransform();
    transform.SetLocalPosition({5, 5, 0});
    shake.DoCameraShake(0.5f, 0.2f, 2);
    // 0.15 seconds, inside the wait of 0.2, so nothing may have moved yet.
    Frames(3);
    EXPECT_EQ(transform.LocalPosition(), Vector3(5, 5, 0));
    // A single frame may happen to lie close to the rest position, so the largest distance over
    // ten frames is judged. The lower bound proves that it moved at all, the upper one that it
    // kept to the radius of 2.
    float farthest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frames();
        farthest = std::max(farthest, Vector3::Distance(transform.LocalPosition(), {5, 5, 0}));
        // A second call keeps the first rest position.
        if (frame == 5) shake.DoCameraShake(0.5f, 0, 2);
    }
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 2.0f);
    // With the four loop frames after the second call this makes 19 frames, 0.95 seconds, well
    // past its 0.5. That call came while the camera was displaced; had it taken the current place
    // as rest, the camera would not end at (5, 5, 0).
    Frames(15);
    EXPECT_FALSE(shake.bShaking);
    EXPECT_EQ(transform.LocalPosition(), Vector3(5, 5, 0));
}

TEST_F(EffectComponentsTest, FollowersCopyPositionScaleAndVisibilityAndLogAFollowedObjectThatIsGone) {
    SceneObject& leader = Load(R"({ "name": "Leader",
        "components": [ { "type": "Orvid.Transform", "localPosition": [10, 20, 0], "localScale": [2, 3, 1] } ] })");
    SceneObject& follower = Load(R"({ "name": "Follower", "components": [
        { "type": "Zelkin.PosFollow", "mDelta": [1, 2, 0] }, { "type": "Zelkin.ScaleFollow" },
        { "type": "Zelkin.VisibleFollow" } ] })");
    // The followed objects are bound here, after loading, since the records carry only the offset.
    follower.GetComponent<Zelkin::PosFollow>()->mPTrans = &leader.GetTransform();
    follower.GetComponent<Zelkin::ScaleFollow>()->pTrans = &leader.GetTransform();
    follower.GetComponent<Zelkin::VisibleFollow>()->pGo = &leader;
    Frames();
    // The expected place is (10, 20, 0) with the offset (1, 2, 0) counted twice: 10 + 2 and 20 +
    // 4. The scale is copied as it is.
    EXPECT_EQ(follower.GetTransform().LocalPosition(), Vector3(12, 24, 0));
    EXPECT_EQ(follower.GetTransform().LocalScale(), Vector3(2, 3, 1));

    // Once it has hidden itself it no longer runs, so it stays hidden.
    leader.SetActive(false);
    Frames();
    EXPECT_FALSE(follower.ActiveSelf());
    leader.SetActive(true);
    Frames();
    EXPECT_FALSE(follower.ActiveSelf());

    // The follower cannot wake itself, so it is activated by hand before the leader goes;
    // otherwise none of its components would run to notice.
    follower.SetActive(true);
    Object::DestroyImmediate(&leader);
    Frames();
    // One error from each of the three components for the one frame.
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(EffectComponentsTest, AScreenFollowerAllowsForTheScreensExcessOverTheDesign) {
    Screen::SetResolution(1080, 2400, false);
    Camera& camera = Load(R"({ "name": "CameraMap",
        "components": [ { "type": "Orvid.Transform", "localPosition": [0, 0, -10] } ] })")
                         .AddComponent<Camera>();
    SceneObject& unit =
        Load(R"({ "name": "Unit", "components": [ { "type": "Orvid.Transform", "localPosition": [1, 2, 0] } ] })");
    // Only the followed transform and the offset are given; the camera is left for the component
    // to find.
    auto& follower = Load(R"({ "name": "Label" })").AddComponent<Zelkin::PosFollowAcrossSpace>();
    follower.mATrans = &unit.GetTransform();
    follower.mDelta = {10, 20, 0};
    Frames();
    // The offset is rewritten in place, growing by 220 and 568.8 on this screen. The position
    // check below therefore reads it after the frame, and subtracts it from the unit's screen
    // point.
    EXPECT_EQ(follower.mDelta, Vector3(230, 588.8f, 0));
    EXPECT_EQ(follower.mACamera.Get(), &camera);
    EXPECT_EQ(follower.GetTransform().LocalPosition(),
              camera.WorldToScreenPoint(unit.GetTransform().Position()) - follower.mDelta);
}

TEST_F(EffectComponentsTest, ParticlesFitTheScreenTheObjectsScaleAndSpriteMasks) {
    // The first three screens are narrower than the design, and their factor is width / height
    // over the design's aspect: 720 / 1600 = 0.45. The last, at 0.75, expects 1, so a wide screen
    // does not enlarge the particles.
    const struct {
        int width, height;
        float factor;
    } screens[] = {
        {720, 1600, 0.45f / Zelkin::ParticleAutoScale::DesignAspect},
        {750, 1334, (750.0f / 1334) / Zelkin::ParticleAutoScale::DesignAspect},
        {1080, 1920, 0.5625f / Zelkin::ParticleAutoScale::DesignAspect},
        {768, 1024, 1},
    };
    for (const auto& screen : screens) {
        // Set before the effect is loaded, so that its first frame already meets this screen.
        Screen::SetResolution(screen.width, screen.height, false);
        SceneObject& effect = Load(fmt::format(R"({{ "name": "Effect", "components": [ {0},
            {{ "type": "Zelkin.ParticleAutoScale" }} ],
            "children": [ {{ "name": "Spark", "active": false,
                "components": [ {{ "type": "Orvid.Transform", "localScale": [2, 2, 2] }}, {0} ] }} ] }})",
                                               Sparks));
        Frames();
        // The child is inactive and must be scaled all the same, or it would have the wrong size
        // when shown later. The object that carries the component keeps its scale of 1; scaling it
        // too would apply the factor to the child twice.
        EXPECT_EQ(effect.FindChild("Spark")->GetTransform().LocalScale(), Vector3::One() * 2 * screen.factor)
            << screen.width;
        EXPECT_EQ(effect.GetTransform().LocalScale(), Vector3::One());
        Object::DestroyImmediate(&effect);
    }

    SceneObject& effect =
        Load(fmt::format(R"({{ "name": "Fire", "components": [ {{ "type": "Orvid.Transform", "localScale": [3, 4, 5] }},
        {{ "type": "Zelkin.ParticleFollowScale" }}, {{ "type": "Zelkin.ParticleAutoMask" }} ],
        "children": [ {{ "name": "Fire",
            "components": [ {{ "type": "Orvid.Transform", "localPosition": [1, 1, 0] }}, {0} ],
            "children": [ {{ "name": "Smoke", "active": false,
                "components": [ {{ "type": "Orvid.Transform", "localPosition": [1, 1, 0] }}, {0} ] }} ] }} ] }})",
                         Sparks));
    Frames();
    // The inner fire's place goes from (1, 1, 0) to (3, 3, 0): both axes take the x scale of 3,
    // and y does not take 4.
    Transform& fire = effect.FindChild("Fire")->GetTransform();
    Transform& smoke = effect.FindChild("Fire/Smoke")->GetTransform();
    // Only the system named like its parent moves with the scale.
    EXPECT_EQ(fire.LocalPosition(), Vector3(3, 3, 0));
    EXPECT_EQ(smoke.LocalPosition(), Vector3(1, 1, 0));
    // Depth takes the x scale as well, giving 3 and not 5. Scale and mask setting both reach this
    // inactive grandchild.
    EXPECT_EQ(smoke.LocalScale(), Vector3(3, 4, 3));
    EXPECT_EQ(smoke.Owner().GetComponent<ParticleSystem>()->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
}

TEST_F(EffectComponentsTest, AMaskTakesItsParentsHeightAndAMeshKeepsItsSortingOrder) {
    SceneObject& panel =
        Load(R"({ "name": "Panel", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [50, 300] } ],
        "children": [ { "name": "Mask", "components": [ { "type": "Orvid.Transform", "localScale": [2, 1, 1] },
            { "type": "Zelkin.SpriteMaskAutoScale" }, { "type": "Orvid.MeshRenderer" },
            { "type": "Zelkin.MeshRendererSortingOrder", "sortingOrder": 7 } ] } ] })");
    Frames();
    SceneObject& mask = *panel.FindChild("Mask");
    // The width of 2 stays, the height becomes the panel's 300 and the depth becomes 0.
    EXPECT_EQ(mask.GetTransform().LocalScale(), Vector3(2, 300, 0));
    auto& renderer = *mask.GetComponent<MeshRenderer>();
    // Changes the order from outside after it was applied once; the next frame must put 7 back, so
    // applying it only at the start would not be enough.
    renderer.sortingOrder = 1;
    Frames();
    EXPECT_EQ(renderer.sortingOrder, 7);
}

}  // namespace
}  // namespace Testing
