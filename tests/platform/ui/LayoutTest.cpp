/*
 * Checks where layout groups put their children and when layouts are rebuilt. Scenes are loaded
 * from JSON text: Group splices the fields of a group and of its children into it, and Places runs
 * a frame and turns the outcome into a text to compare. A change merely marks a layout as due, and
 * the rebuild comes with the next frame unless RebuildNow asks for it at once. Tests therefore
 * look at sizes both before and after Frames.
 */
#include "platform/types/Class.h"
#include "platform/ui/CanvasUpdates.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutElement.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using UI::CanvasUpdates;
using UI::Rect;

// Notes each phase it is called for together with the width its rectangle has at that moment, such
// as "1:30 ".
struct PhaseWatcher : UI::UIBehaviour, UI::CanvasElement {
    static void Describe(Class<PhaseWatcher>& type) { type.Base<UI::UIBehaviour>(); }
    void Rebuild(UI::CanvasPhase phase) override {
        seen += fmt::format("{}:{} ", static_cast<int>(phase), GetRect().Size().x);
        // Asking for an update from within one must neither recurse nor repeat a phase, or this
        // call would lead back here without end.
        CanvasUpdates::ForceUpdate();
    }

    std::string seen;
};
ORVID_CLASS(PhaseWatcher, "Testing.PhaseWatcher");

class Layouts : public EngineTest {
protected:
    // A group of 100 by 50, with a child of 10 by 10 for each text of layout element fields.
    Rect& Group(std::string_view group, const std::vector<std::string>& elements, Transform* parent = nullptr) {
        // The group text lands right after the "type" key, so it starts with the quoted type name
        // and may go on with more fields. Doubled braces stand for single ones in fmt. The pivot
        // at the top left puts the origin of the group there.
        SceneObject& object = Load(fmt::format(R"({{"name": "Group", "components": [
            {{"type": "Orvid.UI.Rect", "sizeDelta": [100, 50], "pivot": [0, 1]}}, {{"type": {}}}]}})",
                                               group),
                                   parent);
        for (const std::string& fields : elements) {
            // The comma is added only along with fields, as a trailing one would be invalid JSON.
            Load(fmt::format(R"({{"components": [{{"type": "Orvid.UI.Rect", "sizeDelta": [10, 10]}},
                {{"type": "Orvid.UI.LayoutElement"{}{}}}]}})",
                             fields.empty() ? "" : ",", fields),
                 &object.GetTransform());
        }
        return *Rect::Of(object);
    }

    // After a frame: left, top, width and height of each active child, from the group's top left corner.
    std::string Places(const Rect& group) {
        Frames();
        std::vector<std::string> places;
        for (const Rect* child : group.ChildRects()) {
            if (!child->Owner().ActiveSelf()) continue;
            const Bounds box = child->BoundsIn(group);
            // With y growing upwards from the top edge of the group, the distance from the top is
            // minus the maximum. Subtracting from 0 instead of negating keeps a child at the edge
            // from printing as -0.
            places.push_back(fmt::format("{},{} {}x{}", box.Min().x, 0 - box.Max().y, box.Size().x, box.Size().y));
        }
        return fmt::format("{}", fmt::join(places, "; "));
    }

    // Makes the rectangle take its preferred size on both axes, so that what a group asks for can
    // be read from its size.
    static UI::ContentSizeFitter& Fit(Rect& rect) {
        auto& fitter = rect.Owner().AddComponent<UI::ContentSizeFitter>();
        fitter.SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
        fitter.SetVerticalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
        return fitter;
    }

    const std::string row = R"("Orvid.UI.HorizontalLayoutGroup", "childForceExpandWidth": false)";
    // Children keep their own 10 by 10 here, so these cases show placement alone.
    const std::string column = R"("Orvid.UI.VerticalLayoutGroup", "childControlWidth": false,
        "childControlHeight": false, "childForceExpandWidth": false, "childForceExpandHeight": false)";
    // Two cells and a gap make 85 and fit into the width of 100; three would need 130.
    const std::string grid = R"("Orvid.UI.GridLayoutGroup", "cellSize": [40, 10], "spacing": [5, 2])";
};

