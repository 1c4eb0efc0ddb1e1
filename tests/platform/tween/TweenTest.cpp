/*
 * Steps animations by a fixed amount of time and compares what they wrote with values worked out
 * by hand. Most setters and callbacks append to one shared list, so a single comparison covers
 * both the numbers and the order in which they came. A test builds its animations, lets frames
 * pass, and then reads that list, the transform that was moved or the state of the animation. A
 * step is a quarter of a second unless a test sets its own, so expected values follow from
 * counting frames.
 */
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Tween;

// The expected values are rounded to four places, hence the tolerance. InOutQuint at 0.75, for
// example, is 1 - (2 * 0.25)^5 / 2 = 0.984375. InBack falls below 0 and OutElastic rises above 1,
// so results must not be clamped.
TEST(Eases, FollowTheStandardCurves) {
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutQuint, 0.75f, 0.9844f},
        {Ease::OutSine, 0.5f, 0.7071f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660f},
        {Ease::InBack, 0.5f, -0.0877f},
        {Ease::OutElastic, 0.15f, 1.3536f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.95f, 0.9845f},
        // The flashes are lit at a fifth and three fifths, and dark between.
        {Ease::Flash, 0.2f, 1},
        {Ease::Flash, 0.4f, 0},
        {Ease::Flash, 0.7f, 0.5f},
        {Ease::InFlash, 0.6f, 0.6f},
        {Ease::InFlash, 0.8f, 0},
        {Ease::OutFlash, 0.4f, 0.4f},
        {Ease::OutFlash, 0.6f, 1},
        {Ease::InOutFlash, 0.3f, 0.3f},
        {Ease::InOutFlash, 0.9f, 0.9f}};
    for (const auto& [ease, progress, value] : cases) {
        EXPECT_NEAR(Evaluate(ease, progress), value, 1e-4) << static_cast<int>(ease);
    }
}

class TweenTest : public EngineTest {
protected:
    // A quarter is exact in binary, which lets the tests compare floats for equality.
    TweenTest() { settings.step = 0.25; }

    // Linear easing makes the recorded numbers plain fractions of the way: 0 to 4 in one second
    // gives 1, 2, 3, 4. The setter holds the fixture's address, so the fixture has to outlive the
    // tween.
    Ref<Animation> Record(float from, float to, float duration) {
        return Tweens::To(from, to, duration, [this](float value) { values.push_back(value); })->SetEase(Ease::Linear);
    }
    Animation::Action Note(float mark) {
        return [this, mark] { values.push_back(mark); };
    }

    std::vector<float> values;
};

// The start is read when the delay ends, not when the tween is made. After three frames half of
// the duration has gone, and the default ease gives 0.75 there, so x is 4 + 8 * 0.75 = 10; a start
// from 0 would give 9. The last two frames lie past the end and would reveal a second completion.
TEST_F(TweenTest, StartsFromTheValueAfterItsDelayAndCompletesOnce) {
    Transform& transform = SceneObject::Create("Mover").GetTransform();
    const Ref<Animation> move = Tweens::Move(transform, {12, 0, 0}, 0.5f)->SetDelay(0.5f)->OnComplete(Note(1));
    Frames();
    transform.SetPosition({4, 0, 0});
    Frames(2);
    EXPECT_EQ(transform.Position(), Vector3(10, 0, 0));
    Frames(3);
    EXPECT_EQ(transform.Position(), Vector3(12, 0, 0));
    EXPECT_THAT(values, ElementsAre(1));
    EXPECT_TRUE(move->IsComplete() && !move->IsActive());
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBegan) {
    Record(0, 4, 0.5f)->SetLoops(2, LoopType::Yoyo)->OnComplete(Note(-1));
    Frames(6);
    // Equal neighbours are dropped, so the test does not depend on how often a value is set again.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    EXPECT_THAT(values, ElementsAre(2, 4, 2, 0, -1));
}

TEST_F(TweenTest, PauseAndTimeScaleHoldItBack) {
    // At a scale of 0 the first tween writes its starting 10 once and nothing in later frames. The
    // unscaled one gains 0.25 in the first frame and, after its pause, in the last, which gives 1
    // and 2.
    Time::SetTimeScale(0);
    const Ref<Animation> scaled = Record(10, 20, 1);
    const Ref<Animation> unscaled = Record(0, 4, 1)->SetUnscaledTime();
    Frames();
    unscaled->Pause();
    Frames(2);
    unscaled->Play();
    Frames();
    EXPECT_THAT(values, ElementsAre(10, 1, 2));
}

