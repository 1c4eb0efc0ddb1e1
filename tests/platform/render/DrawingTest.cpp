/*
 * Renders small scenes and reads pixels back to check sorting, blending, cameras, materials,
 * masks, particles and the batching of draw calls. Most tests place boxes under a pixel camera,
 * run a frame and compare single pixels or the count of a colour; areas are chosen so that these
 * counts can be worked out by hand. Others skip the scene and draw into a render texture with
 * Graphics or a Painter. Overlay and PassEffect bring test code into the normal frame, the first
 * after the cameras and the second between a camera and its output.
 */
#include "platform/assets/Resources.h"
#include "platform/base/Statics.h"
#include "platform/device/Screen.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TrailRenderer.h"
#include "platform/types/Class.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;

constexpr Rectangle WholeScreen{0, 0, 64, 64}, WholeTexture{0, 0, 1, 1};

Ref<Material> MaterialOf(std::string_view source) {
    return New<Material>(*New<Shader>(source));
}

// Paints above all cameras, as a canvas would.
struct Overlay final : Drawable {
    void Draw(Painter& painter) override { paint(painter); }

    std::function<void(Painter&)> paint;
};

// The source is asked for every list, so it answers only the one without a camera. It also stays
// out while no paint function is set, since calling an empty std::function throws.
const DrawSource overlaySource([](DrawList& list) {
    if (!list.GetCamera() && Global<Overlay>().paint) list.Add(Global<Overlay>(), {});
});

// Copies the source through the material. One without a material fails at the dereference, which a
// test below uses as its failing effect.
struct PassEffect : Behaviour, ImageEffect {
    static void Describe(Class<PassEffect>& type) { type.Base<Behaviour>(); }
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, &destination, &*material);
    }

    Ref<Material> material;
};
ORVID_CLASS(PassEffect, "Testing.PassEffect");

// The swizzle brga moves each channel on by one: red becomes green, green becomes blue and blue
// becomes red. A wrong or missing pass therefore shows up as a wrong colour.
const BuiltInShader swapping{"#pragma name Testing/Swap\n#pragma blend replace\n"
                             "vec4 Shade() { return texture(_MainTex, uv).brga; }"};

class Drawing : public ScreenTest {};

TEST_F(Drawing, AfterASweepABuiltInShaderGivesBackWhatDidNotDrawAndCompilesItAgainToDrawTheSame) {
    Shader& shader = Require(Shader::Find("Testing/Swap"));
    const Ref<Material> material = New<Material>(shader);
    const Ref<Texture2D> source = New<Texture2D>(1, 1);
    source->SetPixels(0, 0, Picture(1, 1, Red));
    const Ref<RenderTexture> target = New<RenderTexture>(1, 1);
    // Draws and reads back at once, without running a frame, so the caller decides how many frames
    // lie between a draw and a check.
    const auto draw = [&] {
        Graphics::Blit(*source, target.Get(), material.Get());
        return target->Read().At(0, 0);
    };
    // The sweep finishes in some later frame, so the count is taken before the request and frames
    // run until it has grown.
    const auto sweep = [&] {
        const int before = Resources::SweepCount();
        Resources::UnloadUnusedAssets();
        FramesUntil([&] { return Resources::SweepCount() > before; });
    };

    EXPECT_EQ(draw(), Green);
    sweep();
    EXPECT_EQ(draw(), Green);
    // Exactly one frame follows the draw, so the shader still counts as used and keeps its
    // programs.
    Frames();
    EXPECT_TRUE(shader.ReleaseIdlePrograms(true)) << "it drew in the frame before the sweep was seen, so it stayed";
    EXPECT_EQ(draw(), Green);
    sweep();
    // The sweep has already run at least one frame since the draw; this one adds a frame in which
    // the shader draws nothing. The draw that follows must then compile the programs anew.
    Frames();
    EXPECT_FALSE(shader.ReleaseIdlePrograms(true)) << "it drew nothing in the frame before, so it was given back";
    EXPECT_EQ(draw(), Green);
}

