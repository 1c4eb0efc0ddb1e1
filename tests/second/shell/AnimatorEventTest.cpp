/*
 * Checks that functions given by Lua are called at set times of an animation clip and on leaving a
 * state, and that they are released with their object. Clips and controller are read from the
 * records below through a caching asset function, and frames advance the animator by a quarter of
 * a second. The script collects calls in heard and watches the lifetime of each function through
 * held.
 */
#include "platform/animation/Animator.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// "Wave" lasts a second and then goes on to "Rest"; leaving it tells Lua.
constexpr std::string_view Wave = R"({ "type": "Orvid.AnimationClip", "length": 1 })";
// A looping clip, so the animator stays in this state for the rest of the test.
constexpr std::string_view Rest = R"({ "type": "Orvid.AnimationClip", "length": 0.25, "isLooping": true })";
constexpr std::string_view Moves = R"({ "type": "Orvid.AnimatorController", "states": [
    { "name": "Wave", "clip": { "asset": "wave" }, "next": "Rest", "behaviours": [ "Zelkin.LuaStateExit" ] },
    { "name": "Rest", "clip": { "asset": "rest" } } ] })";

class AnimatorEventTest : public EngineTest {
protected:
    AnimatorEventTest() {
        // Four frames make up "Wave", and the event times 0.5 and 0.75 fall exactly on frame
        // steps.
        settings.step = 0.25;
        assets = [this](const std::string& path, const ClassInfo&) {
            // Reading the controller calls this function again for its clips and adds entries.
            // References into a std::map stay valid then, so asset still points at its own entry.
            Ref<Object>& asset = loaded[path];
            if (!asset) {
                asset = ReadRecord({files.at(path), path, assets}).As<Object>();
                asset->SetName(path);
            }
            return asset;
        };
    }

    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& dancer = Load(R"({ "name": "Dancer" })");
        dancer.AddComponent<Animator>().SetRuntimeAnimatorController(
            assets("moves", ClassOf<AnimatorController>()).As<AnimatorController>());
        // The table held has weak values, so it does not keep a function alive by itself. In gone,
        // the flush drops compiled traces that may refer to a function, and the second collection
        // frees what the first one only finalized.
        RunLua(R"(
            dancer = Orvid.SceneObject.Find("Dancer")
            events = dancer:AddComponent(Varnu.FindType("Zelkin.AnimatorEvent"))
            view = dancer:AddComponent(Varnu.FindType("Zelkin.LuaBehaviour"))
            heard = {}
            held = setmetatable({}, {__mode = "v"})
            function tracked(name) local f = function() heard[#heard + 1] = name end held[name] = f return f end
            function gone(name) jit.flush() collectgarbage() collectgarbage() return held[name] == nil end)");
    }

    std::map<std::string, std::string_view> files{{"wave", Wave}, {"rest", Rest}, {"moves", Moves}};
    std::map<std::string, Ref<Object>> loaded;
};

TEST_F(AnimatorEventTest, EventsCallTheirFunctionAtTheirTimeAndExitsCallOnce) {
    // "half" replaces "early" at 0.5, but both calls leave an event in the clip, so "half" is
    // heard twice. "late" is given twice and is heard twice too. "nothing" names no clip of the
    // controller, so "never" stays silent.
    RunLua(R"(
        events:AddAnimationEvent("wave", 0.5, tracked("early"))
        events:AddAnimationEvent("wave", 0.5, tracked("half"))
        local late = tracked("late")
        events:AddAnimationEvent("wave", 0.75, late)
        events:AddAnimationEvent("wave", 0.75, late)
        events:AddAnimationEvent("nothing", 0.25, tracked("never"))
        view:AddAnimatorPlayExitCallback(dancer:GetComponent(Orvid.Animator), tracked("exit")))");
    Frames();
    EXPECT_EQ(RunLua<std::string>("return table.concat(heard, ' ')"), "");
    Frames();
    EXPECT_EQ(RunLua<std::string>("return table.concat(heard, ' ')"), "half half");
    // Runs past the end of "Wave" at one second and on into "Rest", so a second exit call would be
    // heard.
    Frames(4);
    // Each call adds an event to the clip; the function of a time is the last one given.
    EXPECT_EQ(RunLua<std::string>("return table.concat(heard, ' ')"), "half half late late exit");
    EXPECT_TRUE(RunLua<bool>("return gone('early')"));
    // Having been called does not release a function: "late", "half" and "exit" stay held, as does
    // "never".
    EXPECT_FALSE(RunLua<bool>("return gone('late') or gone('half') or gone('never') or gone('exit')"));
    RunLua("Orvid.Object.Destroy(dancer)");
    Frames();
    EXPECT_TRUE(RunLua<bool>("return gone('late') and gone('half') and gone('never') and gone('exit')"));
    // The object has no animator in either case, so the second message shows that the time is
    // checked first; 0 / 0 is not a number.
    RunLua(R"(
        local bare = Orvid.SceneObject("Bare"):AddComponent(Varnu.FindType("Zelkin.AnimatorEvent"))
        raises("has no animator", bare.AddAnimationEvent, bare, "wave", 1, print)
        raises("finite", bare.AddAnimationEvent, bare, "wave", 0 / 0, print))");
}

}  // namespace
}  // namespace Testing
