/*
 * Runs frames over small scenes and compares where the minimap and the fog end up with values
 * worked out by hand. One fixture loads a level map, a fog image, two strong points and a minimap
 * from JSON; its tests change that scene, run a frame, then read the icons and the scrolled
 * content. The other builds a fog and its manager in code, and its test samples the fog at chosen
 * distances while the cleared circle grows. The checks follow a call to Frames, because the
 * components do their work as frames pass.
 */
#include <gtest/gtest.h>

#include "second/map/Minimap.h"
#include "second/map/StrongPointLoader.h"
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::Minimap;

// The level map, the fog image (500 wide, under a parent at twice the size), two strong points and the minimap
// (a view of 200 over a content of 400, whose first child takes the icons).
constexpr std::string_view World = R"({ "name": "World",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [600, 600] }, { "type": "Zelkin.FogOfWarManager" } ],
  "children": [
    { "name": "Level", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [600, 600] },
        { "type": "Orvid.UI.ScrollView", "content": { "ref": "Level/Ground", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Ground", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [800, 800] } ] } ] },
    { "name": "FogRoot", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [30, -20],
        "localScale": [2, 2, 1] } ],
      "children": [ { "name": "Fog", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [500, 500] },
          { "type": "Orvid.UI.RawImage" } ] } ] },
    { "name": "Forts", "components": [ { "type": "Orvid.UI.Rect" } ],
      "children": [
        { "name": "A", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [100, 50] } ] },
        { "name": "B", "components": [ { "type": "Orvid.UI.Rect", "anchoredPosition": [-60, 10] } ] } ] },
    { "name": "Mini", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 200] },
        { "type": "Orvid.UI.ScrollView", "movementType": "Unrestricted",
          "content": { "ref": "Mini/Content", "type": "Orvid.UI.Rect" } },
        { "type": "Zelkin.Minimap", "levelMap": { "ref": "Level", "type": "Orvid.UI.ScrollView" },
          "fogImage": { "ref": "FogRoot/Fog", "type": "Orvid.UI.RawImage" }, "strongPoint": { "ref": "Forts" },
          "fow": { "ref": "", "type": "Zelkin.FogOfWarManager" } } ],
      "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [400, 400] } ],
        "children": [ { "name": "Icons", "components": [ { "type": "Orvid.UI.Rect" } ] } ] } ] } ] })";

class MinimapTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        world = &Show(World);
        minimap = world->FindChild("Mini")->GetComponent<Minimap>();
    }

    // This is the world position, not the place under the parent. The path starts below World, so
    // it reads "Forts/A".
    Vector3 Position(std::string_view path) { return world->FindChild(path)->GetTransform().Position(); }

    SceneObject* world = nullptr;
    Minimap* minimap = nullptr;
};