// Each step changes one criterion and leaves the weaker ones as they were, so every flip of the
// front colour shows that the new criterion outranks them.
TEST_F(Drawing, SortsByLayerThenOrderThenDistance) {
    SortingLayers::Define({"Ground", "Default", "Sky"});
    Camera& camera = AddPixelCamera();
    SpriteRenderer &red = AddBox(WholeScreen, Red), &green = AddBox({0, 8, 64, 64}, Green);
    // The comma runs a frame before the pixel is read. Both boxes cover (32, 32), so it shows
    // whichever was drawn last.
    const auto front = [&] { return Frames(), Pixel(32, 32); };

    EXPECT_EQ(front(), Green) << "the younger";
    green.GetTransform().Translate({0, 0, 1});
    EXPECT_EQ(front(), Red) << "the nearer";
    camera.transparencySortMode = TransparencySortMode::CustomAxis;
    // Along (0, -1, 0) the green box at y 8 measures -8 and the red one at y 0 measures 0. The
    // smaller value is nearer, and depth in z no longer counts.
    camera.transparencySortAxis = {0, -1, 0};
    EXPECT_EQ(front(), Green) << "the nearer along the axis";
    red.sortingOrder = 1;
    EXPECT_EQ(front(), Red) << "the higher order";
    // Red keeps its higher order of 1 but loses, since Ground comes before Default in the defined
    // list.
    red.SetSortingLayerName("Ground");
    EXPECT_EQ(front(), Green) << "the later layer";
    green.SetEnabled(false);
    EXPECT_EQ(front(), Red);
}

TEST_F(Drawing, BlendsAsTheShaderSays) {
    AddPixelCamera({0, 0, 200});
    SpriteRenderer& box = AddBox(WholeScreen, {200, 0, 0, 128});
    // Alpha 128 is about one half. Over blue 200, alpha gives 200 * 0.5 red and 200 * 0.5 blue;
    // additive keeps all the blue; premultiplied takes the red unscaled and halves the blue;
    // replace ignores what was there.
    const std::pair<const char*, Color32> cases[] = {{"alpha", {100, 0, 100}},
                                                     {"additive", {100, 0, 200}},
                                                     {"premultiplied", {200, 0, 100}},
                                                     {"replace", {200, 0, 0}}};
    for (const auto& [mode, expected] : cases) {
        const std::string source =
            fmt::format("#pragma blend {}\nvec4 Shade() {{ return texture(_MainTex, uv); }}", mode);
        box.SetSharedMaterial(MaterialOf(source).Get());
        Frames();
        EXPECT_THAT(Pixel(5, 5), IsColor(expected)) << mode;
    }
}

TEST_F(Drawing, CamerasDrawByDepthWhatTheirMasksShow) {
    Camera &upper = AddPixelCamera(Red), &lower = AddPixelCamera(Blue);
    upper.depth = 1;
    // Clearing depth alone keeps the lower camera's picture, so the upper camera's red background
    // must not appear.
    upper.clearFlags = CameraClearFlags::Depth;
    upper.cullingMask = 1 << Layers::UI;
    lower.cullingMask = 1 << Layers::Default;
    AddBox({0, 0, 10, 10}, Green).Owner().SetLayer(Layers::UI);
    AddBox({0, 0, 20, 20}, White);
    // Layer 9 is in neither mask, so this box, although it covers the whole screen, must stay
    // unseen.
    AddBox(WholeScreen, Red).Owner().SetLayer(9);
    Frames();
    EXPECT_THAT((std::array{Pixel(5, 5), Pixel(15, 15), Pixel(30, 30)}), ElementsAre(Green, White, Blue));
}

