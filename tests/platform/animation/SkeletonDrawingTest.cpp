/*
 * Renders the fixture's skeleton, in the world and on a canvas, and reads the result from the
 * pixels. As each part has one flat colour, the area drawn in a colour gives the place and size of
 * that part. The tests cover poses, mirroring and fading, sorting, material changes, several atlas
 * pages and the canvas graphic.
 */
#include "platform/animation/SkeletonGraphic.h"
#include "platform/render/Mesh.h"
#include "tests/platform/animation/SkeletonFixture.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Bolra;

using SkeletonDrawing = SkeletonTest;

// Half of 255 is 127.5, which rounds up to 128.
constexpr Color32 HalfRed{128, 0, 0};

// The body is a square of 10 around the hip, 20 above the root; the hand a square of 6.
Rectangle SquareAround(Vector2 centre, float side) {
    // Turns the centre into the corner with the lower coordinates: a side of 10 around (32, 20)
    // gives {27, 15, 10, 10}.
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

TEST_F(SkeletonDrawing, DrawsThePoseOfItsAnimationAtTheTimeReached) {
    SkeletonAnimation& skeleton = AddSkeleton({32, 0});
    EXPECT_EQ(DrawnArea(Red), SquareAround({32, 20}, 10));
    // The arm starts at 32 + 10 and the hand lies 10 further along it, hence x = 52.
    EXPECT_EQ(DrawnArea(Green), SquareAround({52, 20}, 6));

    skeleton.GetState()->SetAnimation(0, "wave", false);
    for (int i = 0; i < 60; ++i) Frames();  // A second: the arm points up.
    // The arm still starts at (42, 20); turned by 90 degrees it carries the hand 10 up instead of
    // 10 to the right.
    EXPECT_EQ(DrawnArea(Green), SquareAround({42, 30}, 6));
    EXPECT_EQ(DrawnArea(Red), SquareAround({32, 20}, 10)) << "the hip has no keys";
}

TEST_F(SkeletonDrawing, MirrorsAndFadesWithTheSkeleton) {
    SkeletonAnimation& skeleton = AddSkeleton({32, 0});
    skeleton.GetSkeleton()->scaleX = -1;
    skeleton.GetSkeleton()->color.a = 0.5f;
    EXPECT_EQ(DrawnArea(HalfRed), SquareAround({32, 20}, 10));
    // The mirror runs through the root at x = 32, so the hand goes from 20 right of it to 20 left,
    // at 12. The hip lies on the mirror line and stays.
    EXPECT_EQ(DrawnArea(Color32(0, 128, 0)), SquareAround({12, 20}, 6));
}

TEST_F(SkeletonDrawing, ItsMeshRendererSortsItAmongOtherRenderers) {
    SkeletonAnimation& skeleton = AddSkeleton({32, 0});
    // The box covers the whole view with order 1 and hides the skeleton until its renderer is
    // raised to 2.
    AddBox({0, 0, 64, 64}, Blue).sortingOrder = 1;
    Frames();
    EXPECT_EQ(Pixel(32, 20), Blue);
    skeleton.GetMeshRenderer()->sortingOrder = 2;
    Frames();
    EXPECT_EQ(Pixel(32, 20), Red);
}

TEST_F(SkeletonDrawing, TheOverrideMapAndThePropertyBlockChangeWhatIsDrawn) {
    SkeletonAnimation& skeleton = AddSkeleton({32, 0});
    MeshRenderer& renderer = *skeleton.GetMeshRenderer();
    Material& page = *renderer.SharedMaterial();
    // Works on a copy, because changing the page itself would alter the shared material that is
    // checked further down.
    const Ref<Material> white = page.Copy();
    white->SetFloat("_FillPhase", 1);

    skeleton.SetMaterialOverride(&page, white.Get());
    Frames();
    EXPECT_EQ(Pixel(32, 20), White) << "filled wholly with the fill colour";
    EXPECT_EQ(renderer.SharedMaterial(), white.Get());
    // A null replacement takes the override off, so the cases below are drawn with the page's own
    // material.
    skeleton.SetMaterialOverride(&page, nullptr);

    // The fill phase blends towards the fill colour: red and blue at 0.5 give (128, 0, 128). The
    // skin phase multiplies instead: red times (0.5, 1, 1) leaves half red.
    const struct {
        Color fill;
        float fillPhase, skinPhase;
        Color32 body;
    } cases[] = {
        {{0, 0, 1}, 1, 0, Blue},
        {{0, 0, 1}, 0.5f, 0, {128, 0, 128}},
        {{0.5f, 1, 1}, 0, 1, HalfRed},
        {{0, 0, 1}, 0, 0, Red},
    };
    const Ref<MaterialPropertyBlock> block = New<MaterialPropertyBlock>();
    for (const auto& [fill, fillPhase, skinPhase, body] : cases) {
        block->SetColor("_FillColor", fill);
        block->SetFloat("_FillPhase", fillPhase);
        block->SetFloat("_SkinPhase", skinPhase);
        renderer.SetPropertyBlock(block.Get());
        block->SetFloat("_FillPhase", 1);  // Only a block that is set again shows.
        Frames();
        EXPECT_THAT(Pixel(32, 20), IsColor(body)) << fillPhase << " " << skinPhase;
    }
    MaterialPropertyBlock readBack;
    renderer.GetPropertyBlock(readBack);
    // The block read back holds the values of the last row, which was the last one set.
    EXPECT_EQ(readBack.GetFloat("_SkinPhase"), 0);
    EXPECT_EQ(readBack.GetColor("_FillColor").b, 1);
    EXPECT_EQ(page.GetFloat("_FillPhase"), 0) << "the shared material is untouched";
    // Null removes the block from the renderer, so the later change to it has no effect and the
    // body is plain red.
    renderer.SetPropertyBlock(nullptr);
    block->SetFloat("_FillPhase", 1);
    Frames();
    EXPECT_EQ(Pixel(32, 20), Red);
}

TEST_F(SkeletonDrawing, DrawsEachRunOfAPageWithThatPagesMaterial) {
    folder.Write("Res/anim/white.png", Picture(4, 4, White).EncodePng());
    folder.Write("Res/anim/white.mat",
                 R"({ "shader": "Bolra/Skeleton", "textures": { "_MainTex": { "asset": "anim/white.png" } } })");
    std::string json(FixtureSkeleton);
    // Replaces the first match only, which for "green" is the hand in the default skin. A text
    // that is not found makes std::string::replace throw, so edits to the fixture's spacing show
    // up here.
    const auto replace = [&](std::string_view from, std::string_view to) {
        json.replace(json.find(from), from.size(), to);
    };
    replace(R"("region": "green")", R"("region": "white")");
    replace(R"("atlases": [ )", R"("atlases": [ { "materials": [ { "asset": "anim/white.mat" } ],
                                                 "regions": [ { "name": "white", "area": [0, 0, 4, 4] } ] }, )");
    // Setting data first matters: AddSkeleton loads the standard fixture when it is empty.
    data = LoadData(json);
    SkeletonAnimation& skeleton = AddSkeleton({32, 0});
    // The body and the hand now use different pages, so the renderer needs one material for each.
    EXPECT_EQ(skeleton.GetMeshRenderer()->SharedMaterials().size(), 2u);
    EXPECT_EQ(DrawnArea(Red), SquareAround({32, 20}, 10));
    EXPECT_EQ(DrawnArea(White), SquareAround({52, 20}, 6));
}

