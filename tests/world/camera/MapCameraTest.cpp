/*
 * Drives one map camera controller from Lua, steps frames of a sixtieth of a second, and checks
 * where the camera stands. Placement, follow, drag and glide report through mState, while the tile
 * moves, follow and coast report through IsMoveMode; both act on the same camera. The last tests
 * draw boxes and tiles and read the pixels back to check sorting and which tiles show.
 */
#include "platform/scene/Time.h"
#include "tests/support/ScreenTest.h"
#include "world/camera/MapTileController.h"
#include "world/tile/TileMapData.h"

namespace Testing {
namespace {

using namespace Morvane;

class MapCamera : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = AddPixelCamera();
        map = SceneObject::Create("Map").AddComponent<MapTileController>();
        Frames();
        RunLua(R"(
            map = Orvid.SceneObject.Find("Map"):GetComponent(Morvane.MapTileController)
            V2, V3, hero = Orvid.Vector2, Orvid.Vector3, Orvid.SceneObject("Hero").transform)");
    }

    Vector3 Position() const { return camera->GetTransform().Position(); }

    Handle<Camera> camera;
    Handle<MapTileController> map;
};

TEST_F(MapCamera, ATimedPlacementAimsPastTheRangeAndEndsInsideIt) {
    RunLua("map:SetRange(V2(-2, -2), V2(2, 2)) map:SetCameraPos(V3(8, 1, -4), 1)");
    Frames(30);
    // Half the time covers three quarters of the way, 1 - 0.5 * 0.5, so the move slows toward its
    // end. An x of 6 is outside the range, which is not applied during the move.
    EXPECT_THAT(Position(), IsNear(Vector3(6, 0.75f, -3)));
    Frames(31);
    // Once the move is over, x is held to 2, while z has no limit. The controller still reports
    // the position that was asked for.
    EXPECT_THAT(Position(), IsNear(Vector3(2, 1, -4)));
    EXPECT_THAT(map->GetCameraPos(), IsNear(Vector3(8, 1, -4)));
}

TEST_F(MapCamera, FollowsAfterTheChangeAndDisregardsTheOffset) {
    RunLua(
        "map:SetRange(V2(-5, -5), V2(5, 5)) hero.position = V3(9, 1, 2) map:StartFollowState(hero, V3(1, 1, 1), 0.5)");
    Frames(15);
    EXPECT_EQ(map->mState, QvIMapCamera::BETWEEN_STATE);
    // Here the goal is limited before the move starts: x 9 becomes 5, and three quarters of that
    // is reached at half time. The offset of (1, 1, 1) adds nothing.
    EXPECT_THAT(Position(), IsNear(Vector3(5, 1, 2) * 0.75f));
    Frames(16);
    RunLua("hero.position = V3(3, -9, 4)");
    Frames();
    // After the change the camera is on its target within one frame, with no easing.
    EXPECT_THAT(Position(), IsNear(Vector3(3, -5, 4)));

    RunLua("Orvid.Object.DestroyImmediate(hero.sceneObject)");
    Frames();
    // The reset must cancel the one-second move begun just before it, or five frames later the
    // camera would be on its way to (1, 1).
    RunLua("map:StartNormal(V3(1, 1), 1) map:ResetCameraPos()");
    Frames(5);
    EXPECT_EQ(map->mState, QvIMapCamera::NORAML_STATE);
    EXPECT_EQ(Position(), Vector3());
}

TEST_F(MapCamera, ADragEndsInAGlideThatComesToRest) {
    RunLua("map:StartDrag()");
    for (int frame = 1; frame <= 2; ++frame) {
        RunLua(fmt::format("map:ChangeCameraPos(V3({} * 0.1, 0))", frame));
        Frames();
    }
    // Each frame takes a sixth of the way to 6 units in a second.
    float velocity = 1 + 5.0f / 6;
    EXPECT_NEAR(map->mVelocity.x, velocity, 0.001f);

    RunLua("map:EndDrag()");
    float x = 0.2f;
    // The model feeds the glide's own speed back in: each frame aims 0.2 seconds of travel ahead,
    // and the damping lowers the speed for the next. The controller must leave the glide on the
    // same frame that the speed drops below 0.01.
    while (velocity >= 0.01f) {
        ASSERT_EQ(map->mState, QvIMapCamera::INERTIA_STATE);
        x = SmoothDamp(x, x + velocity * 0.2f, velocity, 2, Infinity, Step);
        Frames();
    }
    EXPECT_THAT(Position(), IsNear(Vector3(x, 0, 0)));
    EXPECT_EQ(map->mState, QvIMapCamera::NORAML_STATE);
}

TEST_F(MapCamera, AShakeDiesAwayAroundTheRequestedPosition) {
    RunLua("map:SetCameraPos(V3(3, 4), 0) map:StartShake(0, 2, 0, 5)");
    float widest = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames();
        const Vector3 offset = Position() - Vector3(3, 4, 0);
        // The reach shrinks evenly from 2 to nothing over 60 frames; at frame 30 it is 1.
        EXPECT_LE(offset.Magnitude(), 2 * (1 - frame * Step) + 0.001f);
        EXPECT_EQ(offset.y, 0);
        widest = std::max(widest, offset.Magnitude());
    }
    // A camera that never shook would also pass the limits above.
    EXPECT_GT(widest, 0.5f);
    Frames(2);
    EXPECT_FALSE(map->isShake);
    EXPECT_EQ(Position(), Vector3(3, 4, 0));
}