TEST_F(Drawing, ConversionsAgreeWithWhereThingsAreDrawn) {
    Screen::SetResolution(96, 64, false);
    Camera& camera = AddPixelCamera();
    camera.GetTransform().SetEulerAngles({0, 0, 30});
    camera.orthographicSize = 8;
    SpriteRenderer& box = AddBox({0, 0, 0.6f, 0.6f}, Red);
    for (const bool isOrthographic : {true, false}) {
        camera.orthographic = isOrthographic;
        // The point lies at the centre of pixel (80, 10), 10 units in front of the camera, whose
        // roll of 30 degrees catches a conversion that ignores rotation.
        const Vector3 point = camera.ScreenToWorldPoint({80.5f, 10.5f, 10});
        // A box is placed by its lower left corner, so half its size is taken off to centre it on
        // the point.
        box.GetTransform().SetPosition(point - Vector3(0.3f, 0.3f, 0));
        Frames();
        EXPECT_EQ(Pixel(80, 10), Red);
        // In the orthographic case 64 pixels span 16 units, so the box is 0.6 * 4 = 2.4 pixels
        // wide and covers about 6; the limit leaves room for edges and for perspective.
        EXPECT_LT(CountPixels(Red), 16);
        EXPECT_THAT(camera.WorldToScreenPoint(point), IsNear(Vector3(80.5f, 10.5f, 10)));
        const Ray ray = camera.ScreenPointToRay({80.5f, 10.5f, 0});
        EXPECT_THAT(ray.GetPoint(Vector3::Distance(ray.origin, point)), IsNear(point, 0.01f));
    }
}

TEST_F(Drawing, ScriptsRenderOnDemandAndReadBackTheRightWayUp) {
    AddPixelCamera(Blue);
    AddBox({0, 48, 16, 16}, Red);
    // The target has half the screen's size, so the red box at y 48 to 64 lands on x 0 to 8, y 24
    // to 32. The copy starts at row 16, which puts red at its rows 8 to 15; an upside-down result
    // would turn the expected colours round. The refused rectangle would reach to 20 + 16 = 36 of
    // 32 columns.
    const auto png = RunLua<Bytes>(R"(
        local camera, target = Orvid.Camera.main, Orvid.RenderTexture(32, 32)
        camera.targetTexture = target
        camera:Render()
        Orvid.RenderTexture.active = target
        local copy = Orvid.Texture2D(16, 16, Orvid.TextureFormat.RGB24)
        raises("no part of 32 by 32", copy.ReadPixels, copy, Orvid.Rectangle(20, 0, 16, 16))
        copy:ReadPixels(Orvid.Rectangle(0, 16, 16, 16))
        return copy:EncodeToPNG())");
    const Picture picture = Picture::Decode(ViewOf(*png));
    EXPECT_THAT((std::array{picture.At(7, 8), picture.At(8, 8), picture.At(7, 7)}), ElementsAre(Red, Blue, Blue));
    Frames();
    EXPECT_EQ(CountPixels(Black), 64 * 64) << "a camera with a target leaves the screen alone";
}

TEST_F(Drawing, ImageEffectsAreChainedAndAFailingOneIsPassedOver) {
    Camera& camera = AddPixelCamera();
    AddBox({0, 0, 64, 8}, Red);
    const Ref<Material> rotate =
        MaterialOf("#pragma blend replace\nvec4 Shade() { return texture(_MainTex, uv).brga; }");
    camera.Owner().AddComponent<PassEffect>().material = rotate;
    // This effect has no material and fails. The next one must then receive the picture of the
    // first, so red turns green and then blue, with one error logged.
    camera.Owner().AddComponent<PassEffect>();
    camera.Owner().AddComponent<PassEffect>().material = rotate;
    Frames();
    EXPECT_THAT((std::array{Pixel(0, 7), Pixel(0, 8)}), ElementsAre(Blue, Black));
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    // The textures between the effects come from the pool, and all must be back, that of the
    // failing effect included.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(Drawing, APassGetsPropertiesDefaultsAndTaps) {
    // Every input of the shader lands in a channel of its own: the last tap times the default gain
    // in red, the integer in green and the second texture in blue.
    const Ref<Material> material = MaterialOf(R"(
        #pragma blend replace
        #pragma default _Gain 0.5
        uniform float _Gain;
        uniform int _Count;
        uniform sampler2D _Other;
        vec4 Shade() {
            return vec4(texture(_MainTex, uv + taps[tapCount - 1]).r * _Gain, float(_Count) / 255.0, texture(_Other, uv).b, 1);
        })");
    material->SetInt("_Count", 40);
    material->SetTexture("_Other", SolidSprite({0, 0, 70})->GetTexture());
    const Ref<Texture2D> source = New<Texture2D>(4, 1);
    source->SetPixels(3, 0, Picture(1, 1, Red));
    const Ref<RenderTexture> target = New<RenderTexture>(4, 1);

    Graphics::Blit(*source, target.Get());
    // Source and target are the same texture here, yet the pass must read the old picture. Taps
    // are offsets in texels: pixel 1 reads the red pixel 3, and 1 * 0.5 gives 128, while pixel 0
    // reads the black pixel 2.
    Graphics::BlitMultiTap(*target, target.Get(), material.Get(), std::array{Vector2(), Vector2(2, 0)});
    EXPECT_THAT(target->Read().At(0, 0), IsColor({0, 40, 70}));
    EXPECT_THAT(target->Read().At(1, 0), IsColor({128, 40, 70}));

    source->SetPixels(0, 0, Picture(1, 1, Green));
    Graphics::Blit(*source, target.Get());
    EXPECT_EQ(target->Read().At(0, 0), Green) << "a patch reaches a texture that was drawn before";
}