// One step of 0.25 covers the whole timeline of 0.15. Parts run by their starting time: the tween
// at 0 writes just its end value, then come the mark at 0.05, the nested mark at 0.1 + 0.05, and
// the tween without duration, which still sets its 4.
TEST_F(TweenTest, ALongStepPlaysASequenceInTheOrderOfItsTimeline) {
    const Ref<Sequence> inner = Tweens::NewSequence()->AppendInterval(0.05f)->AppendCallback(Note(3));
    Tweens::NewSequence()
        ->Append(Record(0, 2, 0.1f))
        ->Append(inner)
        ->Append(Record(0, 4, 0))
        ->InsertCallback(0.05f, Note(2.5f))
        ->OnComplete(Note(5));
    Frames(2);
    EXPECT_THAT(values, ElementsAre(2, 2.5f, 3, 4, 5));
}

TEST_F(TweenTest, ALoopingSequenceRestoresLaterPartsAndCallsBackInEachLoop) {
    Transform& transform = SceneObject::Create("Pulse").GetTransform();
    Tweens::NewSequence()
        ->AppendCallback(Note(1))
        ->AppendInterval(0.5f)
        ->Append(Tweens::Scale(transform, {3, 3, 3}, 0.5f))
        ->SetLoops(Animation::Forever);
    // At 0.75 the scaling is halfway, which the ease turns into 1 + 2 * 0.75 = 2.5. At 1.25 the
    // second loop is still in its interval, so the scale must be back at 1 before its part begins
    // again.
    Frames(3);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1);
    EXPECT_THAT(values, ElementsAre(1, 1));
}

TEST_F(TweenTest, KillingFromACallbackStopsTheRestOfTheStep) {
    const Ref<Sequence> sequence = Tweens::NewSequence();
    // Both callbacks lie at time 0 and fall due in the same step, so the second one shows whether
    // the sequence stops in the middle of it.
    sequence->AppendCallback(Tweens::KillAll)->AppendCallback(Note(1))->OnComplete(Note(2));
    Record(0, 1, 1);
    Frames(2);
    EXPECT_THAT(values, IsEmpty());
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, EndsQuietlyWithoutItsTarget) {
    SceneObject& object = SceneObject::Create("Doomed");
    const Ref<Animation> move = Tweens::LocalMove(object.GetTransform(), {1, 0, 0}, 1)->OnComplete(Note(1));
    const Ref<Animation> pulse =
        Tweens::NewSequence()->Append(Tweens::Scale(object.GetTransform(), {}, 1))->SetLoops(Animation::Forever);
    Frames();
    Object::DestroyImmediate(&object);
    Frames(5);
    EXPECT_FALSE(move->IsActive() || pulse->IsActive());
    EXPECT_THAT(values, IsEmpty());
}

// The curve is stretched over the whole duration: half of the time reads a curve 2 long at 1, so
// the number is already 10, not 5. The failing setter reports once in two frames because its first
// error ends its tween, while the others run on. A tween inside a sequence can neither be appended
// again nor change its loops.
TEST_F(TweenTest, ScriptsBuildTweensAndTheirErrorsEndOnlyTheirOwn) {
    RunLua(R"(
        local Tweens = Tween.Tweens
        Tweens.defaultEase = Tween.Ease.Linear
        Tweens.To(0, 1, 1, function() error("broken setter") end)
        Tweens.To(Orvid.Color(0, 0, 0, 0), Orvid.Color(1, 1, 1, 1), 1, function(color) alpha = color.a end)
        local count = Tweens.To(0, 10, 1, function(value) number = value end):SetEase(Orvid.Curve.Linear(0, 0, 2, 2))
        local sequence = Tweens.NewSequence():Append(count)
        raises("no other sequence", sequence.Append, sequence, count)
        raises("no other sequence", sequence.Append, sequence, sequence)
        raises("timing", count.SetLoops, count, 2))");
    Frames(2);
    RunLua("expect(alpha, 0.5) expect(number, 10, 1e-4)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken setter")));
}

