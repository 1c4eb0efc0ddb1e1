/*
 * Draws small canvases and checks which pixels each colour ends up on. The tests add graphics
 * through the fixture, change a setting and measure again, so the steps within a test build on
 * each other and can't be reordered freely. Rectangles are left, bottom, width and height on a
 * screen of 64 by 64, with y growing upwards. DrawnArea gives the bounds of a colour, so a covered
 * corner doesn't change it; CountPixels closes that gap where it matters.
 */
#include "platform/device/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectUtility.h"
#include "tests/support/CanvasTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using UI::Image;
using CanvasGraphics = CanvasTest;

constexpr Rectangle Everything{0, 0, 64, 64};

TEST_F(CanvasGraphics, AScaledCanvasLooksTheSameAsAnOverlayAndThroughACamera) {
    Image& image = AddImage({36, 36, 8, 4}, Red);
    auto& scaler = canvas->Owner().AddComponent<UI::CanvasScaler>();
    scaler.uiScaleMode = UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The width alone sets the scale here, 64 / 32 = 2. Positions grow from the middle of the
    // screen, so the left edge at 36 lands at 32 + (36 - 32) * 2 = 40.
    scaler.referenceResolution = {32, 100};
    EXPECT_EQ(DrawnArea(Red), (Rectangle{40, 40, 16, 8}));

    SeeThroughCamera();
    // Neither the zoom nor the place of the camera may matter, as the canvas is fitted to what the
    // camera sees.
    camera->orthographicSize = 3;
    camera->GetTransform().Translate({100, 7, 0});
    EXPECT_EQ(DrawnArea(Red), (Rectangle{40, 40, 16, 8}));
    // The point is the top left corner of the drawn area, so it comes back as half the unscaled
    // size of 8 by 4, measured from the centre.
    EXPECT_THAT(*UI::RectUtility::ScreenToLocal(image.GetRect(), {40, 48}, camera.Get()), IsNear(Vector2(-4, 2)));

    // Twice the width doubles the scale to 4, and the left edge becomes 64 + 4 * 4 = 80.
    Screen::SetResolution(128, 64, false);
    EXPECT_EQ(DrawnArea(Red), (Rectangle{80, 48, 32, 16}));
}

TEST_F(CanvasGraphics, LaterSiblingsCoverEarlierOnesUnlessACanvasSortsItself) {
    Image& first = AddImage(Everything, Red);
    AddImage(Everything, Green);
    EXPECT_EQ(DrawnArea(Green), Everything);

    auto& inner = first.Owner().AddComponent<UI::Canvas>();
    // The order has no effect while overrideSorting is off: the inner canvas is drawn in its place
    // among the siblings.
    inner.sortingOrder = 1;
    EXPECT_EQ(DrawnArea(Green), Everything);
    inner.overrideSorting = true;
    EXPECT_EQ(DrawnArea(Red), Everything);
}

TEST_F(CanvasGraphics, DisablingACanvasHidesThoseInsideItAndLeavesTheirRectanglesAlone) {
    constexpr Rectangle Area{8, 8, 16, 16};
    auto& inner = AddImage(Area, Red).Owner().AddComponent<UI::Canvas>();
    // A nested canvas that sorts itself must still vanish along with the outer one, so both
    // settings are tried.
    for (const bool overrideSorting : {false, true}) {
        inner.overrideSorting = overrideSorting;
        canvas->SetEnabled(false);
        EXPECT_EQ(DrawnArea(Red), Rectangle());
        canvas->SetEnabled(true);
        EXPECT_EQ(DrawnArea(Red), Area);
    }
}

