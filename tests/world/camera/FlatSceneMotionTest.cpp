/*
 * Runs the flat-scene layer, drift, path and scaling components in small scenes built from JSON or
 * Lua, steps frames, and compares the resulting positions and scales. Each test starts with a main
 * camera ten units behind the origin; the layer tests move it by its transform and run a frame, so
 * that the components have reacted before anything is read. Expected values come from hand-worked
 * tables or, for the path walk, from a small model that advances beside the real component.
 */
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "world/camera/QvI2DLayerController.h"
#include "world/camera/QvI2DLayerObject.h"
#include "world/camera/QvI2DObjectMover.h"

namespace Testing {
namespace {

using namespace Morvane;

class FlatScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& eye = SceneObject::Create("Camera");
        eye.tag = Camera::MainTag;
        eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({0, 0, -10});
        RunLua(R"(V3 = Orvid.Vector3 eye = Orvid.SceneObject.Find("Camera").transform)");
    }

    // Runs a frame after the move, so the layers have answered it by the time the caller reads
    // them.
    void CameraTo(float x, float y = 0) {
        Camera::Main()->GetTransform().SetPosition({x, y, -10});
        Frames();
    }
    // Both lookups dereference what Find returns, so the path must name an object that exists.
    static float LocalX(const char* path) { return SceneObject::Find(path)->GetTransform().LocalPosition().x; }
    static Vector3 At(const char* path) { return SceneObject::Find(path)->GetTransform().Position(); }
};

// Map 1666 and design 1136 pixels leave the camera 2.65 units each way; a layer 1507 wide has 1.855, so it follows
// 30% of the camera and its 16.66-unit pattern shifts by one repeat every 16.66 / 0.7 = 23.8 units of travel.
TEST_F(FlatScene, ALayerFollowsAShareOfTheCameraAndLeapfrogsItsCopies) {
    Load(R"({ "name": "Hills", "components": [ { "type": "Morvane.QvI2DLayerController", "initLoop": true,
                "layerWidth": 1507, "layerSprites": [ { "ref": "Hill", "type": "Orvid.SpriteRenderer" } ] } ],
              "children": [ { "name": "Hill", "components": [ { "type": "Orvid.SpriteRenderer" } ] } ] })");
    Load(R"({ "name": "Near", "components": [ { "type": "Morvane.QvI2DLayerController", "layerWidth": 3000 } ] })");
    Frames();
    const Transform& hills = SceneObject::Find("Hills")->GetTransform();
    // The JSON gives one child, so the second is the copy that initLoop made. The assertion stops
    // the test here because x(1) needs that copy.
    ASSERT_EQ(hills.ChildCount(), 2);
    const auto x = [&](int which) { return hills.GetChild(which).LocalPosition().x; };
    EXPECT_NEAR(x(1), 16.66f, 1e-4f);

    // Local x of the two children for a camera x. At 24 the layer stands at 7.2, which puts the
    // camera 16.8 along it, past 16.66, so Hill goes from 0 to 33.32. At 23 the camera is 16.1
    // along it and Hill returns to 0.
    struct Case {
        float camera, hill, copy;
    };
    // The trailing copy jumps two repeats ahead; turning back right after a jump undoes it at once.
    for (const Case& step : std::vector<Case>{{10, 0, 16.66f},
                                              {24, 33.32f, 16.66f},
                                              {23, 0, 16.66f},
                                              {24, 33.32f, 16.66f},
                                              {48, 33.32f, 49.98f},
                                              {40, 33.32f, 16.66f}}) {
        // The y of 3 would show in the positions below if a layer followed the camera vertically.
        CameraTo(step.camera, 3);
        EXPECT_THAT(At("Hills"), IsNear(Vector3(0.3f * step.camera, 0, 0), 1e-4f)) << step.camera;
        EXPECT_NEAR(x(0), step.hill, 1e-3f) << step.camera;
        EXPECT_NEAR(x(1), step.copy, 1e-3f) << step.camera;
        // Wider than the map: on the camera itself; as high as the map: at the origin.
        EXPECT_THAT(At("Near"), IsNear(Vector3(step.camera, 0, 0)));
    }
}

TEST_F(FlatScene, ALayerFreezesWhileItsCameraControllerTakesNoTouch) {
    Load(R"({ "name": "Rig", "components": [ { "type": "Morvane.QvI2DCameraController" } ],
              "children": [ { "name": "Far", "components": [ { "type": "Morvane.QvI2DLayerController",
                "CT2DCameraCtrl": { "ref": "", "type": "Morvane.QvI2DCameraController" }, "layerWidth": 1000 } ] } ] })");
    Frames();
    // The camera is moved by its transform, not through the rig's controller. The layer must take
    // no share of these 5 units, so its position is compared exactly.
    CameraTo(5);
    EXPECT_EQ(At("Rig/Far"), Vector3());
}

