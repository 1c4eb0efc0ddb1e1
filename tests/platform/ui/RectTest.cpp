/*
 * Checks how anchors, pivot, offsets and size determine the area of a nested rectangle, and what
 * survives a new parent or a flip. SetUp loads an outer rectangle with its lower left corner at
 * the origin and an inner one anchored to its right half. No frames are run, so each setter has to
 * take effect at once.
 */
#include "platform/types/Class.h"
#include "platform/ui/UIBehaviour.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using UI::Rect;

struct SizeWatcher : UI::UIBehaviour {
    static void Describe(Class<SizeWatcher>& type) { type.Base<UI::UIBehaviour>(); }
    void OnRectTransformDimensionsChange() override { onChange(); }

    Callback<void()> onChange;
};
ORVID_CLASS(SizeWatcher, "Testing.SizeWatcher");

class Rects : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The anchors span x from 100 to 200 and y from 0 to 100. The inner size is 100 - 20 by
        // 100 - 10, and its right edge lies at 200 - 5 = 195, so it starts at 195 - 80 = 115.
        SceneObject& root = Load(R"({"name": "Outer", "components": [
            {"type": "Orvid.UI.Rect", "sizeDelta": [200, 100], "pivot": [0, 0]}],
            "children": [{"name": "Inner", "components": [{"type": "Orvid.UI.Rect", "anchorMin": [0.5, 0],
                "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [-20, -10], "anchoredPosition": [-5, 0]}]}]})");
        outer = Rect::Of(root);
        inner = Rect::Of(root.FindChild("Inner"));
    }

    static Rectangle AreaOf(const Rect& rect) {
        return Rectangle::FromMinMax(Vector2(rect.WorldCorners()[0]), Vector2(rect.WorldCorners()[2]));
    }

    Handle<Rect> outer, inner;
};

TEST_F(Rects, EveryWayOfPlacingAgreesAtOnce) {
    EXPECT_EQ(AreaOf(*inner), (Rectangle{115, 5, 80, 90}));
    EXPECT_EQ(inner->OffsetMin(), Vector2(15, 5));

    outer->SetSizeDelta({400, 50});
    EXPECT_EQ(AreaOf(*inner), (Rectangle{215, 5, 180, 40}));
    inner->SetOffsetMin({0, 0});
    // The opposite corner stays at (395, 45) when the lower left one moves.
    EXPECT_EQ(AreaOf(*inner), (Rectangle{200, 0, 195, 45}));
    inner->SetPosition({300, 25, 7});
    EXPECT_EQ(inner->AnchoredPosition3D(), Vector3(-100, 0, 7));
    inner->SetSizeWithCurrentAnchors(UI::HorizontalAxis, 50);
    // The anchors are 200 apart, so a width of 50 is a delta of 50 - 200.
    EXPECT_EQ(inner->SizeDelta().x, -150);
}

TEST_F(Rects, ANewParentKeepsEitherTheAreaOrTheAnchoring) {
    const Rectangle area = AreaOf(*inner);
    EXPECT_EQ(AreaOf(*Object::Instantiate(*inner, outer.Get())), area);

    Rect& other = SceneObject::Create("Other").AddComponent<Rect>();
    inner->SetParent(&other, true);
    EXPECT_EQ(AreaOf(*inner), area);

    inner->FillParent();
    // Passing false carries the filling anchors over instead of the area.
    inner->SetParent(outer.Get(), false);
    EXPECT_EQ(AreaOf(*inner), AreaOf(*outer));
}

TEST_F(Rects, FlippingMirrorsOrTransposesWhatLiesInside) {
    outer->FlipOnAxis(UI::HorizontalAxis);
    // Mirrored about the outer pivot at x = 0, the span from 115 to 195 becomes -195 to -115.
    EXPECT_EQ(AreaOf(*inner), (Rectangle{-195, 5, 80, 90}));
    outer->FlipAxes();
    EXPECT_EQ(AreaOf(*inner), (Rectangle{5, -195, 90, 80}));
}

TEST_F(Rects, OnlyAChangeOfSizeIsAnnouncedAndEndlessAnswersAreCutShort) {
    auto& watcher = inner->Owner().AddComponent<SizeWatcher>();
    std::vector<float> widths;
    watcher.onChange = [&] { widths.push_back(inner->Size().x); };
    inner->SetAnchoredPosition({9, 9});
    outer->SetPivot({1, 1});
    outer->SetSizeDelta({300, 100});
    // Moving the inner rectangle or the outer pivot leaves the size alone; the one new width is
    // 300 / 2 - 20.
    EXPECT_THAT(widths, ElementsAre(130));

    // Each answer widens the outer rectangle by 2 and the inner one by 1, which calls for another
    // answer. The chain must be cut off before 300 rounds, where the width would reach 1000.
    watcher.onChange = [&] { outer->SetSizeDelta(outer->SizeDelta() + Vector2(2, 0)); };
    outer->SetSizeDelta({400, 100});
    EXPECT_LT(outer->Size().x, 1000);
}

}  // namespace
}  // namespace Testing