TEST_F(CanvasGraphics, ACameraCanvasSortsAmongSpritesAndObeysTheCullingMask) {
    AddImage(Everything, Red);
    Image& window = AddImage({0, 0, 8, 8}, Blue);
    window.Owner().AddComponent<UI::Canvas>();
    window.Owner().SetLayer(Layers::UI);
    // An overlay covers the sprites whatever their order, so the box shows only once the canvas is
    // seen through the camera.
    AddBox({32, 0, 32, 64}, Green).sortingOrder = 1;
    EXPECT_EQ(DrawnArea(Red), Everything);

    SeeThroughCamera();
    // With order 1 the box covers the right half. The blue window hides a corner of the red, which
    // leaves the bounds as they are.
    EXPECT_EQ(DrawnArea(Red), (Rectangle{0, 0, 32, 64}));
    EXPECT_EQ(DrawnArea(Blue), (Rectangle{0, 0, 8, 8}));
    camera->cullingMask = ~(1 << Layers::UI);
    EXPECT_EQ(DrawnArea(Blue), Rectangle());
}

TEST_F(CanvasGraphics, APictureKeepsItsBordersOrItsShapeOrShowsAPart) {
    // Red, with a green border of 4 on the left and a blue one of 2 at the top.
    Picture picture(16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) picture.At(x, y) = y >= 6 ? Blue : x < 4 ? Green : Red;
    }
    const auto texture = New<Texture2D>(picture);
    // Point filtering keeps the colours unmixed at their edges, where blending would blur the
    // bounds measured below.
    texture->filterMode = FilterMode::Point;
    Image& image = AddImage(Everything, White);
    image.SetSprite(New<Sprite>(*texture, Rectangle{0, 0, 16, 8}, Vector2(), 100.0f, Vector4(4, 0, 0, 2)).Get());
    // Stretched, a texel covers 4 by 8 pixels: 12 red columns make 48, and 6 red rows make 48.
    EXPECT_EQ(DrawnArea(Red), (Rectangle{16, 0, 48, 48}));
    image.SetPreserveAspect(true);
    // Being twice as wide as high, the picture shrinks to 64 by 32 and is centred, which puts its
    // bottom at 16.
    EXPECT_EQ(DrawnArea(Red), (Rectangle{16, 16, 48, 24}));
    image.SetImageType(Image::Type::Sliced);
    // The borders keep their 4 and 2 pixels and the middle takes the rest, 64 - 4 by 64 - 2; the
    // aspect no longer counts.
    EXPECT_EQ(DrawnArea(Red), (Rectangle{4, 0, 60, 62}));

    auto& raw = Add<UI::RawImage>(Everything);
    raw.SetTexture(texture.Get());
    // This part is columns 0 to 7 and rows 4 to 7, so a texel covers 8 by 16 pixels. Red fills
    // columns 4 to 7 of rows 4 and 5. The raw image is opaque and hides the sliced one beneath it.
    raw.SetUvRect({0, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(DrawnArea(Red), (Rectangle{32, 0, 32, 32}));
}

TEST_F(CanvasGraphics, AMaskHasTheShapeOfItsGraphicAndSparesWhatIsNotMaskable) {
    Image& shape = AddImage(Everything, White);
    shape.SetImageType(Image::Type::Filled);
    shape.SetFillAmount(0.25f);
    auto& mask = shape.Owner().AddComponent<UI::Mask>();
    Image& content = AddImage(Everything, Red, &shape);
    // The filled quarter is the lower left one, and the mask follows that shape rather than the
    // full rectangle.
    EXPECT_EQ(DrawnArea(Red), (Rectangle{0, 0, 32, 32}));
    content.maskable = false;
    EXPECT_EQ(DrawnArea(Red), Everything);
    // Restored first, so that only the disabled mask can explain the full area.
    content.maskable = true;
    mask.SetEnabled(false);
    EXPECT_EQ(DrawnArea(Red), Everything);
}

TEST_F(CanvasGraphics, GroupsMultiplyTheirAlphasWithoutARebuild) {
    auto& outer = Add<UI::CanvasGroup>(Everything);
    auto& inner = AddImage(Everything, White, &outer).Owner().AddComponent<UI::CanvasGroup>();
    Frames();
    // The first frames build the meshes. Clearing the counters after that leaves just what the
    // change of alpha costs.
    UI::CanvasUpdates::Rebuilt() = {};
    outer.alpha = inner.alpha = 0.5f;
    Frames();
    // 0.5 * 0.5 leaves a quarter of white, and 255 / 4 rounds to 64.
    EXPECT_THAT(Pixel(5, 5), IsColor({64, 64, 64}));
    EXPECT_EQ(UI::CanvasUpdates::Rebuilt().meshes, 0);
}

TEST_F(CanvasGraphics, AFilledImageShowsItsFraction) {
    // Origin 0 is the left edge for Horizontal and 1 the top for Vertical; for Radial360, 0 starts
    // at the bottom and 2 at the top. A clockwise quarter from the top is therefore the upper
    // right one, and a counterclockwise quarter from the bottom the lower right one.
    const struct {
        Image::FillMethod method;
        int origin;
        bool isClockwise;
        Rectangle area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, true, {0, 0, 16, 64}},
        {Image::FillMethod::Vertical, 1, true, {0, 48, 64, 16}},
        {Image::FillMethod::Radial360, 2, true, {32, 32, 32, 32}},
        {Image::FillMethod::Radial360, 0, false, {32, 0, 32, 32}},
    };
    Image& image = AddImage(Everything, Red);
    image.SetImageType(Image::Type::Filled);
    image.SetFillAmount(0.25f);
    for (const auto& [method, origin, isClockwise, area] : cases) {
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillClockwise(isClockwise);
        EXPECT_EQ(DrawnArea(Red), area);
        // The bounds alone would also accept a triangle or a quarter with gaps.
        EXPECT_EQ(CountPixels(Red), 64 * 64 / 4);
    }
}

