/*
 * Shows post effects on a small red and black picture and checks the resulting pixels, the
 * callbacks and the textures left in use. Lua helpers get the effect host of the main camera,
 * build value groups and count callbacks; `After` runs a script, draws some frames and returns a
 * pixel from the red half. Later tests turn to the static functions for shared textures and
 * culling masks, and to a shader taken from a bundle.
 */
#include "tests/support/PackageTest.h"
#include "tests/support/ScreenTest.h"
#include "world/post/PostProcess.h"

namespace Testing {
namespace {

using namespace Morvane;

constexpr Color32 GrayOfRed{76, 76, 76};

// The colour is the sum of the uniforms, with _Count divided by 255, so an integer of 42 can be
// read back as a blue of 42.
const BuiltInShader fill{R"(
    #pragma name Hidden/Custom/PostProcess/TestFill
    #pragma blend replace
    uniform vec4 _Fill, _More;
    uniform int _Count;
    vec4 Shade() { return _Fill + _More + vec4(0, 0, float(_Count) / 255.0, 1); })"};
const BuiltInShader broken{"#pragma name Hidden/Custom/PostProcess/TestBroken\nvec4 Shade() { oops }"};

// The left half of the screen is red and the right half black.
class PostEffects : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AddPixelCamera();
        AddBox({0, 0, 32, 64}, Red);
        // `host` goes through Post.Get, which makes a new host if the old one has gone, so scripts
        // can call it again after hiding the last effect. An entry for `values` is a name, a
        // number for its kind, and the value.
        RunLua(R"(
            Post, calls = Morvane.PostProcess, 0
            Post.PostDelayTime = 0
            function host() return Post.Get(Orvid.Camera.main.sceneObject) end
            function count() calls = calls + 1 end
            function values(...)
                local group = Morvane.PostProcessValueGroup()
                for _, entry in ipairs({ ... }) do group:AddValue(unpack(entry)) end
                return group
            end)");
    }

    Color32 After(const char* script, int frames = 1) {
        RunLua(script);
        Frames(frames);
        return Pixel(8, 8);
    }
    int Calls() { return RunLua<int>("return calls"); }
    // How many pixels of a row lie between red and black.
    int BlurredWidth() const { return (64 * 64 - CountPixels(Red, 0) - CountPixels(Black, 0)) / 64; }
};

TEST_F(PostEffects, GrayComesAfterTheDelayAndGoesWithItsHost) {
    // Five frames are 0.083 seconds, short of the delay of 0.09, and the sixth passes it. With
    // both fades at 0 the callback doesn't wait for the delay.
    EXPECT_EQ(After("Post.PostDelayTime = 0.09 host():ShowEffectSimple('Gray', values(), 0, 0, count)", 5), Red);
    EXPECT_EQ(Calls(), 1);
    EXPECT_THAT(After(""), IsColor(GrayOfRed));
    EXPECT_FALSE(Camera::Main()->allowHDR);

    EXPECT_EQ(After("host().enabled = false host().enabled = true"), Red) << "until it is shown again";
    // Hiding with false keeps a host that has no effects left. Without it the host is destroyed,
    // even though the key named was not on show, and Get with false then returns nil and makes no
    // new host.
    RunLua(R"(
        local post = host()
        post:HidePostEffect("Gray", false)
        assert(not Varnu.IsNull(post))
        post:HidePostEffect("Never")
        assert(Varnu.IsNull(post) and Post.Get(Orvid.Camera.main.sceneObject, false) == nil))");
}

