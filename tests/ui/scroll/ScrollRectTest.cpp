// The client's scrollbars, and the motion of its scroll rect.
#include "tests/ui/scroll/RecyclingListTest.h"
#include "ui/scroll/UScrollbar.h"

namespace Testing {
namespace {

using namespace Morvane;

// Checks scrollbars and scroll rects on their own, and finally a bar joined to a recycling list.
// ShowBar and ShowView build the objects from JSON and leave them to scripts as `bar` and `view`,
// while the C++ side reads the same objects directly. ShowView begins a fresh scene but ShowBar
// adds to the present one, which lets a bar stand beside a list. Settle reads `list`, so tests
// with only a view count their frames instead.
class ScrollRects : public RecyclingListTest {
protected:
    // 200 by 200, so that it serves in every direction. Scripts get `bar`.
    UScrollbar& ShowBar(const std::string& type, const std::string& fields, const std::string& at = "0, 0") {
        SceneObject& object =
            Show(R"({ "name": "Bar", "components": [
            { "type": "Orvid.UI.Rect", "sizeDelta": [200, 200], "anchoredPosition": [)" +
                 at + R"(] },
            { "type": "Orvid.UI.Image" },
            { "type": "Morvane.)" +
                 type + R"(", "m_HandleRect": { "ref": "Handle", "type": "Orvid.UI.Rect" }, )" + fields + R"( } ],
          "children": [ { "name": "Handle", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [0, 0] } ] } ] })");
        // The base type finds a QvUIScrollBar as well, so scripts need not know which of the two
        // was shown.
        RunLua("bar = Orvid.SceneObject.Find('Bar'):GetComponent(Morvane.UScrollbar)");
        return *object.GetComponent<UScrollbar>();
    }

    // A view of 300 by 300 at the top of a content 1,000 high. Scripts get `view`.
    void ShowView(const std::string& fields) {
        SetUp();
        // LoadList normally sets this. Grab and PullTo would not know their direction without it.
        onward = {0, 1};
        view = Show(R"({ "name": "View", "components": [
            { "type": "Orvid.UI.Rect", "sizeDelta": [300, 300] }, { "type": "Orvid.UI.Image" },
            { "type": "Morvane.UScrollRect", )" +
                    fields + R"( "m_Horizontal": false,
              "m_Content": { "ref": "Content", "type": "Orvid.UI.Rect" } } ],
          "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "anchorMin": [0, 1],
              "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 1000] } ] } ] })")
                   .GetComponent<UScrollRect>();
        RunLua("view = Orvid.SceneObject.Find('View'):GetComponent(Morvane.UScrollRect)");
    }

    // Zero at the top and 1000 - 300 = 700 at the end; a negative value means that the content is
    // pulled below its start.
    float Scrolled() const { return view->m_Content->AnchoredPosition().y; }

    Handle<UScrollRect> view;
};

TEST_F(ScrollRects, AHeldPressPagesTowardsThePointerInEveryDirection) {
    const std::pair<std::string, Vector2> cases[] = {
        {"LeftToRight", {1, 0}}, {"RightToLeft", {-1, 0}}, {"BottomToTop", {0, 1}}, {"TopToBottom", {0, -1}}};
    for (const auto& [direction, forward] : cases) {
        SCOPED_TRACE(direction);
        SetUp();
        UScrollbar& bar = ShowBar("UScrollbar", R"("m_Direction": ")" + direction + '"');
        Press(Centre + forward * 50);
        Frames(10);
        // The pointer is at 150 of 200, or 0.75. The numbers fit a handle of a fifth of the bar:
        // at 0.6 it covers 0.48 to 0.68 and misses the pointer, at 0.8 it covers 0.64 to 0.84.
        EXPECT_NEAR(bar.GetValue(), 0.8f, 1e-4) << "the first page that has the handle under the pointer";
        MoveTo(Centre + forward * 49);
        // The drag counts from 49, where it began. The 40 back are a quarter of the 160 that the
        // handle can travel, and 0.8 - 0.25 = 0.55.
        MoveTo(Centre + forward * 9);
        EXPECT_NEAR(bar.GetValue(), 0.55f, 1e-4);
        Release();

        RunLua("bar.handleRect = nil");
        Click(Centre - forward * 90);
        EXPECT_NEAR(bar.GetValue(), 0.55f, 1e-4);
    }
}

TEST_F(ScrollRects, AJumpingBarTakesItsHandleToThePressAndStepsRoundToEven) {
    UScrollbar& bar = ShowBar("QvUIScrollBar", R"("m_Size": 0.5)");
    // The handle is 100 long and goes with its middle to 125, so it begins at 75 of the 100 that
    // are free.
    Press(Centre + Vector2(25, 0));
    Frames(3);
    Release();
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.75f);

    std::vector<float> reported;
    bar.onValueChanged.Add([&](float value) { reported.push_back(value); });
    // Three steps allow 0, 0.5 and 1. Halves go to the even step: 0.75 * 2 = 1.5 becomes 2 and
    // gives 1, while 0.25 * 2 = 0.5 becomes 0. The new number of steps is applied to the value
    // already set, which reports the 1.
    RunLua(R"(
        bar.value = 0.75
        bar.numberOfSteps = 3
        for _, value in ipairs({0.25, 0.3, 0.5, 0.5}) do bar.value = value end
        bar.size = 1.5
        expect(bar.size, 1)
    )");
    Click(Centre - Vector2(90, 0));
    EXPECT_THAT(reported, ElementsAre(1, 0, 0.5f, 0.5f));
}