TEST_F(Drawing, TheOverlayIsClippedAndMasked) {
    using enum Stencil::Operation;
    AddPixelCamera(Blue);
    Global<Overlay>().paint = [](Painter& painter) {
        const auto fill = [&](Rectangle area, Color32 color, DrawState state) {
            painter.DrawQuad(area, WholeTexture, color, {}, state);
        };
        // Marks the square without painting it. A Push raises the mask by one where it equals the
        // given level, so later fills can ask for level 1 here.
        fill({0, 0, 20, 20}, White, {.stencil = {Push, 0}, .writesColor = false});
        // Wholly transparent pixels must not mark the mask; otherwise the red fill below would
        // also show in this square.
        fill({40, 40, 9, 9}, {}, {.stencil = {Push, 0}});
        fill({10, 10, 20, 20}, Green, {.stencil = {Push, 1}});
        // Takes the inner square back from level 2 to 1. Without it the red fill would miss x 15
        // to 20, y 10 to 20.
        fill({10, 10, 20, 20}, White, {.stencil = {Pop, 2}, .writesColor = false});
        // Red passes only inside the first square, from x 15 to 20, and covers the right half of
        // the green there: 5 by 10 of green and 5 by 20 of red remain.
        fill({15, 0, 64, 64}, Red, {.stencil = {Test, 1}});
        painter.SetSpace(Matrix::Compose({50, 0, 0}, {}, {2, 2, 1}));
        // The clip is given in the painter's space: 2 by 3 at (1, 1), doubled and moved by 50, is
        // 4 by 6 pixels at (52, 2).
        fill(WholeScreen, White, {.clip = Rectangle{1, 1, 2, 3}});
    };
    Frames();
    EXPECT_EQ(CountPixels(Green), 5 * 10);
    EXPECT_EQ(CountPixels(Red), 5 * 20);
    EXPECT_EQ(CountPixels(White), 4 * 6);
    EXPECT_EQ(Pixel(52, 2), White);
}

TEST_F(Drawing, QuadsAndMeshesInOneStateTakeOneDrawCallAndKeepTheirOrder) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(8, 8);
    target->Clear(Color::Black());
    MeshData mesh;
    mesh.AddQuad({2, 0, 4, 8}, WholeTexture, Green);
    const int before = Painter::DrawCallCount();
    {
        // The matrix maps 0 to 8 onto -1 to 1, so positions can be given in pixels of the target.
        Painter painter(*target, Matrix::Compose({-1, -1, 0}, {}, {0.25f, 0.25f, 1}));
        painter.DrawQuad({0, 0, 4, 8}, WholeTexture, Red, {}, {});
        painter.Draw(mesh, {}, {});
        painter.DrawQuad({5, 0, 3, 8}, WholeTexture, White, {}, {});
        // Quads are only gathered until a flush, so the draw call count and the picture are right
        // only after it.
        painter.Flush();
    }
    EXPECT_EQ(Painter::DrawCallCount() - before, 1);
    const Picture picture = target->Read();
    // The shapes overlap on purpose: the mesh covers columns 2 and 3 of the red quad, and white
    // covers column 5 of the mesh, so any change of order alters a pixel.
    EXPECT_THAT((std::array{picture.At(0, 0), picture.At(3, 4), picture.At(4, 7), picture.At(5, 0), picture.At(7, 7)}),
                ElementsAre(Red, Green, Green, White, White));
    RenderTexture::ReleaseTemporary(target.Get());
}