TEST_F(FlatScene, ADriftRunsItsPassByFramesThenStopsRepeatsOrSnapsToItsTarget) {
    Load(R"({ "name": "Guide", "components": [ { "type": "Orvid.Transform", "localPosition": [10, 0, 0] } ] })");
    // The extra text lands at the end of the layer object's fields and must bring its own leading
    // comma. A key repeated there overrides the earlier one: Still gives onceTime twice and the 0
    // counts.
    const auto drift = [&](const char* name, const char* extra) {
        return Load(
            fmt::format(R"({{ "name": "{}", "components": [ {{ "type": "Orvid.Transform", "localPosition": [0, 0, 4] }},
            {{ "type": "Morvane.QvI2DLayerObject",
            "autoMove": true, "onceTime": 3, "toPos": [3, 0, 0] {} }} ] }})",
                        name, extra));
    };
    drift("Once", "");
    drift("Again", R"(, "repeatMove": true)");
    QvI2DLayerObject& snap =
        *drift("Snap", R"(, "repeatMove": true, "followPos": [1, 0, 0])").GetComponent<QvI2DLayerObject>();
    // Set before the first frame runs. Guide's x of 10 less the followPos of 1 gives the 9 that
    // Snap jumps to.
    snap.followTarget = SceneObject::Find("Guide")->GetTransform();
    // With no frames to spread the pass over, the object is at toPos from the first frame on.
    drift("Still", R"(, "onceTime": 0)");
    // Once, Again, Snap, Still. The snap lands past the end, so each pass from there is over after one step.
    const std::vector<std::array<float, 4>> series = {{1, 1, 1, 3}, {2, 2, 2, 3},  {3, 0, 3, 3},
                                                      {3, 1, 9, 3}, {3, 2, 10, 3}, {3, 0, 9, 3}};
    // Three units over an onceTime of 3 make one unit a frame, counted in frames and not in
    // seconds. Again is back at 0 on the frame that would reach 3, while Snap shows 3 for a frame
    // before it jumps to 9.
    for (const auto& expected : series) {
        Frames();
        EXPECT_NEAR(LocalX("Once"), expected[0], 1e-4f);
        EXPECT_NEAR(LocalX("Again"), expected[1], 1e-4f);
        EXPECT_NEAR(LocalX("Snap"), expected[2], 1e-4f);
        EXPECT_NEAR(LocalX("Still"), expected[3], 1e-4f);
    }
}

TEST_F(FlatScene, AMoverWalksItsPathAtItsSpeedAndPauses) {
    // The true in the second call drops the point added before it, so the walk has two points and
    // never heads for (9, 9, 9). A speed of 6 is 0.1 units a frame at 60 frames a second.
    RunLua(R"(walker = Orvid.SceneObject("Walker"):AddComponent(Morvane.QvI2DObjectMover)
              walker:AddPathPoint(V3(9, 9, 9), false)
              walker:AddPathPoint(V3(1, 0, 0), true)
              walker:AddPathPoint(V3(1, 2, 1), false)
              walker:StartPathMove(6))");
    const Handle<QvI2DObjectMover> walker = SceneObject::Find("Walker")->GetComponent<QvI2DObjectMover>();
    const std::vector<Vector3> path = {{1, 0, 0}, {1, 2, 1}};
    Vector3 expected;
    size_t index = 0;
    // Ten steps reach the first point, 23 more the second, and one further frame notices the
    // arrival. With three paused frames the walk ends at frame 37, and the rest check that it
    // stays put.
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == 5) RunLua("walker:PauseMove(true)");
        if (frame == 8) RunLua("walker:PauseMove(false)");
        Frames();
        // The model stands still here too, so a step taken during the pause would show up at frame
        // 8.
        if (frame >= 5 && frame < 8) continue;
        // Arrival is tested before the step and on x and y only, though the step itself runs in
        // three dimensions. The frame that notices a corner already moves on toward the next
        // point.
        if (index < path.size() &&
            Vector2(expected.x - path[index].x, expected.y - path[index].y).Magnitude() < 0.01f &&
            ++index == path.size()) {
            expected = path.back();
        }
        if (index < path.size()) expected = Vector3::MoveTowards(expected, path[index], 0.1f);
        ASSERT_THAT(walker->GetTransform().LocalPosition(), IsNear(expected)) << frame;
        ASSERT_EQ(walker->IsMoving(), index < path.size()) << frame;
    }
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(walker->GetCurrentIndex(), 2);

    // An index that a scene left at the top ends the walk on the point it was heading for.
    walker->mCurrentIndex = std::numeric_limits<int>::max();
    // The finished walk cleared this flag; without it the next frame would not look at the index.
    walker->mIsMoving = true;
    Frames();
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_THAT(walker->GetTransform().LocalPosition(), IsNear(path.back()));

    // An empty path is refused before anything changes.
    RunLua(R"(idle = Orvid.SceneObject("Idle"):AddComponent(Morvane.QvI2DObjectMover)
              raises("no point", function() idle:StartPathMove(3) end)
              assert(not idle:IsMoving()))");
}

TEST_F(FlatScene, AScalerShrinksWithDepthTakenFromHeight) {
    RunLua(R"(thing = Orvid.SceneObject("Thing") thing.transform.position = V3(4, 1, 0)
              scaler = thing:AddComponent(QvI2DObjectScaler)
              flat = Orvid.SceneObject("Flat"):AddComponent(QvI2DObjectScaler)
              flat.toZ = flat.fromZ)");
    // The first frame copies the y of 1 into z, and the scale is then taken from z.
    Frames();
    const auto scale = [](const char* name) { return SceneObject::Find(name)->GetTransform().LocalScale(); };
    EXPECT_EQ(At("Thing"), Vector3(4, 1, 1));
    struct Case {
        float z, scale;
    };
    // By default the scale falls from 1 at z -2 to 0 at z 6: z 1 gives 1 - 3/8 = 0.625, and z 9 is
    // held at 0. The height is not applied again, or z would go back to 1 and each case would give
    // 0.625.
    for (const Case& step : std::vector<Case>{{1, 0.625f}, {-2, 1}, {2, 0.5f}, {6, 0}, {9, 0}}) {
        SceneObject::Find("Thing")->GetTransform().SetPosition({4, 1, step.z});
        Frames();
        EXPECT_THAT(scale("Thing"), IsNear(Vector3::One() * step.scale)) << step.z;
    }
    // Equal ends leave no depth range to divide by, and the scale stays at 1.
    EXPECT_EQ(scale("Flat"), Vector3::One());
}

}  // namespace
}  // namespace Testing