TEST_F(ScrollRects, ADragStretchesAndOnlyAnElasticViewSpringsBack) {
    // The rubber band turns a pull of x beyond the edge of a view of length s into s * (1 - 1 /
    // (0.55 * x / s + 1)). Here x and s are both 300.
    const float stretched = -300 * (1 - 1 / 1.55f);
    const struct {
        std::string type;
        float held, atRest;
    } cases[] = {{"Elastic", stretched, 0}, {"Clamped", stretched, stretched}, {"Unrestricted", -300, -300}};
    for (const auto& [type, held, atRest] : cases) {
        SCOPED_TRACE(type);
        // Without inertia the release adds no glide, and what moves afterwards is the spring
        // alone.
        ShowView(R"("m_Inertia": false, "m_MovementType": ")" + type + R"(",)");
        Grab();
        PullTo(-300);
        EXPECT_NEAR(Scrolled(), held, 0.01);
        Release();
        Frames(60);
        EXPECT_NEAR(Scrolled(), atRest, 0.2);
    }
}

TEST_F(ScrollRects, TheSpeedScaleHastensTheSlowingButNotTheMove) {
    ShowView(R"("mSpeedScale": 2,)");
    RunLua(R"(
        view.velocity = Orvid.Vector2(0, 600)
        view.onValueChanged:AddListener(function(position) reported = position end)
    )");
    Frames();
    // The velocity is read after the frame, so the move has used the value already slowed down,
    // without the scale.
    EXPECT_NEAR(Scrolled(), view->m_Velocity.y * Step, 1e-3);
    Frames(29);
    // After 30 frames, half a second, the scale of 2 has slowed the view as a full second would:
    // 600 * 0.135 = 81. That is below the new threshold of 100, so the next frame stops it, and a
    // view at rest reports nothing.
    RunLua("expect(view.velocity.y, 600 * 0.135, 0.1) expect(reported.y, 0.5) view.stopThreshold = 100");
    Frames();
    RunLua("expect(view.velocity.y, 0) reported = nil");
    Frames();
    RunLua("assert(not reported)");
}

TEST_F(ScrollRects, TheStrongerTurnOfTheWheelCountsForTheOneAxis) {
    ShowView(R"("m_MovementType": "Clamped", "m_ScrollSensitivity": 10,)");
    // The turns add up. Of {5, 1} only the 5 counts, which takes 30 to 30 + 5 * 10 = 80. The two
    // long turns are cut off at the ends, 700 and 0.
    const std::pair<Vector2, float> turns[] = {{{0, -3}, 30}, {{5, 1}, 80}, {{0, -100}, 700}, {{0, 100}, 0}};
    for (const auto& [notches, scrolled] : turns) {
        Wheel(Centre, notches);
        EXPECT_NEAR(Scrolled(), scrolled, 1e-3);
    }
}

TEST_F(ScrollRects, TheViewportTakesTheRoomOfAHiddenBar) {
    SceneObject& object =
        Show(R"({ "name": "View", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [300, 300] },
        { "type": "Morvane.UScrollRect", "m_Content": { "ref": "Port/Content", "type": "Orvid.UI.Rect" },
          "m_Viewport": { "ref": "Port", "type": "Orvid.UI.Rect" }, "m_VerticalScrollbarSpacing": 5,
          "m_VerticalScrollbar": { "ref": "Bar", "type": "Morvane.UScrollbar" },
          "m_VerticalScrollbarVisibility": "AutoHideAndExpandViewport" } ],
      "children": [
        { "name": "Port", "components": [ { "type": "Orvid.UI.Rect" } ], "children": [
            { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [100, 600] } ] } ] },
        { "name": "Bar", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [20, 300] },
                                         { "type": "Morvane.UScrollbar" } ] } ] })");
    view = object.GetComponent<UScrollRect>();
    const UI::ScrollbarBase& bar = *view->Bar(UI::VerticalAxis);
    // The bar's 20 and the spacing of 5 are taken from the width of 300.
    EXPECT_EQ(view->ViewRect().Size(), Vector2(275, 300));
    EXPECT_FLOAT_EQ(bar.Size(), 0.5f);
    EXPECT_FLOAT_EQ(bar.GetValue(), 0.5f);

    // The content is 600 high and now fits, so the bar hides and gives its room back.
    view->GetRect().SetSizeDelta({300, 700});
    Frames(2);
    EXPECT_EQ(view->ViewRect().Size(), Vector2(300, 700));
    EXPECT_FALSE(bar.Owner().ActiveSelf());
}

TEST_F(ScrollRects, AListAndItsBarFollowEachOtherOverAllEntries) {
    for (const Kind kind : AllKinds) {
        SCOPED_TRACE(kind);
        // All kinds get 46 lines, which are 2300 long and leave 2000 to scroll.
        ShowList(kind, kind == Column || kind == Row ? 46 : 3 * 46);
        const std::string direction = list->IsHorizontal ? "LeftToRight" : "TopToBottom";
        ShowBar("QvUIScrollBar", R"("m_Direction": ")" + direction + '"', "0, -400");
        RunLua(R"(
            line = list:GetConstrainCount()
            list[list.IsHorizontal and "horizontalScrollbar" or "verticalScrollbar"] = bar
        )");
        // 200 of 2000 is 0.1.
        Pull(200);
        RunLua("expect(bar.value, 0.1, 0.001) expect(bar.size, 6 / 46, 0.001)");

        const Vector2 middle = Centre - Vector2(0, 400);
        Press(middle);
        RunLua("expect(start(20 * line), 0, 0.5)");
        // Going against `onward` leads to the bar's end in both directions, since `onward` is the
        // way that the content is pulled. The last line then begins at 300 - 50 = 250.
        MoveTo(middle - onward * 100, 2);
        RunLua("expect(start(45 * line), 250, 0.5)");
        MoveTo(middle + onward * 100);
        RunLua("expect(start(0), 0, 0.5)");
        ExpectWholeWindow();
    }
}

}  // namespace
}  // namespace Testing
