/*
 * Drives a skeleton in a scene from Lua and checks what scripts see, hear and can break. SetUp
 * leaves the object and its component in Lua globals, which the later chunks of a test share.
 * Tests alternate between RunLua, which changes or checks state, and Frames, which lets the engine
 * play, draw and destroy. Some results are read from the drawn picture through DrawnArea.
 */
#include "tests/platform/animation/SkeletonFixture.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Bolra;

class SkeletonScript : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        AddSkeleton();
        // These are globals because a local would end with its chunk, and the tests run several
        // chunks one after another.
        RunLua(R"(
            hopper = Orvid.SceneObject.Find("Hopper")
            skeleton = hopper:GetComponent(Bolra.SkeletonAnimation)
        )");
    }
};

TEST_F(SkeletonScript, PlaysAndHearsCompletionsByName) {
    RunLua(R"(
        completed = {}
        skeleton.AnimationState.Complete:AddListener(function(entry) completed[#completed + 1] = entry.Animation.name end)
        local entry = skeleton.AnimationState:SetAnimation(0, "wave", true)
        expect(entry.Loop, true)
        expect(tostring(entry), "wave")
        expect(entry:ToString(), "wave")
        expect(skeleton.skeleton.data:FindAnimation("wave").duration, 1)
    )");
    // Enough frames to carry the one-second animation past its second end, but not its third.
    Frames(130);
    RunLua(R"(
        expect(#completed, 2)
        expect(completed[1], "wave")
        skeleton.skeleton.scaleX = -1
        skeleton.skeleton.a = 0.5
        skeleton.skeleton:SetSkin("blue")
        skeleton.meshRenderer.sortingOrder = 3
        local block = Orvid.MaterialPropertyBlock()
        block:SetFloat("_FillPhase", 1)
        skeleton.meshRenderer:SetPropertyBlock(block)
        local back = Orvid.MaterialPropertyBlock()
        skeleton.meshRenderer:GetPropertyBlock(back)
        expect(back:GetFloat("_FillPhase"), 1)
        expect(skeleton.meshRenderer.sharedMaterial:HasProperty("_SkinPhase"), true)
    )");
}

TEST_F(SkeletonScript, BothComponentsAnswerToTheSameNames) {
    RunLua(R"(
        local graphic = Bolra.SkeletonGraphic.NewOn(skeleton.skeletonDataAsset, nil)
        for _, shown in ipairs({ skeleton, graphic }) do
            assert(shown.valid and shown.IsValid)
            expect(shown.skeleton, shown.Skeleton)
            expect(shown.state, shown.AnimationState)
            expect(shown.skeleton.data, skeleton.skeletonDataAsset)
        end
    )");
}

TEST_F(SkeletonScript, MisuseRaisesErrorsAndBreaksNothing) {
    // Infinity and NaN are refused, while 1e30 is finite and accepted. The looping wave then
    // passes a vast number of ends in one frame, so the frames below return only if the work does
    // not grow with the loops passed.
    RunLua(R"(
        local state = skeleton.AnimationState
        raises("no animation \"fly\"", function() state:SetAnimation(0, "fly", true) end)
        raises("track 99", function() state:SetAnimation(99, "wave", true) end)
        raises("finite", function() state.TimeScale = 0 / 0 end)
        raises("finite", function() skeleton.timeScale = math.huge end)
        raises("finite", function() skeleton.skeletonDataAsset.scale = 0 / 0 end)
        raises("no skin", function() skeleton.skeleton:SetSkin("gold") end)
        raises("no slot", function() skeleton.skeleton:SetAttachment("tail", "fist") end)
        state.TimeScale = 1e30
        state:SetAnimation(0, "wave", true)
    )");
    Frames(3);
    RunLua(R"(
        skeleton.AnimationState.TimeScale = -1e30
        Orvid.Object.Destroy(hopper)
    )");
    Frames(2);
    // The Lua global still holds the component after its object is gone. It must then count as
    // null, and reading from it must raise an error; the empty text accepts any message.
    RunLua(R"(
        assert(Varnu.IsNull(skeleton))
        raises("", function() return skeleton.AnimationState end)
    )");
}

TEST_F(SkeletonScript, ASlotKeepsWhatItShowsWhenAScriptTakesItOutOfItsSkin) {
    // Once the entry is cleared, the slot's own reference is what keeps the attachment alive.
    // Collecting twice matters because Lua frees an object with a finalizer only in a cycle after
    // the one that ran it.
    RunLua(R"(
        skeleton.skeleton.data.defaultSkin:FindEntry("body").attachment = nil
        collectgarbage()
        collectgarbage()
    )");
    Frames(2);
    EXPECT_EQ(DrawnArea(Red), Rectangle(27, 15, 10, 10)) << "drawn on until the slot looks again";
    RunLua(R"(skeleton.skeleton:SetSkin("blue"))");
    Frames();
    EXPECT_EQ(DrawnArea(Red), Rectangle());
}

TEST_F(SkeletonScript, AHandlerMayDestroyItsSkeletonOrReplaceItself) {
    // The first handler adds 1 and starts blink; the second adds 100 at the end of blink and
    // destroys the object, which gives 101. A further call of either would change the sum. Being a
    // local function, first can name itself in order to be removed.
    RunLua(R"(
        calls = 0
        local state = skeleton.AnimationState
        local function last() calls = calls + 100; Orvid.Object.DestroyImmediate(hopper) end
        local function first(entry)
            calls = calls + 1
            state.Complete:RemoveListener(first)
            state.Complete:AddListener(last)
            state:SetAnimation(0, "blink", true)
        end
        state.Complete:AddListener(first)
        state:SetAnimation(0, "wave", false)
    )");
    Frames(200);
    EXPECT_EQ(RunLua<int>("return calls"), 101);
    EXPECT_TRUE(RunLua<bool>("return Varnu.IsNull(hopper)"));
}

}  // namespace
}  // namespace Testing
