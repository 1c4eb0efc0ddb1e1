#include <gtest/gtest.h>

#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/LayoutElement.h"
#include "second/map/ParallaxScrollmap.h"
#include "second/widgets/LayoutScaler.h"
#include "tests/support/PointerTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::ParallaxMoveable;
using Zelkin::ParallaxScrollmap;

// A map 2000 by 1200 in a view of 1000 by 600, with its largest background and one far layer.
constexpr std::string_view Map = R"({ "name": "View",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [1000, 600] },
    { "type": "Orvid.UI.ScrollView", "inertia": false, "movementType": "Unrestricted",
      "content": { "ref": "Map", "type": "Orvid.UI.Rect" } },
    { "type": "Zelkin.ParallaxScrollmap", "scrollRect": { "ref": "", "type": "Orvid.UI.ScrollView" },
      "mapBgMaxRect": { "ref": "Map/Ground", "type": "Orvid.UI.Rect" },
      "moveables": [ { "RectTransform": { "ref": "Map/Hills", "type": "Orvid.UI.Rect" }, "Vertical": true } ] } ],
  "children": [ { "name": "Map", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [2000, 1200] } ],
    "children": [
      { "name": "Ground", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [2200, 1400] } ] },
      { "name": "Hills", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [1800, 1000] } ] } ] } ] })";

class ParallaxMapTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        view = &Show(Map);
        map = view->GetComponent<ParallaxScrollmap>();
        content = SceneObject::Find("View/Map")->GetComponent<UI::Rect>();
        hills = SceneObject::Find("View/Map/Hills")->GetComponent<UI::Rect>();
    }

    ParallaxMoveable& Layer() { return *map->moveables.at(0); }

    SceneObject* view = nullptr;
    ParallaxScrollmap* map = nullptr;
    UI::Rect* content = nullptr;
    UI::Rect* hills = nullptr;
};