TEST_F(MinimapTest, TheMinimapScrollsToTheFogImageAndPlacesAnIconForEachStrongPoint) {
    Frames();
    ASSERT_EQ(minimap->units.size(), 2u);
    SceneObject& icons = *world->FindChild("Mini/Content/Icons");
    ASSERT_EQ(icons.Children().size(), 2u);
    EXPECT_EQ(icons.Children()[1]->Name(), "B");
    EXPECT_EQ(UI::Rect::Of(icons.Children()[0])->SizeDelta(), Vector2(20, 20));

    // Without a bound fog image a fog position is the world position; icons go at 400 / 500 of it, a hundredfold.
    for (const std::string_view name : {"A", "B"}) {
        // The factor comes to 400 / 500 * 100 = 80, so an icon's local position is 80 times the
        // world position of its strong point.
        const Vector3 expected = Position(fmt::format("Forts/{}", name)) * (400.0f / 500) * 100;
        EXPECT_EQ(icons.FindChild(name)->GetTransform().LocalPosition(), expected) << name;
    }
    // The scroll goes by the view of 200, not the content of 400: 200 / 500 * 100 = 40. It applies
    // to half the fog image's position, whose parent has a scale of 2, so the content lands at 20
    // times that position.
    const Vector3 fog = Position("FogRoot/Fog");
    const Vector2 content = world->FindChild("Mini/Content")->GetComponent<UI::Rect>()->AnchoredPosition();
    EXPECT_EQ(content, Vector2(fog.x / 2, fog.y / 2) * (200.0f / 500) * 100);

    // Units added later are placed too; one that is gone is an error in the log.
    minimap->AddUnit(nullptr, nullptr);
    // Of the two units added, only this one gets an icon: two strong points and Level make three.
    // The null one is passed over, and it logs nothing either, as the single error counted at the
    // end shows.
    minimap->AddUnit(world->FindChild("Level"), nullptr);
    Frames();
    EXPECT_EQ(icons.Children().size(), 3u);
    // The object goes but its unit stays listed, so the next frame meets a unit without an object.
    // One frame gives one error.
    Object::DestroyImmediate(world->FindChild("Forts/B"));
    Frames();
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(MinimapTest, AFogImageWithoutSizeMovesNothing) {
    Frames();
    // The icon has to be placed by a first frame, so that there is a position to keep.
    SceneObject& icon = *world->FindChild("Mini/Content/Icons/A");
    const Vector3 placed = icon.GetTransform().LocalPosition();
    // The size of 500 is the divisor in both factors, 400 / 500 and 200 / 500. With zero there,
    // and a parent scale of zero as well, a plain division would give infinities or no number. The
    // icon must keep its place exactly, while the content need only stay finite.
    world->FindChild("FogRoot/Fog")->GetComponent<UI::Rect>()->SetSizeDelta({0, 0});
    world->FindChild("FogRoot")->GetTransform().SetLocalScale({0, 0, 1});
    Frames();
    EXPECT_EQ(icon.GetTransform().LocalPosition(), placed);
    EXPECT_TRUE(world->FindChild("Mini/Content")->GetComponent<UI::Rect>()->AnchoredPosition().IsFinite());
}

// A fog of 128 cells over 128 world units about the origin on the XY plane, with its manager.
class StrongPointFog : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SceneObject& object = SceneObject::Create("FogCamera");
        auto& camera = object.AddComponent<Camera>();
        // A camera with a target texture draws into that texture and not onto the screen.
        camera.targetTexture = New<RenderTexture>(32, 32);
        fog = &object.AddComponent<Quilm::FogOfWar>();
        // The plane and the fade speed are set before Reinitialize, so the fog is set up again
        // with both in force.
        fog->plane = Quilm::FogOfWarPlane::XY;
        fog->fadeSpeed = 0;
        fog->Reinitialize();
        auto& manager = object.AddComponent<Zelkin::FogOfWarManager>();
        manager.fow = fog;
        manager.fowCamera = &camera;
    }

    Quilm::FogOfWar* fog = nullptr;
};

// A value of 0 is clear and 255 is full fog. The radius grows to 6 in 30 frames, so after 10 it is
// 2: the centre is clear and the point 4 units up is still covered. After 40 frames the circle is
// complete; it takes in the point at 4 and leaves the one at 7 covered.
TEST_F(StrongPointFog, AStrongPointClearsTheFogOutToItsOutsideRadiusInHalfASecond) {
    SceneObject& fort = SceneObject::Create("Fort");
    fort.GetTransform().SetPosition({20, 20, 0});
    auto& loader = Zelkin::StrongPointLoader::Get(&fort);
    loader.outsideRadius = 6;
    loader.Unfog();
    // A sixth of a second in, the circle has a third of its radius.
    Frames(10);
    EXPECT_EQ(fog->GetFogValue({20, 20, 0}), 0);
    EXPECT_EQ(fog->GetFogValue({20, 24, 0}), 255);
    Frames(30);
    EXPECT_LT(fog->GetFogValue({20, 24, 0}), 255);
    EXPECT_EQ(fog->GetFogValue({20, 27, 0}), 255);
}

}  // namespace
}  // namespace Testing