TEST_F(CanvasGraphics, NestedMasksOfBothKindsCutPixelsAndHitsButNotWhatFollows) {
    auto& clip = Add<UI::RectMask>({0, 0, 40, 64});
    Image& outer = AddImage({10, 10, 50, 30}, Blue, &clip);
    outer.Owner().AddComponent<UI::Mask>();
    Image& inner = AddImage({0, 20, 64, 44}, White, &outer);
    inner.Owner().AddComponent<UI::Mask>().showMaskGraphic = false;
    Image& content = AddImage(Everything, Red, &inner);
    Image& outside = AddImage({50, 0, 8, 8}, White, &clip);
    AddImage({56, 56, 8, 8}, Green);

    // The masks intersect: x from 10 to 40 is left by the outer image and the clip, y from 20 to
    // 40 by the inner and the outer image.
    EXPECT_EQ(DrawnArea(Red), (Rectangle{10, 20, 30, 20}));
    // Blue reaches up to 40 but is covered by red from 20 on.
    EXPECT_EQ(DrawnArea(Blue), (Rectangle{10, 10, 30, 10}));
    // Green lies outside the clip and both masks and is drawn after them, so it shows only if
    // their effect ends with their children.
    EXPECT_EQ(DrawnArea(Green), (Rectangle{56, 56, 8, 8}));
    EXPECT_TRUE(outside.IsCulled());
    EXPECT_TRUE(content.Raycast({20, 30}, nullptr));
    // The point (45, 30) is inside both images but right of the clip; (20, 15) is inside the clip
    // and the outer image but below the inner one.
    EXPECT_FALSE(content.Raycast({45, 30}, nullptr) || content.Raycast({20, 15}, nullptr));

    // Away from the clip the image keeps its place on the screen and has to be drawn again
    // although it was culled.
    outside.GetRect().SetParent(&canvas->GetRect());
    EXPECT_EQ(DrawnArea(White), (Rectangle{50, 0, 8, 8}));
}

TEST_F(CanvasGraphics, ImagesOfOneTextureShareADrawCall) {
    const auto callsOfAFrame = [&] {
        // The counter keeps running, so the calls of a frame are a difference.
        const int before = Painter::DrawCallCount();
        Frames();
        return Painter::DrawCallCount() - before;
    };
    AddImage(Everything, Red);
    const int forOne = callsOfAFrame();
    for (int i = 0; i < 30; ++i) AddImage({static_cast<float>(i), 0, 1, 1}, Green);
    // The new images also differ in colour, which must not split the batch.
    EXPECT_EQ(callsOfAFrame(), forOne);
}

}  // namespace
}  // namespace Testing