TEST_F(ParallaxMapTest, LayersTravelTheirShareOfTheScrollWithinTheElasticBorder) {
    // The layer can travel what the largest background exceeds it by.
    EXPECT_EQ(Layer().speed, Vector2(400, 400));

    map->OnScaleChanged(1);
    // h = 500 and e = 100 across: k = 0.1.
    EXPECT_FLOAT_EQ(Layer().ratioX, 1 - 0.1f / 0.6f);
    // h = 300 and e = 100 up: k = 1 / 6.
    EXPECT_FLOAT_EQ(Layer().ratioY, 1 - (1 / 6.0f) / (1 / 6.0f + 0.5f));

    const struct {
        Vector2 position, value, layer, expectedPosition;
    } cases[] = {
        {{0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        {{900, -900}, {1, 0}, {400 * 0.5f * Layer().ratioX, -200 * Layer().ratioY}, {600, -400}},
        // The scroll value is held to [-0.1, 1.1] across and [-1/6, 7/6] up.
        {{0, 0}, {3, -3}, {0.6f * 400 * Layer().ratioX, (-1 / 6.0f - 0.5f) * 400 * Layer().ratioY}, {0, 0}},
    };
    for (const auto& c : cases) {
        content->SetAnchoredPosition(c.position);
        map->OnScrollValueChanged(c.value);
        EXPECT_EQ(content->AnchoredPosition(), c.expectedPosition) << c.value.x << ", " << c.value.y;
        EXPECT_EQ(hills->AnchoredPosition(), c.layer) << c.value.x << ", " << c.value.y;
    }

    // A layer that only moves across keeps its height.
    Layer().Vertical = false;
    hills->SetAnchoredPosition({5, 7});
    map->OnScrollValueChanged({0.5f, 1});
    EXPECT_EQ(hills->AnchoredPosition(), Vector2(0, 7));
}

TEST_F(ParallaxMapTest, AMapNoLargerThanItsViewKeepsItsLayersStillAndFinite) {
    const struct {
        Vector2 size, position, expectedPosition;
    } cases[] = {
        // As large as the view: nothing to travel, and no division by zero.
        {{1000, 600}, {50, -50}, {50, -50}},
        // Smaller: the bounds meet, or cross, and a place below the lower one takes that one.
        {{800, 600}, {-500, 0}, {0, 0}},
        {{600, 600}, {-500, 0}, {100, 0}},
        {{600, 600}, {500, 0}, {-100, 0}},
    };
    for (const auto& c : cases) {
        content->SetSizeDelta(c.size);
        for (const float scale : {1.0f, 0.0f}) {
            map->OnScaleChanged(scale);
            content->SetAnchoredPosition(c.position);
            map->OnScrollValueChanged({1, 0});
            EXPECT_TRUE(std::isfinite(Layer().ratioX) && std::isfinite(Layer().ratioY)) << c.size.x << " " << scale;
            EXPECT_TRUE(hills->AnchoredPosition().IsFinite()) << c.size.x << " " << scale;
            EXPECT_TRUE(content->AnchoredPosition().IsFinite()) << c.size.x << " " << scale;
            EXPECT_EQ(Layer().ratioY, 0) << c.size.x << " " << scale;
            if (scale == 1) {
                EXPECT_EQ(content->AnchoredPosition(), c.expectedPosition) << c.position.x;
            }
        }
    }
    content->SetSizeDelta({1000, 600});
    content->SetAnchoredPosition({50, -50});
    map->OnScrollValueChanged({1, 0});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(ParallaxMapTest, AMoveGlidesToItsTargetAndCompletesOnce) {
    RunLua("updates, completes = 0, 0");
    const auto counter = [this](std::string_view name) {
        return RunLua<Varnu::LuaFunction>(fmt::format("return function() {0} = {0} + 1 end", name));
    };
    content->SetAnchoredPosition({0, 0});
    map->MoveTo({100, 0, 0}, 1, counter("updates"), counter("completes"));
    Frames(15);
    EXPECT_NEAR(content->AnchoredPosition().x, 25, 0.01f);
    EXPECT_EQ(RunLua<int>("return updates"), 16);
    Frames(50);
    EXPECT_EQ(content->AnchoredPosition(), Vector2(100, 0));
    EXPECT_EQ(RunLua<int>("return completes"), 1);

    // A new move replaces the one under way; one of no time arrives at once.
    map->MoveTo({-200, 0, 0}, 1, counter("updates"), counter("completes"));
    Frames(3);
    map->MoveTo({300, 40, 0}, 0, counter("updates"), counter("completes"));
    EXPECT_EQ(content->AnchoredPosition(), Vector2(300, 40));
    Frames(70);
    EXPECT_EQ(content->AnchoredPosition(), Vector2(300, 40));
    EXPECT_EQ(RunLua<int>("return completes"), 2);

    // No time, or too little for a finite speed, arrives at once too and never at no number.
    for (const float time : {-1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-40f}) {
        map->MoveTo({-5000, 2000, 0}, time, counter("updates"), counter("completes"));
        EXPECT_EQ(content->AnchoredPosition(), Vector2(-5000, 2000)) << time;
        content->SetAnchoredPosition({0, 0});
    }
    Frames(2);
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(RunLua<int>("return completes"), 5);
}

TEST_F(ParallaxMapTest, TheLayoutScalerSizesTheMapToTheZoom) {
    SceneObject& zoomed = *SceneObject::Find("View/Map");
    zoomed.AddComponent<UI::LayoutElement>();
    auto& zoom = zoomed.AddComponent<Zelkin::PinchZoom>();
    auto& scaler = zoomed.AddComponent<Zelkin::LayoutScaler>();
    // The largest background less the elastic border on both sides.
    EXPECT_EQ(scaler.initLayoutSize, Vector2(2000, 1200));

    zoom.onScaleChanged(0.75f);
    EXPECT_EQ(content->SizeDelta(), Vector2(1500, 900));
    auto* element = zoomed.GetComponent<UI::LayoutElement>();
    EXPECT_EQ(element->PreferredWidth(), 1500);
    EXPECT_EQ(element->PreferredHeight(), 900);
    EXPECT_EQ(zoom.scale, 0.75f);
}

}  // namespace
}  // namespace Testing
