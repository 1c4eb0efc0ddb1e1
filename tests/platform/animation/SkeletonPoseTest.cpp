/*
 * Checks the poses, shown attachments, playback and meshes of skeletons against values worked out
 * by hand. The tests load the fixture's data, then make skeletons and animation states that share
 * it. A state moves its clock in Update and writes the keys of that moment into a skeleton in
 * Apply, after which UpdateWorldTransform turns them into world positions. Failures are read as
 * text through ErrorOf and matched by a part of the message.
 */
#include "platform/animation/AnimationState.h"
#include "tests/platform/animation/SkeletonFixture.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Bolra;

using SkeletonPose = SkeletonTest;

Vector2 WorldOf(const Bone& bone) {
    return {bone.worldX, bone.worldY};
}

// Poses a fresh skeleton with the animation at that time.
Ref<Skeleton> Posed(SkeletonData& data, std::string_view animation, float time, float scaleX = 1) {
    // The order matters: Update moves the clock to the time in one stride, Apply writes the keys,
    // and the world positions come last, when scaleX and the keys are both in place. The state may
    // end here because the pose is stored in the skeleton.
    const Ref<Skeleton> skeleton = New<Skeleton>(data);
    skeleton->scaleX = scaleX;
    AnimationState state(data);
    state.SetAnimation(0, animation, false);
    state.Update(time);
    state.Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    return skeleton;
}

MATCHER_P(IsNear, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f;
}

TEST_F(SkeletonPose, WorksOutEachBoneFromTheKeysThroughItsParents) {
    data = LoadData();
    // At 0.5 s wave has turned the arm by 45 of its 90 degrees, so the hand, 10 units away, lies
    // 10 * sqrt(0.5), about 7.07, along both axes, at (17.07, 27.07). In walk the hand is 15 from
    // the arm instead of 10.
    const float half = 10 * std::sqrt(0.5f);
    const struct {
        std::string_view animation;
        float time, scaleX;
        Vector2 arm, hand;
    } cases[] = {
        {"wave", 0, 1, {10, 20}, {20, 20}},
        {"wave", 0.5f, 1, {10, 20}, {10 + half, 20 + half}},
        {"wave", 5, 1, {10, 20}, {10, 30}},  // Held at the last key.
        {"walk", 0.5f, 1, {5 + 15, 20}, {5 + 30, 20}},
        {"wave", 0.5f, -1, {-10, 20}, {-10 - half, 20 + half}},  // Mirrored.
    };
    for (const auto& [animation, time, scaleX, arm, hand] : cases) {
        const Ref<Skeleton> skeleton = Posed(*data, animation, time, scaleX);
        EXPECT_THAT(WorldOf(*skeleton->FindBone("arm")), IsNear(arm)) << animation << " at " << time;
        EXPECT_THAT(WorldOf(*skeleton->FindBone("hand")), IsNear(hand)) << animation << " at " << time;
    }
}

TEST_F(SkeletonPose, SwitchesAttachmentsByKeyAndBySkin) {
    data = LoadData();
    // The skin is set after the pose, so it has to change what an already posed slot shows. An
    // attachment cleared by a key comes back as null and is reported as "nothing".
    const auto handShows = [&](float time, std::string_view skin) {
        const Ref<Skeleton> skeleton = Posed(*data, "blink", time);
        if (!skin.empty()) skeleton->SetSkin(skin);
        const Attachment* attachment = skeleton->FindSlot("hand")->GetAttachment();
        return attachment ? attachment->region : "nothing";
    };
    EXPECT_EQ(handShows(0.2f, ""), "green");
    EXPECT_EQ(handShows(0.7f, ""), "nothing");
    EXPECT_EQ(handShows(0.2f, "blue"), "blue") << "the skin's own entry";
    const Ref<Skeleton> skeleton = New<Skeleton>(*data);
    skeleton->SetSkin("blue");
    EXPECT_EQ(skeleton->FindSlot("body")->GetAttachment()->region, "red") << "from the default skin";
    skeleton->SetAttachment("hand", "open");
    EXPECT_EQ(skeleton->FindSlot("hand")->GetAttachment()->region, "blue");
}

TEST_F(SkeletonPose, RewrittenTimelinesShowOnEverySkeletonOfTheData) {
    data = LoadData();
    const Ref<Skeleton> earlier = New<Skeleton>(*data);
    AnimationState state(*data);
    state.SetAnimation(0, "blink", true);
    // The track was set before the names are rewritten, so playback must read the timeline from
    // the shared data at Apply. At 0.7 s this slot was empty before; now it holds "open" there
    // too.
    data->FindAnimation("blink")->SetAttachmentNames(data->FindSlotIndex("hand"), "open");
    state.Apply(*earlier);
    EXPECT_EQ(earlier->FindSlot("hand")->AttachmentName(), "open");
    EXPECT_EQ(Posed(*data, "blink", 0.7f)->FindSlot("hand")->AttachmentName(), "open");
}

