#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/ScreenTest.h"
#include "world/strip/MapStripCamera.h"
#include "world/strip/MapStripLayer.h"

namespace Testing {
namespace {

using namespace Morvane;

// The view is 6.4 by 11.36 units; the camera moves 10 pixels, 0.1 units, a frame.
class Strip : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddScaledCamera(0.01f);
    }

    SceneObject& LoadStrip(int moveType) {
        return Load(fmt::format(R"({{ "name": "Strip",
            "components": [ {{ "type": "Morvane.MapUnlimitedCamera", "moveSpeed": 600, "isAutoMove": true,
                               "moveType": {} }} ],
            "children": [
              {{ "name": "Far", "components": [ {{ "type": "Morvane.MapUnlimitedLayer", "blockWidth": 640 }} ],
                "children": [ {{ "name": "Piece" }} ] }},
              {{ "name": "Wide", "components": [ {{ "type": "Morvane.MapUnlimitedLayer", "layerWidth": 3840,
                  "blockWidth": 640 }} ], "children": [ {{ "name": "Piece" }} ] }},
              {{ "name": "Zero", "components": [ {{ "type": "Morvane.MapDynamicLayer", "layerWidth": 0,
                  "blockWidth": 0 }} ], "children": [ {{ "name": "Piece" }} ] }} ] }})",
                                moveType));
    }
    static std::vector<float> Pieces(const char* layer) {
        const Transform& transform = SceneObject::Find(std::string("Strip/") + layer)->GetTransform();
        std::vector<float> xs;
        for (int child = 0; child < transform.ChildCount(); ++child) {
            xs.push_back(transform.GetChild(child).LocalPosition().x);
        }
        return xs;
    }
    static Vector3 At(const char* layer) {
        return SceneObject::Find(std::string("Strip/") + layer)->GetTransform().Position();
    }
    static Vector3 CameraAt() { return Camera::Main()->GetTransform().Position(); }
};

auto Near(std::vector<float> expected) {
    std::vector<testing::Matcher<float>> each;
    for (const float x : expected) each.push_back(testing::FloatNear(x, 1e-3f));
    return testing::ElementsAreArray(each);
}

TEST_F(Strip, TheCameraWrapsAndEachLayerRecyclesItsRingOfThree) {
    LoadStrip(0);
    // Own content, left clone, right clone; 6.4-unit blocks at 30% of the camera.
    struct Case {
        int frames;
        std::vector<float> far;
    };
    // The view's right edge in the layer is 0.07 k + 3.2 after k frames: it passes 12.8, 19.2 and 25.6 at frames
    // 138, 229 and 321, and each time the leftmost block jumps to the right end.
    int done = 0;
    for (const Case& step : std::vector<Case>{{1, {0, -6.4f, 6.4f}},
                                              {137, {0, -6.4f, 6.4f}},
                                              {138, {0, 12.8f, 6.4f}},
                                              {228, {0, 12.8f, 6.4f}},
                                              {229, {19.2f, 12.8f, 6.4f}},
                                              {321, {19.2f, 12.8f, 25.6f}}}) {
        Frames(step.frames - done);
        done = step.frames;
        EXPECT_THAT(Pieces("Far"), Near(step.far)) << step.frames;
        EXPECT_NEAR(CameraAt().x, 0.1f * static_cast<float>(step.frames), 1e-3f);
        EXPECT_NEAR(At("Far").x, 0.03f * static_cast<float>(step.frames), 1e-3f);
    }
    auto* far = SceneObject::Find("Strip/Far")->GetComponent<MapUnlimitedLayer>();
    auto* strip = SceneObject::Find("Strip")->GetComponent<MapUnlimitedCamera>();
    EXPECT_EQ(far->cameraSize, Vector2(6.4f, 11.36f));

    // Frame 385 passes 3840 pixels: back to 10, and the layer shifts by 2688 pixels, which is within its repeat.
    Frames(385 - done);
    EXPECT_EQ(strip->resetTime, 1);
    EXPECT_NEAR(CameraAt().x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(far->offsetX, 2688);
    EXPECT_NEAR(At("Far").x, 0.03f - 26.88f, 1e-3f);
    // The next wrap folds 5376 down by one repeat. A count that a scene left at the top goes round to the bottom.
    strip->resetTime = far->cameraResetTime = std::numeric_limits<int>::max();
    Frames(384);
    EXPECT_FLOAT_EQ(far->offsetX, 2496);
    EXPECT_EQ(strip->resetTime, std::numeric_limits<int>::min());
    // As wide as the strip: it never moves, and no width of 0 stalls or breaks anything.
    EXPECT_EQ(At("Wide"), Vector3());
    EXPECT_TRUE(std::isfinite(At("Zero").x));
}

TEST_F(Strip, AJumpOfMoreThanARingMovesEveryBlockByWholeRingsAndTheRest) {
    LoadStrip(0);
    Frames();
    SceneObject::Find("Strip")->GetComponent<MapUnlimitedCamera>()->cameraPos.x = 2990;
    Frames();
    // The view reaches 33.2: four steps past 12.8 are one ring and one block more.
    EXPECT_THAT(Pieces("Wide"), Near({19.2f, 32, 25.6f}));
    EXPECT_EQ(SceneObject::Find("Strip/Wide")->GetComponent<MapUnlimitedLayer>()->mBlockIndex, 1);

    // A camera put nowhere by a script moves no block and keeps the ring's order.
    SceneObject::Find("Strip")->GetComponent<MapUnlimitedCamera>()->isAutoMove = false;
    Camera::Main()->GetTransform().SetPosition({std::nanf(""), 0, 0});
    Frames();
    EXPECT_THAT(Pieces("Wide"), Near({19.2f, 32, 25.6f}));
    EXPECT_EQ(SceneObject::Find("Strip/Wide")->GetComponent<MapUnlimitedLayer>()->mBlockIndex, 1);
}

TEST_F(Strip, UnderAVerticalCameraTheLayersFollowYAndCorrectOnlyX) {
    LoadStrip(1);
    Frames(100);
    EXPECT_THAT(At("Far"), IsNear(Vector3(0, 3, 0)));
    // 1136 pixels wrap after 114 frames; the y follow jumps back with the camera, the x correction still runs.
    Frames(14);
    EXPECT_NEAR(CameraAt().y, 0.04f, 1e-4f);
    EXPECT_THAT(At("Far"), IsNear(Vector3(-26.88f, 0.012f, 0)));
}

TEST_F(Strip, AStripAndADesignThatOnlyTheIntegersTellApartGiveNoShare) {
    Load(R"({ "name": "Strip", "components": [ { "type": "Morvane.MapUnlimitedCamera", "mapWidth": 2147483647,
        "designWidth": 2147483646 } ], "children": [ { "name": "Far", "components": [ { "type": "Morvane.MapUnlimitedLayer" } ] } ] })");
    Frames();
    EXPECT_EQ(SceneObject::Find("Strip/Far")->GetComponent<MapUnlimitedLayer>()->ratio, 0);
    EXPECT_EQ(At("Far"), Vector3());
}