TEST_F(Layouts, GroupsPlaceTheirChildren) {
    // In the first case 100 - 2 - 4 - 4 leaves 90: the fixed child takes 30 and the flexible one
    // the other 60, starting at 2 + 30 + 4 = 36. In the second the minimum widths add up to 60 and
    // the preferred ones to 220, so the 40 to spare are a quarter of the 160 wanted, and each
    // child gets a quarter of its own 80. Where widths are shared out but not controlled, each
    // child is centred in a slot of 50. A constraintCount of 0 counts as 1.
    const struct {
        std::string group;
        std::vector<std::string> elements;
        const char* places;
    } cases[] = {
        {row + R"(, "spacing": 4, "padding": {"left": 2, "right": 4, "top": 5})",
         {R"("preferredWidth": 30)", R"("flexibleWidth": 1)"},
         "2,5 30x45; 36,5 60x45"},
        {row,
         {R"("minWidth": 20, "preferredWidth": 100)", R"("minWidth": 40, "preferredWidth": 120)"},
         "0,0 40x50; 40,0 60x50"},
        {row + R"(, "childAlignment": "UpperRight")",
         {R"("minWidth": 20)", R"("ignoreLayout": true)"},
         "80,0 20x50; 45,20 10x10"},
        {R"("Orvid.UI.HorizontalLayoutGroup", "childControlWidth": false, "childAlignment": "UpperCenter")",
         {"", ""},
         "20,0 10x50; 70,0 10x50"},
        {column + R"(, "childAlignment": "LowerCenter", "spacing": 2)", {"", ""}, "45,28 10x10; 45,40 10x10"},
        {grid, {"", "", ""}, "0,0 40x10; 45,0 40x10; 0,12 40x10"},
        {grid + R"(, "startCorner": "LowerRight")", {"", "", ""}, "45,12 40x10; 0,12 40x10; 45,0 40x10"},
        {grid + R"(, "startAxis": "Vertical", "constraint": "FixedRowCount")",
         {"", "", ""},
         "0,0 40x10; 0,12 40x10; 45,0 40x10"},
        {grid + R"(, "constraint": "FixedColumnCount", "constraintCount": 0)", {"", ""}, "0,0 40x10; 0,12 40x10"},
    };
    for (const auto& [group, elements, places] : cases) EXPECT_EQ(Places(Group(group, elements)), places) << group;
}

TEST_F(Layouts, AChangeRebuildsItsOwnLayoutOnceAndOnlyWhenDue) {
    Rect& outer = Group(row, {R"("preferredWidth": 30)"});
    Rect& inner = Group(grid + R"(, "constraint": "FixedColumnCount")", {"", "", ""}, &outer);
    // Nothing changes this unrelated group, so a rebuild of it would push the count at the end
    // above 1.
    Group(row, {""});
    Fit(outer);
    Frames();
    // The width is 30 + 85, and the height that of the two rows of the grid, 10 + 2 + 10.
    EXPECT_EQ(outer.Size(), Vector2(115, 22));

    CanvasUpdates::Rebuilt() = {};
    // A frame without a change must add nothing to the count.
    Frames();
    inner.GetChild(0).Owner().SetActive(false);
    outer.GetChild(0).GetComponent<UI::LayoutElement>()->SetPreferredWidth(5);
    // Both changes are still pending here.
    EXPECT_EQ(outer.Size(), Vector2(115, 22));
    Frames(2);
    // Two cells are left and need a single row: 5 + 85 by 10.
    EXPECT_EQ(outer.Size(), Vector2(90, 10));
    // The changes lie at different depths but lead up to the same outermost group, so they share
    // one rebuild.
    EXPECT_EQ(CanvasUpdates::Rebuilt().layouts, 1);
}

TEST_F(Layouts, AGroupFollowsChildrenThatAreHiddenResizedReorderedOrDestroyed) {
    Rect& group = Group(column, {"", ""});
    Rect& first = *group.ChildRects()[0];
    // From here on the first child is a bare rectangle, so what happens to it must be noticed
    // without a layout component on it.
    Object::DestroyImmediate(first.GetComponent<UI::LayoutElement>());
    Frames();
    first.Owner().SetActive(false);
    EXPECT_EQ(Places(group), "0,0 10x10");
    first.Owner().SetActive(true);
    // Settles the layout, so that the new size alone has to bring about the next rebuild.
    Frames();
    first.SetSizeDelta({10, 25});
    EXPECT_EQ(Places(group), "0,0 10x25; 0,25 10x10");
    first.SetAsLastSibling();
    EXPECT_EQ(Places(group), "0,0 10x10; 0,10 10x25");
    // The first child was moved to the end, so this destroys the other one and a height of 25
    // remains.
    Object::DestroyImmediate(&group.GetChild(0).Owner());
    UI::Layout::RebuildNow(group);
    EXPECT_EQ(UI::Layout::PreferredHeight(group), 25);
}

TEST_F(Layouts, ARegisteredElementGetsEachPhaseOnceAroundTheLayout) {
    Rect& group = Group(row, {R"("preferredWidth": 30)"});
    Fit(group);
    auto& watcher = group.Owner().AddComponent<PhaseWatcher>();
    CanvasUpdates::RegisterForGraphics(watcher);
    CanvasUpdates::RegisterForLayout(watcher);
    CanvasUpdates::RegisterForLayout(watcher);
    Frames(2);
    // The width is still 100 in phase 0 and 30 from phase 1 on, so the layout runs in between.
    // Neither the double registration nor the second frame adds a call.
    EXPECT_EQ(std::exchange(watcher.seen, ""), "0:100 1:30 2:30 3:30 4:30 ");

    CanvasUpdates::RegisterForLayout(watcher);
    CanvasUpdates::Unregister(watcher);
    Frames();
    EXPECT_EQ(watcher.seen, "");
}

}  // namespace
}  // namespace Testing