TEST_F(PostEffects, ValuesFadeInThenOutThenTheCallbackRuns) {
    const auto grayed = [](float per) { return IsColor(Color32(Lerp(Red.ToColor(), GrayOfRed.ToColor(), per))); };
    RunLua("function show(...) host():ShowEffectSimple('Gray', values{ '_Strength', 2, 1 }, ...) end");
    // Fades ease like 1 - (1 - t) * (1 - t): 15 of 30 frames in give 0.75. 45 frames later the
    // fade out is at 30 of its 60, leaving 0.25, and the callback waits for its end.
    EXPECT_THAT(After("show(0.5, 1, count)", 15), grayed(0.75f));
    EXPECT_THAT(After("", 45), grayed(0.25f));
    EXPECT_EQ(Calls(), 0);
    EXPECT_THAT(After("", 31), grayed(0));
    EXPECT_EQ(Calls(), 1);

    // `error` as the callback would raise if the replaced show still completed.
    After("show(0.5, 0, error)", 10);
    EXPECT_THAT(After("show(0, 0.5, count)", 15), grayed(0.25f)) << "a new show replaces the fade and its callback";
    // A fade out of 0 means that the effect stays at full strength, with the callback run after
    // the fade in. The count of 2 is the first show and this one; the show in between was
    // replaced.
    EXPECT_THAT(After("show(0.1, 0, count)", 40), grayed(1));
    EXPECT_EQ(Calls(), 2);
}

TEST_F(PostEffects, EachKindOfValueReachesTheShader) {
    // 0.2 and 0.4 of 255 are 51 and 102, and 42.5 rounds to 42. Kind 9 is unknown and is skipped
    // without an error, whereas adding a name twice raises one.
    EXPECT_THAT(After(R"(
        group = values({ "_Fill", 3, Orvid.Color(0.2, 0, 0) }, { "_More", 4, Orvid.Vector4(0, 0.4, 0, 0) },
                       { "_Count", 1, 42.5 }, { "_Other", 9, "skipped" })
        raises("already", group.AddValue, group, "_Count", 1, 0)
        host():ShowEffectSimple("TestFill", group, 0, 0, nil))"),
                IsColor({51, 102, 42}, 0));
    // Clearing the group doesn't take values from an effect already shown, but the entry objects
    // are shared: the change made through `shared` arrives, and 7.5 rounds to 8, to the even
    // neighbour as 42.5 did.
    EXPECT_THAT(After(R"(
        local shared = group.values._Count
        host():ShowEffectSimple("TestFill", group, 0.1, 0, nil)
        group:ClearValues()
        shared.value = 7.5)",
                      10),
                IsColor({51, 102, 8}, 0));
    // The arguments are evaluated before pcall, so AddValue accepts these values and it is the
    // show that refuses them, before any callback runs.
    RunLua(R"(
        for _, entry in ipairs{ { "a", 1, 0 / 0 }, { "a", 2, "many" }, { "a", 2 }, { "a", 3, 1 }, { "a", 4, Orvid.Color(1, 1, 1) } } do
            assert(not pcall(host().ShowEffectSimple, host(), "TestFill", values(entry), 0, 0, count), entry[2])
        end
        raises('the value "a": expected Orvid.Color', host().ShowEffectSimple, host(), "TestFill", values{ "a", 3, "red" }, 0, 0, count)
        raises("no blur", host().ShowEffectBlur, host(), "TestFill", values(), 0, 0, count)
        expect(calls, 0))");
}

TEST_F(PostEffects, TheLastInTheTableIsSeenAndFreedPlacesAreTakenAgain) {
    RunLua(
        "function show(key) host():ShowEffectSimple(key, values{ '_Fill', 3, Orvid.Color(0, 1, 0) }, 0, 0, nil) end");
    EXPECT_EQ(After("show 'Gray' show 'TestFill'"), Green);
    // Gray gets back the place it freed, ahead of TestFill, so TestFill still covers it.
    EXPECT_EQ(After("host():HidePostEffect 'Gray' show 'Gray'"), Green);
    EXPECT_THAT(After("host():HidePostEffect 'TestFill'"), IsColor(GrayOfRed));
    // The place freed last is taken first: Gray gives up the first place and TestFill the second,
    // so Gray returns to the second and is the one seen. Its gray is that of the red picture and
    // not of the green, so effects don't feed one another.
    EXPECT_THAT(After("show 'TestFill' host():HidePostEffect 'Gray' host():HidePostEffect('TestFill', false)"
                      "show 'Gray' show 'TestFill'"),
                IsColor(GrayOfRed));
}

