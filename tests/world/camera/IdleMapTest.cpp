#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/ScreenTest.h"
#include "world/camera/MapBTIdleController.h"
#include "world/camera/MapBTIdleLayer.h"

namespace Testing {
namespace {

using namespace Morvane;

// The default map: 3840 by 1136 pixels at 0.01 units, seen through a 640 by 1136 design on a screen of that size.
const float MapLength = 0.01f * 3840;  // unitPerPixel times the map width

class IdleMap : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddScaledCamera(0.01f);
        SceneObject& root = Load(R"({ "name": "Map",
            "components": [ { "type": "Morvane.MapBTIdleController", "autoMoveSpeed": 60 } ],
            "children": [
              { "name": "Far", "components": [ { "type": "Morvane.MapBTIdleLayer" } ] },
              { "name": "Whole", "components": [ { "type": "Morvane.MapBTIdleLayer", "layerWidth": 3840 } ] },
              { "name": "Sky", "components": [ { "type": "Morvane.MapBTIdleLayer", "isFollow": true } ] } ] })");
        map = root.GetComponent<MapBTIdleController>();
        far = Layer("Far");
        Frames();
        RunLua(R"(
            map = Orvid.SceneObject.Find("Map"):GetComponent(Morvane.MapBTIdleController)
            far = Orvid.SceneObject.Find("Map/Far"):GetComponent(Morvane.MapBTIdleLayer)
            V3 = Orvid.Vector3)");
    }

    Handle<MapBTIdleLayer> Layer(const char* name) const {
        return SceneObject::Find(std::string("Map/") + name)->GetComponent<MapBTIdleLayer>();
    }
    Vector3 CameraAt() const { return Camera::Main()->GetTransform().Position(); }
    float FarX() const { return far->GetTransform().Position().x; }

    Handle<MapBTIdleController> map;
    Handle<MapBTIdleLayer> far;
};

// A wrap moves the layer by the 70% of a map length that it lags behind, folded into half its 2880-pixel repeat.
float OffsetAfterWraps(int wraps) {
    float offset = 0;
    for (int wrap = 0; wrap < wraps; ++wrap) {
        offset += 0.7f * 3840;
        while (offset > 2880) offset -= 2880;
        if (offset > 1440) offset -= 2880;
    }
    return offset;
}

TEST_F(IdleMap, AutoScrollWrapsAndTheLayersCarryOnAcrossEachWrap) {
    EXPECT_FLOAT_EQ(far->ratio, 0.3f);
    EXPECT_EQ(Layer("Whole")->ratio, 0);
    EXPECT_FLOAT_EQ(OffsetAfterWraps(1), -192);
    EXPECT_FLOAT_EQ(OffsetAfterWraps(8), 1344);  // The fold leaves offsets up to half the repeat alone.

    RunLua("map:StartAutoMove()");
    float x = 0;
    int wraps = 0;
    for (int frame = 1; frame <= 9 * 39; ++frame) {
        if (frame == 100) RunLua("map:TimePause()");
        if (frame >= 100 && frame < 110) {
            Frames();
            ASSERT_NEAR(CameraAt().x, x, 1e-3f);
            continue;
        }
        if (frame == 110) RunLua("map:TimeResume()");
        x += Step * 60;
        if (x > MapLength) {
            x -= MapLength;
            ++wraps;
        }
        Frames();
        ASSERT_NEAR(CameraAt().x, x, 1e-3f) << frame;
        ASSERT_EQ(map->resetTime, wraps);
        ASSERT_NEAR(FarX(), x * 0.3f - OffsetAfterWraps(wraps) * 0.01f, 1e-3f) << frame;
        ASSERT_EQ(Layer("Whole")->GetTransform().Position().x, 0);
        ASSERT_EQ(Layer("Sky")->GetTransform().Position(), CameraAt());
    }
    EXPECT_EQ(wraps, 8);
}

TEST_F(IdleMap, ResetAndCircleMakeTheLayersCorrectForTheWrapCount) {
    RunLua("map:CircleCamera(V3(2, 0, 0))");
    EXPECT_EQ(CameraAt(), Vector3(2, 0, 0));
    Frames();
    EXPECT_FLOAT_EQ(far->offsetX, -192);
    EXPECT_NEAR(FarX(), 2 * 0.3f + 1.92f, 1e-4f);

    // The count stays at 1, the layers go back to 0, so they correct once more.
    RunLua("map:ResetAll()");
    EXPECT_EQ(map->resetTime, 1);
    EXPECT_EQ(far->offsetX, 0);
    Frames();
    EXPECT_EQ(CameraAt(), Vector3());
    EXPECT_FLOAT_EQ(far->offsetX, -192);

    RunLua("map:DoDisableAll()");
    EXPECT_EQ(far->offsetX, 0);
    EXPECT_EQ(far->GetTransform().LocalPosition(), Vector3());

    // A count that a scene left at the top goes round, and the layers still see that it changed.
    map->resetTime = std::numeric_limits<int>::max();
    RunLua("map:CircleCamera(V3())");
    EXPECT_EQ(map->resetTime, std::numeric_limits<int>::min());
    Frames();
    EXPECT_FLOAT_EQ(far->offsetX, -192);
}

