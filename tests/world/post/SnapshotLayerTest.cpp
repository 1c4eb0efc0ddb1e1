/*
 * Renders a red-and-black scene with a blue UI bar and reads pixels back to check the snapshot
 * that a post-process layer takes of what lies behind its window. SetUp builds both cameras and
 * the static PostProcess settings; OpenWindow loads a window under the UI root and publishes its
 * layer to Lua. A test then changes the scene, the layer or a setting, advances frames and
 * compares colours, so the order of change and frame decides what a snapshot can contain.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "tests/support/ScreenTest.h"
#include "world/post/PostProcessLayer.h"

namespace Testing {
namespace {

using namespace Morvane;

// Luma weighs red by 0.299, and 0.299 * 255 rounds to 76.
constexpr Color32 GrayOfRed{76, 76, 76};
// Spliced into a component's JSON object, hence without braces of its own. With no fade and a
// white tint, colours can be compared without waiting.
constexpr const char* AtOnceAndUntinted = R"("fadeTime": 0, "layerColor": [1, 1, 1, 1])";

// The scene is red on the left and black on the right. The UI has a blue bar along the top, and a window has a green
// panel in the middle.
class SnapshotLayer : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Camera &scene = AddPixelCamera(), &ui = AddPixelCamera();
        scene.cullingMask = 1 << Layers::Default;
        ui.cullingMask = ~scene.cullingMask;
        // Clearing depth alone keeps the scene's colours, over which this camera draws because of
        // its higher depth.
        ui.clearFlags = CameraClearFlags::Depth;
        ui.depth = 1;
        ground = AddBox({0, 0, 32, 64}, Red);
        // The bar is 16 high and centred 24 above the middle, so it fills rows 48 to 63.
        root = Load(R"({ "name": "Root", "layer": "UI", "components": [
            { "type": "Orvid.UI.Canvas", "renderMode": "ScreenSpaceCamera" },
            { "type": "Orvid.UI.CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [64, 64] } ],
            "children": [ { "name": "Bar", "layer": "UI", "components": [
                { "type": "Orvid.UI.Rect", "sizeDelta": [64, 16], "anchoredPosition": [0, 24] },
                { "type": "Orvid.UI.Image", "color": [0, 0, 1, 1] } ] } ] })");
        root->GetComponent<UI::Canvas>()->worldCamera = ui;
        PostProcess::SceneCamera = scene;
        PostProcess::UICamera = ui;
        PostProcess::UIScaler = root->GetComponent<UI::CanvasScaler>();
        PostProcess::PostWidth = PostProcess::PostHeight = 64;
        PostProcess::NotchAnchorMax = Vector2::One();
        Frames();
    }

    // Gives the layer behind the window's panel, which scripts know as `layer`.
    PostProcessLayer& OpenWindow(std::string_view target, std::string_view kind, std::string_view fields) {
        window = Load(fmt::format(R"({{ "name": "Window", "layer": "UI", "components": [
                {{ "type": "Orvid.UI.Rect", "sizeDelta": [64, 64] }}, {{ "type": "Orvid.UI.Canvas" }} ],
            "children": [
                {{ "name": "Back", "layer": "UI", "components": [ {{ "type": "Orvid.UI.Rect", "sizeDelta": [0, 0] }},
                    {{ "type": "Orvid.{}" }}, {{ "type": "Morvane.PostProcess{}Layer", {} }} ] }},
                {{ "name": "Panel", "layer": "UI", "components": [ {{ "type": "Orvid.UI.Rect", "sizeDelta": [8, 8] }},
                    {{ "type": "Orvid.UI.Image", "color": [0, 1, 0, 1] }} ] }} ] }})",
                                  target, kind, fields),
                      &root->GetTransform());
        // The lookup goes by name, so tests that open several windows destroy each one before the
        // next.
        RunLua(fmt::format("layer = Orvid.SceneObject.Find('Back'):GetComponent(Morvane.PostProcess{}Layer)", kind));
        return *window->GetComponent<PostProcessLayer>(Among::Children);
    }

    Handle<SpriteRenderer> ground;
    Handle<SceneObject> root, window;
};

TEST_F(SnapshotLayer, BlursWhatLiesBehindItsWindow) {
    const PostProcessLayer& layer = OpenWindow("UI.RawImage", "Blur", AtOnceAndUntinted);
    const Picture snapshot = dynamic_cast<RenderTexture&>(*layer.GetComponent<UI::RawImage>()->MainTexture()).Read();
    EXPECT_EQ(snapshot.At(32, 32).g, 0) << "the window is left out";
    EXPECT_EQ(window->Layer(), Layers::UI);
    // ~1 is the mask that SetUp gave this camera; a capture must leave it, and the window's layer
    // above, as they were.
    EXPECT_EQ(PostProcess::UICamera->cullingMask, ~1);

    Frames();
    EXPECT_THAT((std::array{Pixel(4, 4), Pixel(60, 4), Pixel(4, 60), Pixel(32, 32)}),
                ElementsAre(Red, Black, Blue, Green));
    // Column 32 is the first black one beside the red half, and row 47 the last below the bar, so
    // blurring mixes in a little under half of the neighbouring colour.
    EXPECT_THAT(Pixel(32, 4), IsColor({110, 0, 0}, 20));
    EXPECT_THAT(Pixel(60, 47), IsColor({0, 0, 110}, 20));
}

TEST_F(SnapshotLayer, SceneAndUIStayAlignedInATextureOfAnotherShape) {
    PostProcess::PostWidth = 256;
    PostProcess::PostHeight = 128;
    const Picture snapshot = PostProcess::GetSimpleTexture(PostCameraType::UI, "")->Read();
    // The 64 units of height fill 128 pixels, 2 per unit, so the 64 units of width take 128 of the
    // 256 columns, centred from 64 to 191. The bar begins at row 48 * 2 = 96, and column 63 lies
    // outside both.
    EXPECT_THAT((std::array{snapshot.At(64, 95), snapshot.At(64, 96), snapshot.At(63, 96)}),
                ElementsAre(Red, Blue, Black));
    EXPECT_TRUE(PostProcess::UIScaler->IsEnabled());
    Frames();
    EXPECT_EQ(CountPixels(Blue), 64 * 16);
}

TEST_F(SnapshotLayer, BlursAgainEveryThreeFramesForFiftyFrames) {
    OpenWindow("UI.RawImage", "Blur", AtOnceAndUntinted);
    const auto showsAfter = [this](Color32 color, int frames) {
        ground->sprite = SolidSprite(color);
        Frames(frames);
        return Pixel(4, 4) == color;
    };
    EXPECT_FALSE(showsAfter(White, 2));
    EXPECT_TRUE(showsAfter(White, 1));
    // 3 + 42 + 3 = 48 frames is the last step within the fifty. After 5 more the limit has passed,
    // and red no longer gets in.
    Frames(42);
    EXPECT_TRUE(showsAfter(Green, 3));
    Frames(5);
    EXPECT_FALSE(showsAfter(Red, 10));
    // A time of 0 lifts the limit even once it has run out; the negative step below stops the
    // updates altogether.
    RunLua("layer.updateBlurTime = 0");
    EXPECT_TRUE(showsAfter(Red, 3));
    RunLua("layer.updateBlurStep = -1");
    EXPECT_FALSE(showsAfter(White, 10));
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 1);
}

TEST_F(SnapshotLayer, AnImageFadesInTintedAndGray) {
    OpenWindow("UI.Image", "Simple",
               R"("fadeTime": 0.5, "layerColor": [0.5, 1, 1, 0.1], "cameraType": "Scene", "layer": 9)");
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    Frames(15);
    // 15 frames are half of the fade time, where an ease-out stands at 1 - 0.5 * 0.5 = 0.75. The
    // goal is gray 76 times the tint (0.5, 1, 1); the tint's alpha of 0.1 does not thin it.
    EXPECT_THAT(Pixel(4, 4), IsColor(Color32(Lerp(Red.ToColor(), Color32(38, 76, 76).ToColor(), 0.75f))));
    Frames(16);
    EXPECT_THAT(Pixel(4, 60), IsColor({38, 76, 76})) << "the scene alone, without the bar";
    RunLua("expect(layer.sceneObject.layer, 9)");
}

TEST_F(SnapshotLayer, TheDelayStartsAnewWhenItIsEnabled) {
    PostProcessLayer& layer = OpenWindow("UI.RawImage", "Blur", R"("delayShowTime": 0.5)");
    const UI::RawImage& image = *layer.GetComponent<UI::RawImage>();
    Frames(20);
    layer.SetEnabled(false);
    layer.SetEnabled(true);
    // 40 frames in all, but just 20 since the layer was enabled again, short of the 30 that the
    // delay takes. The next 12 pass it.
    Frames(20);
    EXPECT_FALSE(image.IsEnabled());
    Frames(12);
    layer.SetEnabled(false);
    EXPECT_TRUE(image.IsEnabled() && image.MainTexture());

    layer.ResetLayer();
    EXPECT_FALSE(image.IsEnabled() || image.MainTexture()) << "the pool has the texture back";
}

TEST_F(SnapshotLayer, AResetBeforeItsWindowFirstOpensLeavesTheSnapshotToTheOpening) {
    const Handle<SceneObject> back = Load(R"({ "name": "Back", "layer": "UI", "active": false, "components": [
        { "type": "Orvid.UI.Rect" }, { "type": "Orvid.UI.RawImage" },
        { "type": "Morvane.PostProcessSimpleLayer", "fadeTime": 0, "layerColor": [1, 1, 1, 1] } ] })",
                                          &root->GetTransform());
    back->GetComponent<PostProcessLayer>()->ResetLayer();
    ground->sprite = SolidSprite(White);
    // The ground is white now, but red at the reset before and in the frame after, so a white
    // pixel proves that activation itself takes the snapshot.
    back->SetActive(true);
    ground->sprite = SolidSprite(Red);
    Frames();
    EXPECT_THAT(Pixel(4, 4), IsColor(White));
}

TEST_F(SnapshotLayer, ASpriteRendererGetsItsScaleBackOnlyIfItWasChanged) {
    PostProcess::PostScale = 2;
    for (const char* kind : {"Simple", "Blur"}) {
        Transform& back =
            OpenWindow("SpriteRenderer", kind, R"("isAsyncPost": true, "delayShowTime": 0.01)").GetTransform();
        back.SetLocalScale({4, 4, 4});
        // Round one resets before the layer has touched the scale, so 4 must survive; round two
        // resets after the layer has set 2 and must bring 4 back.
        for (int round = 0; round < 2; ++round) {
            RunLua("layer:ResetLayer()");
            EXPECT_EQ(back.LocalScale().x, 4) << kind;
            Frames(2);
            EXPECT_EQ(back.LocalScale().x, 2) << kind;
        }
        Object::DestroyImmediate(window.Get());
    }
}

TEST_F(SnapshotLayer, EachNodeGetsItsOwnLayerBackAlsoAfterAnError) {
    OpenWindow("UI.Image", "Simple", AtOnceAndUntinted);
    // One node is listed twice: saving its layer again after the first change would restore the
    // wrong one. The width of 0 makes the capture throw, and layers and mask must return all the
    // same.
    RunLua(R"(
        local window, other = layer.transform.parent.sceneObject, Orvid.SceneObject("Other")
        other.layer, window.layer = 3, 4
        layer.changeLayerNodes = { other, window, other }
        layer:ResetLayer()
        Morvane.PostProcess.PostWidth = 0
        raises("cannot be 0 by 64", layer.ResetLayer, layer)
        assert(other.layer == 3 and window.layer == 4 and Morvane.PostProcess.UICamera.cullingMask == -2)

        Morvane.PostProcess.PostWidth, layer.CameraCullingMask = 64, 0
        layer:ResetLayer())");
    window->FindChild("Panel")->SetActive(false);
    Frames();
    EXPECT_THAT(Pixel(4, 4), IsColor(GrayOfRed));
    EXPECT_THAT(Pixel(32, 32), IsColor({150, 150, 150})) << "without a mask the window is captured too";
}

TEST_F(SnapshotLayer, ClosedWindowsLeaveNothingBehind) {
    const auto openAndClose = [this] {
        for (const char* target : {"UI.RawImage", "UI.Image", "SpriteRenderer"}) {
            OpenWindow(target, "Blur", R"("blurZoom": 2)").ResetLayer();
            Frames(4);
            Object::DestroyImmediate(window.Get());
        }
        Frames(20);
        return Asset::LiveCount();
    };
    // The first pass may fill caches that stay, so its count is the baseline for the second.
    const size_t before = openAndClose();
    EXPECT_EQ(openAndClose(), before);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

}  // namespace
}  // namespace Testing
