/*
 * Checks where a scroll view comes to rest after a drag or a step, when scrolling is reported, and
 * how two controllers size themselves by their targets. Build makes a new view for each case and
 * renews the handles `view` and `filter`, so nothing taken from them may be kept across it. Most
 * cases set the content's position, act through the pointer or FilterIndex, and read RestingPlace.
 * Items come every 110 units: in a row the content moves to negative x to show later ones, in a
 * column to positive y.
 */
#include "platform/ui/layout/LayoutElement.h"
#include "tests/support/PointerTest.h"
#include "ui/pointer/QvUIDragFilter.h"
#include "ui/pointer/QvUIScrollVCheck.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Morvane;

// A view of 250 by 250 on a row or a column of items that are 100 long and 10 apart.
class ScrollSnapping : public PointerTest {
protected:
    void Build(bool isVertical, int itemCount = 10) {
        // A test may call Build several times, so the scene is set up anew on each call and the
        // cases do not influence each other.
        SetUp();
        const std::vector<std::string> items(itemCount, R"({ "components": [ { "type": "Orvid.UI.Rect" } ] })");
        // The doubled braces are literal ones for fmt, and the four single pairs take the
        // arguments in order: horizontal, vertical, the items, the layout's direction.
        // Unrestricted movement keeps the view from pulling the content back by itself, so that a
        // rest position is the work of the filter.
        view = Show(fmt::format(R"({{ "components": [
            {{ "type": "Orvid.UI.Rect", "sizeDelta": [250, 250] }}, {{ "type": "Orvid.UI.Image" }},
            {{ "type": "Orvid.UI.ScrollView", "content": {{ "ref": "Content", "type": "Orvid.UI.Rect" }},
               "horizontal": {}, "vertical": {}, "movementType": "Unrestricted" }},
            {{ "type": "Morvane.QvUIDragFilter", "mSmoothTime": 0.2 }}, {{ "type": "Morvane.QvUIScrollVCheck" }} ],
          "children": [ {{ "name": "Content", "children": [ {} ], "components": [
            {{ "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1] }},
            {{ "type": "Orvid.UI.{}LayoutGroup", "spacing": 10, "childControlWidth": false, "childControlHeight": false,
               "childForceExpandWidth": false, "childForceExpandHeight": false }} ] }} ] }})",
                                !isVertical, isVertical, fmt::join(items, ","), isVertical ? "Vertical" : "Horizontal"))
                   .GetComponent<UI::ScrollView>();
        filter = view->GetComponent<QvUIDragFilter>();
    }
    Vector2 RestingPlace() {
        // Long enough for the smooth time of 0.2 to run out.
        Frames(200);
        return view->m_Content->AnchoredPosition();
    }

    Handle<UI::ScrollView> view;
    Handle<QvUIDragFilter> filter;
};

TEST_F(ScrollSnapping, AReleasedViewBringsTheEnteringItemFullyIn) {
    struct Case {
        bool isVertical;
        Vector2 start, drag, rest;
    };
    // At -20 the view shows 20 to 270 and cuts item 2, which spans 220 to 320; showing its end
    // takes 320 - 250 = 70. Moving back from -180 uncovers item 1, which starts at 110, so the
    // content rests at -110. The column cases mirror both.
    for (const Case& each : {Case{false, {}, {-20, 0}, {-70, 0}}, Case{false, {-180, 0}, {20, 0}, {-110, 0}},
                             Case{true, {}, {0, 20}, {0, 70}}, Case{true, {0, 180}, {0, -20}, {0, 110}}}) {
        Build(each.isVertical);
        view->m_Content->SetAnchoredPosition(each.start);
        Drag(Centre, Centre + each.drag, 20);
        EXPECT_EQ(RestingPlace(), each.rest);
    }
}

TEST_F(ScrollSnapping, ASlowReleaseStaysAndAFinishedSnapLetsGo) {
    Build(false);
    Press(Centre);
    MoveTo(Centre - Vector2(30, 0), 3);
    // Holding still for 60 frames takes the speed out of the drag, so the release starts no snap.
    // The content has moved 20 while the pointer moved 30.
    Frames(60);
    Release();
    EXPECT_EQ(RestingPlace(), Vector2(-20, 0));

    filter->mSmoothTime = 2;
    filter->FilterIndex(0);
    Frames(1200);
    // Moves the content after the snap has had time to finish. A filter that still held on to its
    // target would pull it back from -500.
    view->m_Content->SetAnchoredPosition({-500, 0});
    EXPECT_EQ(RestingPlace(), Vector2(-500, 0));
}

