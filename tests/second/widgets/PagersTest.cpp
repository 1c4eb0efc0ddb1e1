/*
 * Checks paging views, a limiter for scrolled content, a control that shares drags between two
 * nested views, and a ring-shaped progress bar. Each test loads a small scene, moves a pointer
 * across it or sets fields, lets frames pass and compares positions. Callbacks made by the Lua
 * `recorder` log their name and arguments in `calls`, and TakeCalls returns that log and empties
 * it. Several tables of cases run on one object without a reset, so there the order of the rows
 * matters.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "second/widgets/CycleBar.h"
#include "second/widgets/PageView.h"
#include "second/widgets/ScrollControls.h"
#include "tests/support/PointerTest.h"

namespace Testing {
namespace {

using namespace Orvid;

class PagersTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        RunLua(R"lua(
            calls = {}
            function recorder(name)
                return function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    calls[#calls + 1] = table.concat(parts, " ")
                end
            end)lua");
    }

    std::string TakeCalls() { return RunLua<std::string>("local s = table.concat(calls, '; '); calls = {}; return s"); }
};

TEST_F(PagersTest, APageViewGlidesOnePageAtMostPerDragAndTellsWhereItRests) {
    Show(R"({ "name": "Pages", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [640, 300] },
        { "type": "Orvid.UI.Image" },
        { "type": "PageView", "content": { "ref": "Content", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Content", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [1920, 300], "anchoredPosition": [-320, 0] } ] } ] })");
    auto& pages = *SceneObject::Find("Pages")->GetComponent<PageView>();
    EXPECT_EQ(pages.nPageCount, 3);
    // A view's binding finds the pager by what it offers.
    RunLua(R"(local pages = Orvid.SceneObject.Find("Pages")
              pages:AddComponent(Varnu.FindType("Zelkin.LuaBehaviour")):SetPageViewEndFunc(pages, recorder("end")))");

    // Each drag starts from the page where the one before it came to rest. Page p rests at -320 -
    // 640 * (p - 1), so page 2 is at -960 and page 3 at -1600. The third and the last row pull
    // past an end and stay there.
    const struct {
        float drag;
        int page;
        float target;
    } cases[] = {{-300, 2, -960}, {-40, 3, -1600}, {-200, 3, -1600}, {300, 2, -960}, {200, 1, -320}, {100, 1, -320}};
    for (const auto& c : cases) {
        Drag(Centre, Centre + Vector2(c.drag, 0));
        // The target is set by the time the drag ends, while the content needs the frames below to
        // glide there.
        EXPECT_EQ(pages.targetPosT, c.target) << c.drag;
        Frames(150);
        EXPECT_EQ(pages.m_Content->AnchoredPosition().x, c.target) << c.drag;
        EXPECT_EQ(TakeCalls(), "end " + std::to_string(c.page)) << c.drag;
    }
}

constexpr std::string_view Pager = R"({ "name": "Pager", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] }, { "type": "Orvid.UI.Image" },
    { "type": "PageViewH", "frameLenGoon": 25, "frameLenBack": 25,
      "content": { "ref": "Content", "type": "Orvid.UI.Rect" } } ],
  "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect" } ], "children": [
    { "name": "A", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] } ] },
    { "name": "B", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] } ] },
    { "name": "C", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] } ] } ] } ] })";

class PageViewHTest : public PagersTest {
protected:
    // The callback and `bLoop` are set before InitData and Refresh, and the calls that the setup
    // causes are dropped, so a test's log starts with its own drags.
    PageViewH& ShowPager(int page, bool loop = true) {
        Show(Pager);
        auto& pager = *SceneObject::Find("Pager")->GetComponent<PageViewH>();
        pager.bLoop = loop;
        RunLua(R"(pager = Orvid.SceneObject.Find("Pager"):GetComponent(Varnu.FindType("PageViewH"))
                  pager:SetPageChangeFunc(recorder("page")))");
        pager.InitData();
        pager.Refresh(page, 5);
        Frames();
        TakeCalls();
        return pager;
    }
    // Where page p's middle lies in the content, for the cell that shows it.
    static float CellX(int page) { return 200.0f * static_cast<float>(page - 3); }
};

TEST_F(PageViewHTest, ThreeCellsShowThePagesAroundTheCurrentOneAndRotateAsItPages) {
    auto& pager = ShowPager(2);
    EXPECT_EQ(pager.m_Content->AnchoredPosition().x, 200);
    // Five pages of 200 make 1000, though there are just three cells. With page 3 in the middle of
    // the row, page 2 lies at -200, and the content moves by +200 to centre it.
    EXPECT_EQ(pager.m_Content->Size().x, 1000);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pager.tCell[k]->LocalPosition().x, CellX(1 + k));

    // The rows run on from page 2. A drag turns the page when it covers more than the share
    // goonPer of a page's 200: 150 passes 100 and leads to page 3, 60 doesn't and stays there, but
    // 60 passes 40 once the share is 0.2. A turn moves one cell to the other end, so A,B,C becomes
    // B,C,A. A drag that falls short is reported as well.
    const struct {
        float goonPer, drag;
        std::string_view calls;
    } cases[] = {
        {0.5f, -150, "page 3 B,C,A, true"},
        {0.5f, -60, "page 3 B,C,A, true"},
        {0.2f, -60, "page 4 C,A,B, true"},
        {0.2f, 60, "page 3 B,C,A, true"},
    };
    for (const auto& c : cases) {
        pager.goonPer = c.goonPer;
        Drag(Centre, Centre + Vector2(c.drag, 0));
        Frames(20);
        EXPECT_EQ(TakeCalls(), c.calls) << c.goonPer << " " << c.drag;
        EXPECT_FLOAT_EQ(pager.m_Content->AnchoredPosition().x, 200.0f * (3 - pager.mPageIndex));
        // The middle cell is the one that shows the current page, whichever of the three objects
        // it is by now.
        EXPECT_EQ(pager.tCell[1]->LocalPosition().x, CellX(pager.mPageIndex));
    }
    // The middle of the most pages an int counts still lies right of the first one.
    pager.Refresh(1, INT_MAX);
    // Page 1 lies left of the middle, so the content must be moved right. A count that wrapped
    // around in an int would turn the sign.
    EXPECT_GT(pager.m_Content->AnchoredPosition().x, 0);
}

TEST_F(PageViewHTest, LoopingGoesPastTheEndsAndReportsThemAsTheyAre) {
    for (const bool loop : {true, false}) {
        auto& pager = ShowPager(1, loop);
        Drag(Centre, Centre + Vector2(150, 0));
        Frames(20);
        // Looping leads from page 1 to page 0, reported as 0 and not as 5. Without it the page and
        // the cells' order stay, yet the rest is still reported.
        EXPECT_EQ(TakeCalls(), loop ? "page 0 C,A,B, true" : "page 1 A,B,C, true");
        // The next round looks its pager up by the same name, so this one has to be gone at once.
        Object::DestroyImmediate(&pager.Owner());
    }
}

TEST_F(PageViewHTest, AJumpGlidesOnePageThenRestsCentredOnItsPage) {
    auto& pager = ShowPager(2);
    // A step that leaves a rest at the end of the glide.
    pager.frameLenGoon = 30;
    pager.ScrollToPage(5);
    Frames(20);
    // From page 2 to 5 the cells rotate just once, since the glide covers one page however far the
    // jump goes. The callback gets no third argument here, unlike after a drag.
    EXPECT_EQ(TakeCalls(), "page 5 B,C,A,");
    EXPECT_EQ(pager.mPageIndex, 5);
    EXPECT_EQ(pager.m_Content->AnchoredPosition().x, 200.0f * (3 - 5));
    // The cells stand for pages 4, 5 and 6. Looping is on, so the last one lies past the five
    // pages.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pager.tCell[k]->LocalPosition().x, CellX(4 + k));
    Frames(5);
    EXPECT_EQ(pager.m_Content->AnchoredPosition().x, -400);
    EXPECT_TRUE(pager.m_Horizontal);
}

TEST_F(PagersTest, ALimiterClipsItsRectangleAndHoldsTheContentWithinTheElasticMargin) {
    Show(R"({ "name": "Map", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 200] },
        { "type": "Orvid.UI.Image" },
        { "type": "Orvid.UI.ScrollView", "inertia": false, "movementType": "Unrestricted",
          "content": { "ref": "Content", "type": "Orvid.UI.Rect" } }, { "type": "ScrollLimiter" } ],
      "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [600, 400] } ] } ] })");
    auto& limiter = *SceneObject::Find("Map")->GetComponent<ScrollLimiter>();
    // The content can travel (600 - 200) / 2 = 200 sideways and (400 - 200) / 2 = 100 up or down,
    // which is what the second row is clipped to. In the third row the minimum lies above the
    // maximum, and the result is an empty rectangle at the maximum.
    const struct {
        Vector2 min, max;
        Rectangle rect;
    } cases[] = {
        {{-50, -20}, {60, 30}, {-50, -20, 110, 50}},
        {{-500, -500}, {500, 500}, {-200, -100, 400, 200}},
        {{50, 40}, {-10, 0}, {-10, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        limiter.SetRect(c.min, c.max);
        EXPECT_EQ(limiter.rect, c.rect) << c.min.x << " " << c.max.x;
    }

    limiter.rectMode = true;
    limiter.SetRect({-50, -20}, {60, 30});
    Press(Centre);
    MoveTo(Centre + Vector2(200, 0), 10);
    // Held at the rectangle's edge plus the margin while the finger is down.
    EXPECT_EQ(limiter.scrollRect->m_Content->AnchoredPosition().x, 60 + 50);
    Release();
    Frames(60);
    // Once let go, the content eases back to the edge itself, so the check allows for a small
    // remainder.
    EXPECT_NEAR(limiter.scrollRect->m_Content->AnchoredPosition().x, 60, 0.5f);

    // Without the rectangle's mode, the margin lies beyond how far the content travels.
    limiter.rectMode = false;
    // Sideways the limit is 200 + 50 = 250, upwards 100 + 50 = 150, so the same pull is cut in one
    // direction.
    Drag(Centre, Centre + Vector2(250, 250), 10);
    EXPECT_EQ(limiter.scrollRect->m_Content->AnchoredPosition(), Vector2(250, 150));
}

TEST_F(PagersTest, AMixControlGivesTheWholeDragToTheViewItsFirstAngleChose) {
    Show(R"({ "name": "Back", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [400, 400] },
        { "type": "Orvid.UI.Image" },
        { "type": "Orvid.UI.ScrollView", "inertia": false, "vertical": false, "movementType": "Unrestricted",
          "content": { "ref": "Strip", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Strip", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [1200, 400] } ],
        "children": [ { "name": "List", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] },
          { "type": "Orvid.UI.Image" },
          { "type": "Orvid.UI.ScrollView", "inertia": false, "horizontal": false, "movementType": "Unrestricted",
            "content": { "ref": "Strip/List/Items", "type": "Orvid.UI.Rect" } },
          { "type": "ScrollMixControl", "backScrollRect": { "ref": "", "type": "Orvid.UI.ScrollView" } } ],
          "children": [ { "name": "Items", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 900] } ] } ]
        } ] } ] })");
    UI::Rect& strip = *UI::Rect::Of(*SceneObject::Find("Back/Strip"));
    UI::Rect& items = *UI::Rect::Of(*SceneObject::Find("Back/Strip/List/Items"));

    // 30 degrees from straight up, then sideways: all of it stays with the list.
    Press(Centre);
    // The first move sets the owner of the drag. The second runs mostly sideways and would suit
    // the strip, which must not move at all.
    MoveTo(Centre + Vector2(20, 34.64f), 2);
    MoveTo(Centre + Vector2(120, 60), 4);
    Release();
    EXPECT_EQ(strip.AnchoredPosition().x, 0);
    EXPECT_GT(items.AnchoredPosition().y, 20);

    const float listAt = items.AnchoredPosition().y;
    Press(Centre);
    // About 5 degrees off the horizontal, so the strip takes this drag and keeps it through the
    // climb of 75 that follows.
    MoveTo(Centre + Vector2(60, 5), 3);
    MoveTo(Centre + Vector2(60, 80), 3);
    Release();
    EXPECT_GT(strip.AnchoredPosition().x, 30);
    EXPECT_EQ(items.AnchoredPosition().y, listAt);
    // The list's own view must be enabled after a drag that went to the strip, or it couldn't take
    // the next one.
    EXPECT_TRUE(SceneObject::Find("Back/Strip/List")->GetComponent<UI::ScrollView>()->IsEnabled());

    SceneObject::Find("Back/Strip/List")->GetComponent<ScrollMixControl>()->backScrollRect = nullptr;
    Drag(Centre, Centre + Vector2(0, 40), 4);
    // Without a back view the drag logs one error and raises nothing, even when it runs straight
    // up.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("you should have set the back scroll to enable it when touch this")));
}

TEST_F(PagersTest, AProgressRingFillsAndTurnsItsMarker) {
    Show(R"({ "name": "Ring", "components": [ { "type": "Orvid.UI.Rect" },
        { "type": "Orvid.UI.Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0 },
        { "type": "CycleBar", "bar": { "ref": "", "type": "Orvid.UI.Image" },
          "point": { "ref": "Point", "type": "Orvid.Transform" } } ],
      "children": [ { "name": "Point", "components": [ { "type": "Orvid.UI.Rect" } ] } ] })");
    auto& ring = *SceneObject::Find("Ring")->GetComponent<CycleBar>();
    // Angles grow anticlockwise. A clockwise quarter is therefore 360 - 90 = 270 and three
    // quarters are 360 - 270 = 90, while an anticlockwise half is 180.
    for (const auto& [clockwise, fill, degrees] :
         {std::tuple{true, 0.25f, 270.0f}, {false, 0.5f, 180.0f}, {true, 0.75f, 90.0f}}) {
        ring.bar->SetFillClockwise(clockwise);
        ring.fillAmount = fill;
        Frames();
        EXPECT_EQ(ring.bar->FillAmount(), fill);
        EXPECT_NEAR(ring.point->LocalRotation().EulerAngles().z, degrees, 0.01f) << fill;
    }
}

}  // namespace
}  // namespace Testing
