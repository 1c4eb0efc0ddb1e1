/*
 * Checks the components that work on the screen itself: the screenshot used as a blurred backdrop,
 * and the polygon that is drawn as an outline or takes the pointer. A request for a shot only sets
 * flags; a later frame takes it, puts it into the image's sprite, keeps the texture under the
 * object's name and clears the flags. The polygon tests compare mesh, pixels and hits with a
 * triangle whose corners are known in pixels.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider2D.h"
#include "second/map/PolygonGraphics.h"
#include "second/map/ScreenShotBlur.h"
#include "second/shell/LuaHelper.h"
#include "tests/support/CanvasTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::LuaHelper;
using Zelkin::ScreenShotBlur;

class ScreenComponentsTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // The LuaHelper calls below are given no camera, yet they act on the blur component that
        // this tagged object holds.
        camera->Owner().tag = "GuiCamera";
        blur = &camera->Owner().AddComponent<ScreenShotBlur>();
    }

    ScreenShotBlur* blur = nullptr;
};

TEST_F(ScreenComponentsTest, ABlurredBackdropGetsAShotOfTheWholeScreen) {
    AddImage({0, 0, 64, 64}, Red);
    UI::Image& backdrop = AddImage({0, 0, 16, 16}, White);
    backdrop.Owner().SetName("Backdrop");
    Frames();

    LuaHelper::GenerateScreenBlur(&backdrop.Owner());
    EXPECT_TRUE(blur->bNeedCap);
    Frames();
    const Sprite& shot = Require(backdrop.GetSprite());
    const Texture2D& texture = Require(shot.GetTexture());
    EXPECT_EQ(texture.Width(), 64);
    EXPECT_EQ(texture.Height(), 64);
    EXPECT_EQ(shot.Pivot(), Vector2(32, 32));
    // The backdrop covers the corner up to 16 in white and is itself part of the shot. Both points
    // lie well inside an area of one colour.
    EXPECT_THAT(texture.Pixels().At(40, 40), IsColor(Red));
    EXPECT_THAT(texture.Pixels().At(4, 4), IsColor(White));
    EXPECT_FALSE(blur->bNeedCap || blur->bNewGen || blur->imgBlur);
    EXPECT_EQ(blur->tNameTex.at("Backdrop").Get(), &texture);

    // A second shot under the name lets the first go once the image shows the new one.
    const size_t textures = Asset::LiveCount<Texture2D>();
    // The live count must not grow, so the texture kept under the name is replaced and released,
    // not added to.
    LuaHelper::GenerateScreenBlur(&backdrop.Owner());
    Frames();
    EXPECT_NE(backdrop.GetSprite()->GetTexture(), &texture);
    EXPECT_EQ(Asset::LiveCount<Texture2D>(), textures);

    LuaHelper::ClearBlurTexture("Backdrop");
    // A name with no texture is passed over without an error.
    LuaHelper::ClearBlurTexture("Nothing");
    EXPECT_TRUE(blur->tNameTex.empty());
    Frames();
    EXPECT_EQ(Asset::LiveCount<Texture2D>(), textures - 1);
}

TEST_F(ScreenComponentsTest, AnObjectWithoutAnImageOnlyMarksANewGeneration) {
    SceneObject& bare = SceneObject::Create("Bare");
    blur->GenerateScreenBlur(&bare);
    blur->GenerateScreenBlur(nullptr);
    Frames();
    // No shot is taken, so nothing clears this flag as the finished shot does in the test above.
    EXPECT_TRUE(blur->bNewGen);
    EXPECT_FALSE(blur->bNeedCap);
    EXPECT_TRUE(blur->tNameTex.empty());
}

TEST_F(ScreenComponentsTest, ThePolygonsOutlineIsRedAndOnlyItsInsideTakesThePointer) {
    // A triangle 40 pixels wide at the screen's centre, at a hundred pixels to the unit.
    const auto addTriangle = [this](std::string_view name) -> SceneObject& {
        UI::Rect& rect = Add({12, 12, 40, 40});
        rect.Owner().SetName(std::string(name));
        rect.SetSizeDelta({0.4f, 0.4f});
        rect.SetLocalScale({100, 100, 1});
        rect.Owner().AddComponent<PolygonCollider2D>().points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0, 0.2f}};
        return rect.Owner();
    };
    auto& line = addTriangle("Outline").AddComponent<Zelkin::PolygonDrawLine>();
    Frames(2);
    const MeshData& mesh = line.Mesh();
    // Three corners give two vertices each, and three sides give two triangles each, which makes
    // 18 indices. Vertex 1 is the corner (0.2, -0.2) moved by 0.01 both ways, one pixel at a scale
    // of 100. The last triangle uses vertices 5 and 1, which ties the end of the list back to its
    // start and closes the outline.
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.indices.size(), 18u);
    EXPECT_EQ(mesh.vertices[1].position, Vector3(0.21f, -0.19f, 0));
    EXPECT_EQ(mesh.indices[15], 5u);
    EXPECT_EQ(mesh.indices[17], 1u);
    const Rectangle drawn = DrawnArea(Red);
    EXPECT_NEAR(drawn.x, 12, 1);
    EXPECT_NEAR(drawn.XMax(), 52, 2);
    EXPECT_NEAR(drawn.YMax(), 52, 2);

    SceneObject& area = addTriangle("Hit");
    auto& hit = area.AddComponent<Zelkin::UIPolygon>();
    EXPECT_EQ(hit.Polygon(), area.GetComponent<PolygonCollider2D>());
    // The corners are at (12, 12), (52, 12) and (32, 52). At a height of 48 the triangle spans
    // only 30 to 34, so x = 32 hits and x = 15 misses, though both are inside the rectangle. At 14
    // it spans 13 to 51, which takes in 45.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {{{32, 30}, true}, {{32, 48}, true}, {{15, 48}, false}, {{49, 45}, false}, {{45, 14}, true}};
    for (const auto& c : cases) EXPECT_EQ(hit.Raycast(c.point, nullptr), c.inside) << c.point.x << ", " << c.point.y;
    // It draws nothing of its own.
    Frames();
    EXPECT_TRUE(hit.Mesh().IsEmpty());
    EXPECT_EQ(CountPixels(White), 0);
}

}  // namespace
}  // namespace Testing