TEST_F(SkeletonPose, LoopsAndCompletesOncePerLoop) {
    data = LoadData();
    AnimationState state(*data);
    std::vector<std::string> completed;
    state.complete.Add([&](TrackEntry& entry) { completed.push_back(entry.GetAnimation().Name()); });
    TrackEntry& wave = state.SetAnimation(0, "wave", true);
    // 25 steps of 0.1 s make 2.5 s. Wave lasts one second, so two ends are passed and the third
    // loop is half done.
    for (int i = 0; i < 25; ++i) state.Update(0.1f);
    EXPECT_EQ(completed, std::vector<std::string>(2, "wave"));
    EXPECT_NEAR(wave.AnimationTime(), 0.5f, 1e-4f);

    completed.clear();
    state.SetAnimation(0, "walk", false);
    for (int i = 0; i < 30; ++i) state.Update(0.1f);
    EXPECT_EQ(completed, std::vector<std::string>{"walk"}) << "once, and then held at its end";
    state.SetTimeScale(-1);
    // Ten seconds back from about 3 s would be a negative time. The track stops at 0 instead, and
    // its entry stays current.
    state.Update(10);
    EXPECT_EQ(state.GetCurrent(0)->trackTime, 0) << "stops at the start";
}

TEST_F(SkeletonPose, CompletionHandlersMayChangeTheStateTheyAreCalledFrom) {
    data = LoadData();
    const Ref<AnimationState> state = New<AnimationState>(*data);
    std::vector<std::string> seen;
    // The first call replaces wave from within its own completion and the second clears the
    // tracks, so Update must not rely on the entry or the track after the handlers return. The
    // name is noted before either change.
    state->complete.Add([&](TrackEntry& entry) {
        seen.push_back(entry.GetAnimation().Name());
        if (seen.size() == 1)
            state->SetAnimation(0, "walk", false);
        else
            state->ClearTracks();
    });
    state->SetAnimation(0, "wave", false);
    for (int i = 0; i < 25; ++i) state->Update(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"wave", "walk"}));
    EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(SkeletonPose, RefusesWhatTheDataDoesNotHave) {
    data = LoadData();
    // Loaded from the same source, so its "wave" has the same name and content. The refusals below
    // therefore depend on which data object an animation or skeleton belongs to.
    const Ref<SkeletonData> other = LoadData();
    AnimationState state(*data);
    Skeleton skeleton(*data);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { state.SetAnimation(0, "fly", true); }, "no animation \"fly\""},
        {[&] { state.SetAnimation(-1, "wave", true); }, "track -1"},
        {[&] { state.SetAnimation(0, *other->FindAnimation("wave"), true); }, "not of this skeleton"},
        {[&] { state.SetTimeScale(NAN); }, "finite"},
        {[&] { state.Update(Infinity); }, "finite"},
        {[&] { skeleton.SetSkin("gold"); }, "no skin \"gold\""},
        {[&] { skeleton.SetAttachment("tail", "fist"); }, "no slot \"tail\""},
        {[&] { state.Apply(*New<Skeleton>(*other)); }, "not of this state's data"},
    };
    for (const auto& [action, message] : cases) EXPECT_THAT(ErrorOf(action), HasSubstr(message));
}

TEST_F(SkeletonPose, AFileWithABrokenReferenceIsRefusedWithItsPlace) {
    // Replaces the first match, which must occur in the fixture to the letter, spaces included. If
    // it did not, find would give npos and replace would throw out_of_range outside ErrorOf.
    const auto errorFor = [&](std::string_view from, std::string_view to) {
        std::string json(FixtureSkeleton);
        json.replace(json.find(from), from.size(), to);
        return ErrorOf([&] { LoadData(json); });
    };
    EXPECT_THAT(errorFor(R"("parent": "arm")", R"("parent": "hand")"), HasSubstr("does not come before it"));
    EXPECT_THAT(errorFor(R"("bone": "hip", "attachment")", R"("bone": "leg", "attachment")"),
                HasSubstr("no bone \"leg\""));
    EXPECT_THAT(errorFor(R"("region": "red")", R"("region": "pink")"), HasSubstr("no atlas has the region \"pink\""));
    EXPECT_THAT(errorFor("[ [0, 0], [1, 90] ]", "[ [1, 0], [0, 90] ]"), HasSubstr("not in order of time"));
    EXPECT_THAT(errorFor(R"("width": 10)", R"("widht": 10)"), HasSubstr("Hopper_SkeletonData.asset"));
}

TEST_F(SkeletonPose, BuildsOneQuadForEachShownSlotWithTheSkeletonsColour) {
    data = LoadData();
    Skeleton skeleton(*data);
    skeleton.color = Color(1, 1, 1, 0.5f);
    skeleton.FindSlot("hand")->color = Color(1, 0, 0);
    std::vector<SkeletonPart> parts;
    // Two shown slots make two quads of 4 vertices and 6 indices, the body's first, so the hand
    // starts at vertex 4. The slot's colour is multiplied by the skeleton's: an alpha of 1 * 0.5 *
    // 255 is 127.5, rounded to 128.
    skeleton.BuildMesh(2, parts);
    ASSERT_EQ(parts.size(), 1u) << "one page";
    const MeshData& mesh = parts[0].mesh;
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    EXPECT_THAT(Vector2(mesh.vertices[0].position), IsNear(Vector2(-10, 30))) << "the body's corner, doubled";
    EXPECT_THAT(Vector2(mesh.vertices[4].position), IsNear(Vector2(34, 34))) << "the hand's corner, doubled";
    EXPECT_EQ(mesh.vertices[0].color, Color32(255, 255, 255, 128));
    EXPECT_EQ(mesh.vertices[4].color, Color32(255, 0, 0, 128));
    EXPECT_THAT(mesh.vertices[4].uv, IsNear(Vector2(8.0f / 24, 0)));
}

}  // namespace
}  // namespace Testing