TEST_F(ScrollSnapping, AStepDependsOnWhatIsLeftToShow) {
    struct Case {
        int itemCount, index;
        float start, rest;
    };
    // A step is one item, 110, cut to what is left. Three items are 320 long, which leaves 70
    // beyond the view of 250. Four are 430 long, and from the last index the step goes all the way
    // to 180. Two items fit entirely, a row already at its end stays, and so does one given an
    // index past its last item.
    for (const Case& each : {Case{10, 0, 0, -110}, Case{10, 5, 0, -110}, Case{3, 1, 0, -70}, Case{4, 3, 0, -180},
                             Case{2, 0, 0, 0}, Case{3, 0, -70, -70}, Case{3, 3, 0, 0}}) {
        Build(false, each.itemCount);
        view->m_Content->SetAnchoredPosition({each.start, 0});
        filter->FilterIndex(each.index);
        EXPECT_NEAR(RestingPlace().x, each.rest, 0.01) << each.index << " of " << each.itemCount;
    }
    // A negative index is refused by an exception, unlike one past the end, which does nothing.
    EXPECT_THROW(filter->FilterIndex(-1), Error);

    Build(true);
    filter->FilterIndex(0);
    EXPECT_NEAR(RestingPlace().y, -110, 0.01);
}

TEST_F(ScrollSnapping, AFlingIsOneStartAndOneEnd) {
    Build(true);
    std::string heard;
    view->GetComponent<QvUIScrollVCheck>()->mOnStartScroll = [&] { heard += "start "; };
    view->GetComponent<QvUIScrollVCheck>()->mOnEndScroll = [&] { heard += "end"; };
    Drag(Centre, Centre + Vector2(0, 100));
    RestingPlace();
    // The whole text is compared, so a start repeated on each frame or a second end would show as
    // extra words.
    EXPECT_EQ(heard, "start end");
}

using SizeControllers = PointerTest;

// The list names A twice and counts it twice: 20 + 20 plus padding 1 + 2 is 43. Its width is 90,
// so the minimum wins over the smaller maximum of 10. The box is 20 plus its padding of 5 high,
// and its width is left alone.
TEST_F(SizeControllers, TheySizeThemselvesByTheirTargetsWithinLimits) {
    const SceneObject& root = Show(R"({ "components": [ { "type": "Orvid.UI.Rect" } ], "children": [
        { "name": "List", "components": [ { "type": "Morvane.QvUIListLayout", "controlWidth": true, "controlHeight": true,
            "minWidth": 90, "maxWidth": 10, "maxHeight": 70, "padding": { "top": 1, "bottom": 2 }, "targets": [
              { "ref": "Box/A", "type": "Orvid.UI.Rect" }, { "ref": "Box/A", "type": "Orvid.UI.Rect" } ] } ] },
        { "name": "Box", "components": [ { "type": "Orvid.UI.VerticalLayoutGroup", "padding": { "top": 5 } },
            { "type": "Morvane.QvMaxSizeController", "controlHeight": true, "maxHeight": 50,
              "target": { "ref": "Box/A", "type": "Orvid.UI.Rect" } } ],
          "children": [ { "name": "A", "components": [
            { "type": "Orvid.UI.LayoutElement", "preferredWidth": 30, "preferredHeight": 20 } ] } ] } ] })");
    const std::vector<UI::Rect*> rects = UI::Rect::Of(root)->ChildRects();
    EXPECT_EQ(rects[0]->Size(), Vector2(90, 43));
    EXPECT_EQ(rects[1]->Size(), Vector2(100, 25));

    // Now the list would need 403 and the box 205, so both end at their maximum heights of 70 and
    // 50.
    root.GetComponent<UI::LayoutElement>(Among::Children)->SetPreferredHeight(200);
    Frames();
    EXPECT_EQ(rects[0]->Size().y, 70);
    EXPECT_EQ(rects[1]->Size().y, 50);
}

}  // namespace
}  // namespace Testing