TEST_F(Strip, ALayerLoadsEveryFieldFromItsSceneAndBuildsItsRingAfresh) {
    Load(R"({ "name": "Strip", "components": [ { "type": "Morvane.MapUnlimitedCamera" } ], "children": [
        { "name": "Far", "components": [ { "type": "Morvane.MapUnlimitedLayer", "layerWidth": 2880, "layerHeight": 1136,
            "blockWidth": 640, "blockHeight": 1136,
            "unlimitedCamera": { "ref": "", "type": "Morvane.MapUnlimitedCamera" },
            "mBlockDataList": [ { "m_IsOrigin": true, "m_MinX": 1, "m_MaxX": 2,
                                  "m_BlockList": [ { "ref": "Far/Piece", "type": "Orvid.Transform" } ] } ],
            "ratio": 0.5, "pixelPerUnits": 0.02, "offsetPos": [1, 0, 0], "offsetX": 100, "cameraResetTime": 0,
            "cameraSize": [1, 1], "mBlockIndex": 2, "mBlockWidthUnits": 9 } ],
          "children": [ { "name": "Piece" } ] } ] })");
    const auto& far = *SceneObject::Find("Strip/Far")->GetComponent<MapUnlimitedLayer>();
    ASSERT_EQ(far.mBlockDataList.size(), 1u);
    EXPECT_EQ(far.mBlockDataList[0]->m_MinX, 1);
    EXPECT_EQ(far.mBlockDataList[0]->m_BlockList.at(0).Get(), &SceneObject::Find("Strip/Far/Piece")->GetTransform());
    EXPECT_EQ(far.offsetX, 100);
    Frames();
    ASSERT_EQ(far.mBlockDataList.size(), 3u);
    EXPECT_EQ(far.mBlockIndex, 0);
    EXPECT_FLOAT_EQ(far.ratio, 0.3f);
    EXPECT_THAT(Pieces("Far"), Near({0, -6.4f, 6.4f}));
}

TEST_F(Strip, ALayerThatStartsBeforeItsCameraStillSeesTheMeasuredView) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& child = SceneObject::Create("Layer");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    auto& layer = child.AddComponent<MapUnlimitedLayer>();
    root.AddComponent<MapUnlimitedCamera>();
    Frames();
    EXPECT_EQ(layer.cameraSize, Vector2(6.4f, 11.36f));
    // A dynamic camera is no endless one to the layers.
    Load(R"({ "name": "Other", "components": [ { "type": "Morvane.MapDynamicCamera", "isAutoMove": true } ],
              "children": [ { "name": "Layer", "components": [ { "type": "Morvane.MapDynamicLayer" } ] } ] })");
    Frames();
    EXPECT_FALSE(SceneObject::Find("Other/Layer")->GetComponent<MapDynamicLayer>()->unlimitedCamera);
}

}  // namespace
}  // namespace Testing