TEST_F(Drawing, APainterMadeWhileAnotherGathersQuadsLeavesItOnlyWhatItGathersAfterwards) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(8, 8);
    target->Clear(Color::Black());
    MeshData halfSquare;  // The top left half of the right half.
    halfSquare.AddQuad({4, 0, 4, 8}, WholeTexture, White);
    // A quad has two triangles of three indices each; this keeps the first.
    halfSquare.indices.resize(3);
    {
        Painter painter(*target, Matrix::Compose({-1, -1, 0}, {}, {0.25f, 0.25f, 1}));
        for (int row = 0; row < 6; ++row) painter.DrawQuad({0, float(row), 4, 1}, WholeTexture, Red, {}, {});
        { const Painter another(*target, Matrix()); }
        painter.Draw(halfSquare, {}, {});
        painter.Flush();
    }
    const Picture picture = target->Read();
    EXPECT_THAT((std::array{picture.At(0, 0), picture.At(4, 4), picture.At(7, 4)}), ElementsAre(Black, White, Black));
    RenderTexture::ReleaseTemporary(target.Get());
}

TEST_F(Drawing, TenThousandSpritesOfOneAtlasTakeOneDrawCall) {
    AddPixelCamera();
    const std::vector sources{SolidSprite(Red), SolidSprite(Green)};
    sources[0]->SetName("red");
    const Ref<SpriteAtlas> atlas = SpriteAtlas::Pack("dots", sources);
    for (int i = 0; i < 10000; ++i) {
        SceneObject& dot = SceneObject::Create("Dot");
        // The dots fill rows of 64, so only the first 4096 are on the screen. As 64 is even, i % 2
        // gives whole columns: 32 red and 32 green.
        dot.GetTransform().SetPosition(Vector3(i % 64, i / 64, 0));
        dot.AddComponent<SpriteRenderer>().sprite = atlas->Sprites()[i % 2];
    }
    Frames();
    // Both sprites share the atlas texture, so the alternating colours do not split the batch.
    EXPECT_EQ(Painter::DrawCallCount(), 1);
    EXPECT_EQ(CountPixels(Red), 64 * 32);
    EXPECT_EQ(CountPixels(Green), 64 * 32);
}

TEST_F(Drawing, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    AddPixelCamera();
    // The variable last is global on purpose, so that the second script can reach the same
    // renderer. Reading its material gives it a copy of its own, which turns red while the first
    // triangle keeps the shared green. The pixel (18, 18) lies beyond the slanted edge, where x +
    // y exceeds 20.
    RunLua(R"(
        local mesh = Orvid.Mesh()
        mesh.vertices = { Orvid.Vector3(0, 0), Orvid.Vector3(0, 20), Orvid.Vector3(20, 0) }
        raises("out of range", function() mesh.triangles = { 0, 1, 3 } end)
        mesh.triangles = { 0, 1, 2 }
        local shared = Orvid.Material(Orvid.Shader.Find("Sprites/Default"))
        shared.color = Orvid.Color(0, 1, 0)
        for x = 0, 30, 30 do
            last = Orvid.SceneObject("Triangle"):AddComponent(Orvid.MeshRenderer)
            last.mesh, last.sharedMaterial, last.transform.position = mesh, shared, Orvid.Vector3(x, 0)
        end
        last.material.color = Orvid.Color(1, 0, 0)
        assert(last.material == last.sharedMaterial and last.material ~= shared))");
    Frames();
    EXPECT_THAT((std::array{Pixel(2, 2), Pixel(32, 2), Pixel(18, 18)}), ElementsAre(Green, Red, Black));

    // The renderer whose own material is destroyed is drawn plain white, while the shared material
    // must find its shader and white texture again.
    RunLua(R"(
        Orvid.Object.DestroyImmediate(Orvid.Shader.Find("Sprites/Default"))
        Orvid.Object.DestroyImmediate(Orvid.Texture2D.whiteTexture)
        Orvid.Object.DestroyImmediate(last.material))");
    Frames();
    EXPECT_THAT((std::array{Pixel(2, 2), Pixel(32, 2)}), ElementsAre(Green, White)) << "built-in assets come back";
}