TEST_F(SkeletonDrawing, MaterialsTellWhetherTheirShaderHasAProperty) {
    data = LoadData();
    Material& page = *data->FirstMaterial();
    for (const char* name : {"_FillColor", "_FillPhase", "_SkinPhase", "_MainTex", "_Color"})
        EXPECT_TRUE(page.HasProperty(name)) << name;
    // The name is only the beginning of real property names, so matching by prefix would fail
    // here.
    EXPECT_FALSE(page.HasProperty("_Fill"));
    EXPECT_FALSE(Material::Default().HasProperty("_SkinPhase"));
}

TEST_F(SkeletonDrawing, AGraphicDrawsOnTheCanvasAtItsPivot) {
    data = LoadData();
    SkeletonGraphic& graphic = SkeletonGraphic::NewOn(*data, &canvas->GetTransform());
    graphic.SetMaterial(data->FirstMaterial());
    graphic.GetState()->SetAnimation(0, "walk", false);
    // At double speed the 30 frames, half a second, cover the walk's full second.
    graphic.SetTimeScale(2);
    for (int i = 0; i < 30; ++i) Frames();  // To the walk's end.
    // The canvas's origin is the screen's centre; the hip moved right by 10 and doubled.
    EXPECT_EQ(DrawnArea(Red), SquareAround({32 + 10, 32 + 20}, 20));

    // The tracks are cleared before the pose is reset, so that the walk cannot move the hip again.
    // The hand is then back at 10 + 10 right of the pivot and at its normal size of 6.
    graphic.GetState()->ClearTracks();
    graphic.GetSkeleton()->SetToSetupPose();
    graphic.GetSkeleton()->SetSkin("blue");
    EXPECT_EQ(DrawnArea(Green), Rectangle()) << "the skin shows at once";
    EXPECT_EQ(DrawnArea(Blue), SquareAround({32 + 20, 32 + 20}, 6));
}

}  // namespace
}  // namespace Testing