TEST_F(TweenTest, PathsGoAtAnEvenSpeedFromWhereTheTransformIs) {
    // Pieces of 4 and 2: the quarters of the way fall at 1.5, 3, 4.5 and the end.
    Transform& walker = SceneObject::Create("Walker").GetTransform();
    walker.SetPosition({1, 1, 0});
    Tweens::MovePath(walker, {{5, 1, 0}, {5, 3, 0}}, 1)->SetEase(Ease::Linear);
    std::vector<Vector3> seen;
    for (int i = 0; i < 4; ++i) {
        Frames();
        seen.push_back(walker.Position());
    }
    EXPECT_THAT(seen, ElementsAre(Vector3(2.5f, 1, 0), Vector3(4, 1, 0), Vector3(5, 1.5f, 0), Vector3(5, 3, 0)));

    // A curve passes through its points, and bends away from the straight line between them.
    const Path curve({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, PathType::CatmullRom, 10);
    EXPECT_GT(curve.Length(), 2 * std::sqrt(8.0f));
    EXPECT_NEAR(curve.At(0.5f).y, 2, 1e-3);
    EXPECT_EQ(curve.At(1), Vector3(4, 0, 0));
    EXPECT_EQ(Path({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, PathType::Linear, 10).Length(), 2 * std::sqrt(8.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Path({{1, 0, 0}, {nan, 0, 0}}, PathType::CatmullRom, 3).At(0.5f), Vector3(1, 0, 0));
}

TEST_F(TweenTest, LocalPathsAndRotationsWorkUnderTheParent) {
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    Transform& child = SceneObject::Create("Child").GetTransform();
    child.SetParent(&parent, false);
    Tweens::LocalMovePath(child, {{0, 4, 0}}, 0.5f, PathType::CatmullRom, 5)->SetEase(Ease::Linear);
    // The short way from 350 to 10 degrees passes 0, and from 0 to 270 it turns back by 90.
    child.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(child, {270, 0, 10}, 1)->SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(child.Position(), Vector3(10, 4, 0));
    EXPECT_NEAR(Repeat(child.LocalEulerAngles().z, 360), 0, 1e-3);
    EXPECT_NEAR(child.LocalEulerAngles().x, -45, 1e-3);
    Frames(2);
    // The end sets the angles as they were given, not the equivalent -90 and 370 to which the
    // short way leads.
    EXPECT_EQ(child.LocalEulerAngles(), Vector3(270, 0, 10));
}

TEST_F(TweenTest, AShakeKeepsWithinItsStrengthFadesAndEndsWhereItBegan) {
    settings.step = 0.01;
    Restart();
    Transform& shaken = SceneObject::Create("Shaken").GetTransform();
    shaken.SetLocalPosition({5, 5, 5});
    bool done = false;
    Tweens::ShakePosition(shaken, 1, {2, 1, 0}, 10)->OnComplete([&] { done = true; });
    float early = 0, late = 0;
    // The shake should take about 100 frames; the limit of 200 makes one that never completes fail
    // below instead of hanging. The largest offset of the first 30 frames is kept apart from that
    // of the rest, to show the fading.
    for (int frame = 1; !done && frame < 200; ++frame) {
        Frames();
        const Vector3 offset = shaken.LocalPosition() - Vector3(5, 5, 5);
        ASSERT_LE(std::abs(offset.x), 2 + 1e-4f);
        ASSERT_LE(std::abs(offset.y), 1 + 1e-4f);
        ASSERT_EQ(offset.z, 0);
        (frame <= 30 ? early : late) = std::max(frame <= 30 ? early : late, offset.Magnitude());
    }
    EXPECT_TRUE(done);
    EXPECT_GT(early, 1);
    EXPECT_LT(late, early);
    EXPECT_EQ(shaken.LocalPosition(), Vector3(5, 5, 5));
}

// The first text has four characters besides its tags, so one appears in each frame, and the
// closing tag is present from the start. With tags turned off, "<i>" is three plain characters in
// two frames: 1.5 are due after the first, which shows one.
TEST_F(TweenTest, TypingShowsWholeTagsAndCountsCharactersNotBytes) {
    std::vector<std::string> shown;
    Tweens::Type("<b>日本</b>ab", 1, [&](std::string text) {
        shown.push_back(std::move(text));
    })->SetEase(Ease::Linear);
    Tweens::Type(
        "<i>", 0.5f, [&](std::string text) { shown.push_back("plain " + text); }, false)
        ->SetEase(Ease::Linear);
    Frames(4);
    EXPECT_THAT(shown,
                ElementsAre("<b>日</b>", "plain <", "<b>日本</b>", "plain <i>", "<b>日本</b>a", "<b>日本</b>ab"));
}

// Completing the delayed move skips its delay, jumps to the end and calls back. The endless
// scaling is counted among the two but has no end to reach, so mark 2 never comes. Without the
// request the second object's move just stops, and a repeated kill finds nothing.
TEST_F(TweenTest, KillingATargetCompletesItsAnimationsOnRequestOnly) {
    Transform& first = SceneObject::Create("First").GetTransform();
    Transform& second = SceneObject::Create("Second").GetTransform();
    Tweens::LocalMove(first, {8, 0, 0}, 1)->SetDelay(5)->OnComplete(Note(1));
    Tweens::Scale(first, {2, 2, 2}, 1)->SetLoops(Animation::Forever)->OnComplete(Note(2));
    const Ref<Animation> other = Tweens::LocalMove(second, {8, 0, 0}, 1)->OnComplete(Note(3));
    Frames();
    EXPECT_EQ(Tweens::KillTarget(first, true), 2);
    EXPECT_EQ(first.LocalPosition(), Vector3(8, 0, 0));
    EXPECT_EQ(Tweens::KillTarget(second), 1);
    EXPECT_EQ(Tweens::KillTarget(second, true), 0);
    Frames(5);
    EXPECT_THAT(values, ElementsAre(1));
    EXPECT_FALSE(other->IsActive());
}

}  // namespace
}  // namespace Testing