TEST_F(Drawing, ASpriteIsFlippedAboutItsPivot) {
    AddPixelCamera();
    SpriteRenderer& box = AddBox({20, 20, 10, 5}, Red);
    box.flipX = true;
    Frames();
    // The pivot is the left edge at x 20, so the box now spans 10 to 20 instead of 20 to 30, and
    // its bounds move with it.
    EXPECT_THAT((std::array{Pixel(10, 20), Pixel(20, 20)}), ElementsAre(Red, Black));
    EXPECT_EQ(box.GetBounds(), Bounds::FromMinMax({10, 20, 0}, {20, 25, 0}));
}

TEST_F(Drawing, ThePoolHandsOutEachTextureOnceAndClean) {
    const Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8);
    first->Clear(Color::White());
    RenderTexture::ReleaseTemporary(first.Get());
    // The second release must not put the texture into the pool twice, or the two requests of 8 by
    // 8 below would both receive it.
    RenderTexture::ReleaseTemporary(first.Get());
    // A texture of another size does not fit, so the free one stays in the pool.
    EXPECT_NE(RenderTexture::GetTemporary(8, 4), first);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), first);
    EXPECT_EQ(first->Read().At(3, 3), Color32());

    RenderTexture::ReleaseTemporary(first.Get());
    Frames(20);
    // After 20 idle frames the pool has let go of the texture, and the test holds the only share.
    EXPECT_EQ(first->ShareCount(), 1);
}

TEST_F(Drawing, SpriteMasksShowWhatAsksForThemInsideOrOutside) {
    AddPixelCamera();
    // Two masks that overlap make one: the left half and a square in the middle.
    for (const Rectangle area : {Rectangle{0, 0, 32, 64}, Rectangle{24, 24, 16, 16}}) {
        SpriteRenderer& box = AddBox(area, White);
        auto& mask = box.Owner().AddComponent<SpriteMask>();
        mask.sprite = box.sprite;
        mask.sortingOrder = -1;
        // Hides the white box itself; its mask goes on working while the renderer is off.
        box.SetEnabled(false);
    }
    SpriteRenderer& red = AddBox(WholeScreen, Red);
    const struct {
        SpriteMaskInteraction interaction;
        int reds;
        Color32 left, middle, right;
    } cases[] = {
        {SpriteMaskInteraction::None, 64 * 64, Red, Red, Red},
        {SpriteMaskInteraction::VisibleInsideMask, 32 * 64 + 8 * 16, Red, Red, Black},
        {SpriteMaskInteraction::VisibleOutsideMask, 64 * 64 - 32 * 64 - 8 * 16, Black, Black, Red},
    };
    for (const auto& c : cases) {
        red.maskInteraction = c.interaction;
        Frames();
        EXPECT_EQ(CountPixels(Red), c.reds) << static_cast<int>(c.interaction);
        EXPECT_EQ(Pixel(10, 10), c.left);
        EXPECT_EQ(Pixel(36, 32), c.middle);
        EXPECT_EQ(Pixel(50, 10), c.right);
    }
}