TEST_F(PostEffects, ABlurWidensWithItsStrengthAndZoom) {
    RunLua(R"(function blur(zoom, strength, ...)
        host():ShowEffectBlur("AverageBlur", values({ "blurZoom", 0, zoom }, { "blurStrength", 0, strength }), ...)
    end)");
    // The three passes reach 1, 2 and 3.5 pixels to each side.
    After("blur(1, 1, 0, 0, nil)");
    // 1 + 2 + 3.5 = 6.5 pixels touch 7 on each side of the edge.
    EXPECT_EQ(BlurredWidth(), 2 * 7);
    // The two pixels beside the edge share the red between them, so the blur is symmetric.
    EXPECT_NEAR(Pixel(31, 8).r + Pixel(32, 8).r, 255, 3);
    // Two frames into a fade of one second the reach is tiny, and what remains is one pixel a side
    // for each of the three passes.
    After("blur(1, 1, 1, 0, nil)", 2);
    EXPECT_EQ(BlurredWidth(), 2 * 3);
    After("blur(2.5, 1, 0, 0, nil)");
    EXPECT_NEAR(BlurredWidth(), 2 * 14, 2);
    // At such a zoom the opposite corners, one red and one black before, come out alike.
    After("blur(1000, 1, 0, 0, nil)");
    EXPECT_EQ(Pixel(0, 0), Pixel(63, 63));

    EXPECT_THAT(After("host().postMat = Morvane.PostUtility.CreateMaterial 'Gray' blur(1, 1, 0, 0.1, nil)", 10),
                IsColor(GrayOfRed))
        << "faded out, it leaves the image to the host's own material";
}

TEST_F(PostEffects, WithoutAUsableShaderTheImageStaysAndNobodyIsCalled) {
    // Ten frames outlast the fade of 0.1 seconds, so a callback would have been counted by now.
    EXPECT_EQ(After("for _, key in ipairs{ 'Lost', 'TestBroken', '' } do"
                    "  host():ShowEffectSimple(key, values(), 0.1, 0, count) end",
                    10),
              Red);
    EXPECT_EQ(Calls(), 0);
    EXPECT_THAT(TakeErrors(), testing::IsSupersetOf({"shader lost | Hidden/Custom/PostProcess/Lost",
                                                     "shader not supported | Hidden/Custom/PostProcess/TestBroken"}));
}

TEST_F(PostEffects, AThousandShowsAndHidesLeaveNothingBehind) {
    // `held` has weak keys, so a callback remains in it as long as something else refers to it.
    // The three callbacks hide the effect, show it again from inside the callback, or capture the
    // host. Collecting twice matters in Lua, where an object with a finalizer is freed in the
    // cycle after the one that finalizes it.
    RunLua(R"(
        held = setmetatable({}, { __mode = "k" })
        function round(i)
            local post, key = host(), "AverageBlur"
            local function hide() post:HidePostEffect(key) end
            local function again() post:ShowEffectBlur(key, values(), 0, 0, hide) end
            local callback = ({ hide, again, function() return post end })[i % 3 + 1]
            held[callback] = true
            post:ShowEffectBlur(key, values{ "blurZoom", 0, i % 4 }, i % 2 * 0.01, 0, callback)
        end
        function finish() host():HidePostEffect("AverageBlur") collectgarbage() collectgarbage() end)");
    const auto run = [this](int rounds) {
        for (int i = 0; i < rounds; ++i) After(fmt::format("round({})", i).c_str());
        After("finish()", 20);
        return std::pair(Asset::LiveCount<Material>(), Asset::LiveCount<RenderTexture>());
    };
    // The choices repeat every 3, 4 and 2 rounds, so 12 rounds meet each combination once and give
    // the level that 1000 rounds must not exceed.
    const auto before = run(12);
    EXPECT_EQ(run(1000), before);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    RunLua("collectgarbage() assert(next(held) == nil, 'a callback is still held')");
}

TEST_F(PostEffects, ScriptsGetTexturesOfTheirOwn) {
    // A height of 0 replaces the width of 8 as well, giving 640 by 1136. The blitted texture has
    // to outlive both its source and its material, which are gone before it is read.
    const auto gray = RunLua<Ref<RenderTexture>>(R"(
        local Utility = Morvane.PostUtility
        local own = Utility.NewTempRT("", 8, 0, 16, 0, Orvid.FilterMode.Point, 0)
        assert(own.name == "undefined" and own.width == 640 and own.height == 1136 and own.depth == 16)
        own = Utility.NewTempRT("Shot", 8, 8, 0, 0, 0, 0)
        Orvid.Camera.main.targetTexture = own
        Orvid.Camera.main:Render()
        local gray = Post.BlitSimpleTexture("Gray", own)
        Utility.FreeTempRT(own)
        assert(not own:IsCreated())
        Utility.DestroyMaterial("Gray")
        return gray)");
    EXPECT_THAT(gray->Read().At(1, 1), IsColor(GrayOfRed));
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
}