TEST_F(MapCamera, ATileMoveIsLinear) {
    RunLua("map:StartMoveToPos(V3(4, 8), 1)");
    Frames(15);
    EXPECT_THAT(Position(), IsNear(Vector3(1, 2, 0)));
    // The new move replaces the one in progress, and a duration of 0 finishes in the next frame.
    RunLua("assert(map:IsMoveMode(1)) map:StartMoveToPos(V3(-1, 0), 0)");
    Frames();
    EXPECT_EQ(Position(), Vector3(-1, 0, 0));
    EXPECT_TRUE(map->IsMoveMode(MapTileController::MOVE_MODE_NONE));
}

TEST_F(MapCamera, ATileFollowStopsAtTheDeadZoneAndTheBounds) {
    RunLua("hero.position = V3(3, -0.8) map:StartFollow(hero, V3(0, 1, 7), 0.5)");
    Frames(5);
    EXPECT_EQ(Position(), Vector3()) << "pinned until it has bounds";
    // Each vector is the lowest and highest value of one axis, unlike SetRange, which takes two
    // corners.
    RunLua("map:SetMapBounds(V2(-9, 9), V2(-1, 1))");
    Frames();
    // The dead zone is 0.5: x has 3 - 0.5 = 2.5 to go and covers 3 * Step of it. In y the offset
    // brings the target to 0.2, inside the zone, so y rests.
    EXPECT_THAT(Position(), IsNear(Vector3(2.5f * 3 * Step, 0, 0)));
    RunLua("hero.position = V3(3, -9)");
    Frames(120);
    EXPECT_EQ(Position(), Vector3(2.5f, -1, 0));
}

TEST_F(MapCamera, ATileCoastDecaysOnUnscaledTime) {
    Time::SetTimeScale(0);
    RunLua("map:SetMapBounds(V2(-99, 99), V2(-1, 1)) map:StartInertia(V3(40, -40), 50)");
    Frames(60);
    // The share of speed kept each frame, which leaves 5% after a second: 40 becomes 2.
    const float kept = std::pow(0.05f, Step);
    EXPECT_NEAR(map->velocity.x, 2, 0.001f);
    // Sum of 60 shrinking steps, where 0.95 is 1 - kept to the 60th. The speed drops before each
    // step, hence the extra factor kept. y stops at its bound of -1.
    EXPECT_THAT(Position(), IsNear(Vector3(40 * Step * kept * 0.95f / (1 - kept), -1, 0)));
    Frames(14);
    EXPECT_TRUE(map->IsMoveMode(MapTileController::MOVE_MODE_NONE));
}

TEST_F(MapCamera, NothingHappensWithoutACamera) {
    RunLua("map:StartDrag() map:SetCameraPos(V3(1, 1), 0.1)");
    // A drag and a timed placement are under way when the camera goes. The test passes if the
    // frames and calls that follow raise nothing.
    Object::DestroyImmediate(&camera->Owner());
    Frames(10);
    RunLua("map:EndDrag() map:DoInit() map:StartFollow(hero, V3(), 0) map:StartShake(1, 1, 1, 1) map:ResetCameraPos()");
    Frames(2);
}

class TileMap : public ScreenTest {};

TEST_F(TileMap, TheSortAxisHoldsFromTheFirstFrame) {
    AddPixelCamera();
    AddBox({0, 0, 20, 20}, Red);
    AddBox({0, 10, 20, 20}, Green);
    RunLua(R"(
        axis = Orvid.Camera.main.sceneObject:AddComponent(Morvane.QvTileMapCustomAxis)
        axis:SetCustomAxis(0, 1, 0)
        expect(Orvid.Camera.main.transparencySortMode, Orvid.TransparencySortMode.Default))");
    Frames();
    // Both boxes cover this pixel. Sorting by y puts the lower, red one in front; by default the
    // later, green one wins.
    EXPECT_EQ(Pixel(5, 15), Red);
    RunLua("axis:SetDefaultAxis()");
    Frames();
    EXPECT_EQ(Pixel(5, 15), Green);
}

TEST_F(TileMap, PlainTilesAreDrawnAndMarkerTilesAreNot) {
    const Ref<Sprite> sprite = SolidSprite(Green, 4, 4);
    // Serves the sprite itself and reads tiles from JSON, passing itself on so that a tile's own
    // sprite reference resolves too.
    assets = [&](const std::string& path, const ClassInfo&) -> Ref<Object> {
        if (path == "sprite") return sprite;
        const char* text =
            path == "grass"
                ? R"({ "type": "Orvid.Tilemaps.Tile", "sprite": { "asset": "sprite" } })"
                : R"({ "type": "Morvane.QvSpriteTile", "mSprite": { "asset": "sprite" }, "mObjectKey": 7 })";
        return ReadRecord({text, path, assets}).As<Object>();
    };
    AddPixelCamera();
    const SceneObject& ground = Load(R"({ "name": "Ground", "components": [
        { "type": "Orvid.Tilemaps.Tilemap", "cellSize": [10, 10], "tiles": [
            { "position": [2, 1], "tile": { "asset": "grass" } }, { "position": [0, 0], "tile": { "asset": "marker" } } ] },
        { "type": "Morvane.QvTileMapObject", "mObjectType": "PREFAB" } ] })");
    Frames();
    EXPECT_EQ(Pixel(25, 15), Green);
    // One 4 by 4 sprite makes 16 pixels; a drawn marker would add 16 more.
    EXPECT_EQ(CountPixels(Green), 16);
    // The marker is still in the map with its key. The cast to a reference throws if the tile has
    // another type.
    EXPECT_EQ(dynamic_cast<QvSpriteTile&>(*ground.GetComponent<Tilemap>()->GetTile({0, 0})).mObjectKey, 7);
}

}  // namespace
}  // namespace Testing