TEST_F(Drawing, ParticlesFlyUntilTheirTimeIsUp) {
    AddPixelCamera();
    SceneObject& object = Load(R"({ "name": "Sparks", "components": [
        { "type": "Orvid.ParticleSystem", "loop": false, "duration": 0.26, "burstCount": 1, "rateOverTime": 8, "arc": 0,
          "startSpeed": 60, "startSize": 4, "startLifetime": 0.6, "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1] } ] })");
    object.GetTransform().SetPosition({32, 0, 0});
    const ParticleSystem& sparks = *object.GetComponent<ParticleSystem>();
    // At 60 frames a second this is 0.5 s: one particle from the burst and one each at 0.125 and
    // 0.25 s, before emission ends at 0.26. All live 0.6 s, and the first has flown 60 * 0.5 = 30
    // pixels up. They are 7.5 pixels apart, so the 4 by 4 squares do not overlap.
    Frames(30);
    EXPECT_EQ(sparks.ParticleCount(), 3);
    EXPECT_EQ(Pixel(32, 30), Red);
    EXPECT_EQ(CountPixels(Red), 3 * 16);
    Frames(30);
    EXPECT_FALSE(sparks.IsPlaying());

    // Activating the object again starts the system from the beginning, with the burst of one.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(sparks.ParticleCount(), 1);
}

TEST_F(Drawing, ParticlesStayInTheirSimulationSpaceAndEmitOnlyWhileEmissionIsOn) {
    AddPixelCamera();
    Transform& space = SceneObject::Create("Space").GetTransform();
    const auto spark = [&](SimulationSpace kind) -> ParticleSystem& {
        SceneObject& object = Load(R"({ "name": "Spark", "components": [
            { "type": "Orvid.ParticleSystem", "burstCount": 1, "rateOverTime": 0, "startSpeed": 0, "startSize": 2,
              "startLifetime": 100, "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1] } ] })");
        object.GetTransform().SetPosition({10, 10, 0});
        auto& system = *object.GetComponent<ParticleSystem>();
        system.simulationSpace = kind;
        system.customSimulationSpace = space;
        // Drops what was emitted on loading and emits the burst again, now at (10, 10) and in the
        // chosen space.
        system.Stop();
        system.Clear();
        system.Play();
        return system;
    };
    const std::tuple<SimulationSpace, Vector2> cases[] = {
        {SimulationSpace::Local, {40, 10}}, {SimulationSpace::World, {10, 10}}, {SimulationSpace::Custom, {10, 40}}};
    for (const auto& [kind, seen] : cases) {
        space.SetPosition({});
        ParticleSystem& system = spark(kind);
        // Object and custom space both move after the burst. A local particle goes with the object
        // to (40, 10), a world one stays, and a custom one follows the space up by 30.
        system.GetTransform().SetPosition({40, 10, 0});
        space.SetPosition({0, 30, 0});
        Frames();
        EXPECT_EQ(CountPixels(Red), 4) << static_cast<int>(kind);
        EXPECT_EQ(Pixel(static_cast<int>(seen.x), static_cast<int>(seen.y)), Red) << static_cast<int>(kind);
        Object::DestroyImmediate(&system.Owner());
    }

    ParticleSystem& quiet = spark(SimulationSpace::Local);
    quiet.rateOverTime = 60;
    quiet.Clear();
    quiet.emissionEnabled = false;
    Frames(5);
    EXPECT_EQ(quiet.ParticleCount(), 0);
    EXPECT_TRUE(quiet.IsEmitting());
    quiet.emissionEnabled = true;
    Frames(5);
    // One particle for each frame since emission came back; the five frames without it are not
    // made up for, which would give 10.
    EXPECT_EQ(quiet.ParticleCount(), 5);
}

TEST_F(Drawing, ATrailFollowsItsObjectAndRunsOut) {
    AddPixelCamera();
    TrailRenderer& trail = SceneObject::Create("Finger").AddComponent<TrailRenderer>();
    trail.startWidth = trail.endWidth = 4;
    trail.time = 0.1f;
    for (const float x : {10.0f, 20.0f, 40.0f}) {
        trail.GetTransform().SetPosition({x, 30, 0});
        Frames();
    }
    // The trail runs from x 10 to 40 with width 4. Its points live 0.1 s, or 6 frames, so 8 more
    // frames clear it.
    EXPECT_EQ(CountPixels(White), 30 * 4);
    Frames(8);
    EXPECT_EQ(CountPixels(White), 0);
}

}  // namespace
}  // namespace Testing