TEST_F(PostEffects, TheSharedPairIsCountedAndNeverLostToThePool) {
    PostProcess::SceneCamera = Camera::Main();
    PostProcess::PostWidth = PostProcess::PostHeight = 64;
    RunLua("Post.SaveRenderTexture(1, 0, 0)");
    // With nothing left to draw, a new render would come out empty, so the gray below proves that
    // the saved picture is used.
    Camera::Main()->cullingMask = 0;
    const Ref<RenderTexture> first = PostProcess::GetSimpleTexture(PostCameraType::Cache, "Gray");
    EXPECT_THAT(first->Read().At(8, 8), IsColor(GrayOfRed));
    EXPECT_EQ(PostProcess::GetBlurTexture(PostCameraType::Cache, {}), first);
    // The two Get calls returned the same texture but count as two uses, so one release leaves it
    // alive and the second frees it.
    PostProcess::ReleaseRenderTexture();
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
    PostProcess::ReleaseRenderTexture();
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    // The saved picture went with the last release. This call counts as a use again and needs the
    // release that follows.
    EXPECT_EQ(PostProcess::GetSimpleTexture(PostCameraType::Cache, "Gray")->Read().At(8, 8), Color32());
    PostProcess::ReleaseRenderTexture();

    RunLua("Post.SaveRenderTexture(1, 0, 0)");
    const Ref<RenderTexture> own = New<RenderTexture>(8, 8);
    // The target here belongs to the test, and releasing must still return the saved texture and
    // detach the camera from its target.
    PostProcess::UpdateBlurTexture(own.Get(), PostCameraType::Scene, {});
    PostProcess::ReleaseCurrentTexture();
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    EXPECT_FALSE(Camera::Main()->targetTexture);
}

TEST_F(PostEffects, MasksAreRestoredOnlyAfterTheyWereNarrowed) {
    // 7 and 13 share the bits of 5. A mask of 0 leaves the camera as it is and doesn't overwrite
    // the remembered 7. After one restore nothing is remembered, so the later mask of 1 survives
    // another call.
    RunLua(R"(
        local camera = Orvid.Camera.main
        Post.SceneCamera, camera.cullingMask = camera, 7
        Post.OnPostRTRender(2, false)
        expect(camera.cullingMask, 7)
        Post.OnPreRTRender(2, 13, false)
        Post.OnPreRTRender(2, 0, false)
        expect(camera.cullingMask, 5)
        Post.OnPostRTRender(2, false)
        expect(camera.cullingMask, 7)
        camera.cullingMask = 1
        Post.OnPostRTRender(2, false)
        expect(camera.cullingMask, 1))");
}

class PackagedPostEffect : public PackageTest {};

TEST_F(PackagedPostEffect, TakesItsShaderFromTheBundle) {
    // The asset goes in before Launch, and the effect finds it by the last part of its file name,
    // "Invert".
    AddAsset("shader/Custom_PostProcess-Invert.shader",
             "#pragma blend replace\nvec4 Shade() { return vec4(1.0 - texture(_MainTex, uv).rgb, 1); }");
    Launch();
    // Cameras draw in order of depth, so 100 puts this one after those with a lower depth; its red
    // inverted is the cyan expected below.
    AddPixelCamera(Red).depth = 100;
    RunLua(R"(
        Morvane.PostProcess.PostDelayTime = 0
        local host = Morvane.PostProcess.Get(Orvid.SceneObject.Find("/Camera"))
        host:ShowEffectSimple("Invert", Morvane.PostProcessValueGroup(), 0, 0, nil))");
    Graphics::DrawFrame();
    EXPECT_EQ(Pixel(1, 1), Color32(0, 255, 255));
}

}  // namespace
}  // namespace Testing