TEST_F(IdleMap, ATimedMoveIsLinearAndAFollowLeavesTheScrollAxisUnbounded) {
    RunLua("map:StartMoveToPos(V3(10, 2, 0), 0.5)");
    Frames(15);
    EXPECT_NEAR(CameraAt().x, 5, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 1, 1e-3f);
    Frames(15);
    EXPECT_THAT(CameraAt(), IsNear(Vector3(10, 2, 0)));
    EXPECT_FALSE(map->bMoving);

    // On this screen the design shows the map's whole height: y is held at 0, x runs far past the map's half-width.
    EXPECT_EQ(map->mMoveRangeY, Vector2(0, 0));
    EXPECT_FLOAT_EQ(map->mMoveRangeX.y, 16);
    RunLua(R"(hero = Orvid.SceneObject("Hero").transform hero.position = V3(40, 5, 0)
              map:StartFollow(hero, V3(0, 0.7, 0), 0.5))");
    float x = 10, y = 2;
    for (int frame = 0; frame < 20; ++frame) {
        x += (39.5f - x) * Step * 3;
        y += (0 - y) * Step * 3;
        Frames();
    }
    EXPECT_NEAR(CameraAt().x, x, 1e-3f);
    EXPECT_NEAR(CameraAt().y, y, 1e-3f);
    // A follow outlives its target quietly.
    RunLua("Orvid.Object.DestroyImmediate(hero.sceneObject)");
    Frames(2);
    EXPECT_NEAR(CameraAt().x, x, 1e-3f);
}

TEST_F(IdleMap, SizesThatLeaveNothingToScrollOrNothingToFoldAreHarmless) {
    // The vertical defaults: map and design both 1136 pixels high.
    SceneObject& tall = Load(R"({ "name": "Tall",
        "components": [ { "type": "Morvane.MapBTIdleController", "moveType": 1 } ],
        "children": [ { "name": "Band", "components": [ { "type": "Morvane.MapBTIdleLayer", "layerHeight": 2000 } ] } ] })");
    EXPECT_EQ(tall.FindChild("Band")->GetComponent<MapBTIdleLayer>()->ratio, 0);

    // A layer size given after set-up: nothing, or one pixel, or less is no repeat to fold by, and never stalls.
    for (const auto& [width, offset] : std::vector<std::pair<int, float>>{{0, 2688}, {-5, 2688}, {1, 0}, {5, -2}}) {
        RunLua(fmt::format("far:ResetLayer() far.layerWidth = {} map:CircleCamera(V3())", width));
        Frames();
        EXPECT_FLOAT_EQ(far->offsetX, offset) << width;
        EXPECT_TRUE(std::isfinite(FarX()));
    }

    // Sizes at the ends of the integers are measured without overflowing, and a map and a design that differ by
    // less than a float can tell give no share either.
    RunLua("map.mapWidth = -2147483648 map.designWidth = 1 map:DoInit()");
    EXPECT_FLOAT_EQ(map->mMoveRangeX.y, 0.01f * (-2147483648.0f - 1) * 0.5f);
    RunLua(R"(map.mapWidth, map.designWidth = 2147483647, 2147483646
              late = Orvid.SceneObject("Late") late.transform:SetParent(map.transform, false)
              late:AddComponent(Morvane.MapBTIdleLayer))");
    EXPECT_EQ(SceneObject::Find("Map/Late")->GetComponent<MapBTIdleLayer>()->ratio, 0);
}

// A map three design heights tall and a layer of two: the layer follows half of the camera's y, and folds by its
// height. It keeps the axis that it took when it woke, even when the controller's changes later.
TEST_F(IdleMap, AVerticalLayerFollowsYAndFoldsByItsOwnAxis) {
    Load(R"({ "name": "Tall",
        "components": [ { "type": "Morvane.MapBTIdleController", "moveType": 1, "mapHeight": 3408 } ],
        "children": [ { "name": "Band", "components": [ { "type": "Morvane.MapBTIdleLayer", "layerHeight": 2272 } ] } ] })");
    Frames();
    RunLua(R"(tall = Orvid.SceneObject.Find("Tall"):GetComponent(Morvane.MapBTIdleController))");
    const MapBTIdleLayer& band = *SceneObject::Find("Tall/Band")->GetComponent<MapBTIdleLayer>();
    EXPECT_FLOAT_EQ(band.ratio, 0.5f);
    const struct {
        const char* script;
        float offsetY;
    } steps[] = {
        {"tall:CircleCamera(V3(0, 2, 0))", 1704 - 2272},             // 0.5 of 3408, then half a repeat back
        {"tall.moveType = 0 tall:CircleCamera(V3(0, 2, 0))", 1136},  // -568 + 1704 is no more than half of 2272
    };
    for (const auto& [script, offsetY] : steps) {
        RunLua(script);
        Frames();
        EXPECT_FLOAT_EQ(band.offsetY, offsetY) << script;
        EXPECT_EQ(band.offsetX, 0);
        EXPECT_THAT(band.GetTransform().Position(), IsNear(Vector3(0, 2 * 0.5f - offsetY * 0.01f, CameraAt().z)));
    }
}

}  // namespace
}  // namespace Testing
