/*
 * Drives a scroll with two layers of recycled items through Lua, C++ and the pointer, and checks
 * which entries are on show, where they lie and which were drawn. ShowStrip builds the scene from
 * JSON and sets `scroll` and `view` both here and in Lua, so a test that uses them has to call it
 * first. The tests then move the scroll and compare the item names under ItemRoot with a window
 * worked out by hand or, in the random run, with the one that CalcVisibleItem gives.
 */
#include <random>

#include "tests/support/PointerTest.h"
#include "ui/scroll/UITraceView.h"

namespace Testing {
namespace {

using namespace Morvane;

// A viewport of 300 by 300 over ten entries of 100 by 50, 10 apart, and a background of thirty at half the speed.
// Scripts get `scroll`, `view`, `back`, and `drawn()`, which takes the positions that `view` has drawn.
class TraceView : public PointerTest {
protected:
    void ShowStrip(bool isHorizontal = true, std::string_view direction = "TOPORRIGHT") {
        // Doubled braces are literal ones to fmt. The text passed in as `fields`, and each
        // finished layer, is an argument that fmt does not parse, so braces there stay single.
        const auto layer = [&](std::string_view name, std::string_view fields) {
            return fmt::format(R"({{ "name": "{}", "components": [ {{ "type": "Orvid.UI.Rect" }},
                {{ "type": "Morvane.UITraceView", "traceScroll": {{ "ref": "" }}, "uiTraceDirection": "{}", {} }} ],
              "children": [ {{ "name": "ItemRoot", "components": [ {{ "type": "Orvid.UI.Rect" }} ] }},
                {{ "name": "ItemTemplate", "components": [ {{ "type": "Orvid.UI.Image" }} ] }} ] }})",
                               name, direction, fields);
        };
        const SceneObject& object = Show(fmt::format(
            R"({{ "name": "Strip", "components": [ {{ "type": "Orvid.UI.Rect", "sizeDelta": [300, 300] }},
                {{ "type": "Morvane.UITraceScroll", "IsHorizontal": {},
                   "m_ContentView": {{ "ref": "Front" }}, "m_BackgroundView": {{ "ref": "Back" }} }} ],
              "children": [ {}, {} ] }})",
            isHorizontal, layer("Back", R"("mItemWidth": 50, "mItemHeight": 50, "mDataCount": 30,
                             "bEnableSpeedRate": true, "mSpeedRate": 0.5)"),
            layer("Front", R"("mItemWidth": 100, "mItemHeight": 50, "mItemSpace": 10, "mDataCount": 10)")));
        scroll = object.GetComponent<UITraceScroll>();
        view = scroll->m_ContentView;
        // The draw function is set before the refresh, since entries already on show are not drawn
        // again; so the log opens with 0 1 2. A '!' marks a draw with `reset` set, and drawn()
        // empties the log, so each call tells only what came since the last.
        RunLua(R"(
            scroll = Orvid.SceneObject.Find("Strip"):GetComponent("Morvane.UITraceScroll")
            view, back = scroll.ContentView, scroll.BackgroundView
            local log = {}
            function draw(item, pos, from, reset) log[#log + 1] = pos .. (reset and "!" or "") end
            function drawn() local text = table.concat(log, " ") log = {} return text end
            view.onItemDraw = draw
            scroll:RefreshToTarget())");
        Frames();
    }

    // Items are named after their data position in braces, so joining the names checks the entries
    // and their order at once. An empty string means that no item is on show.
    static std::string Shown(const UITraceView& layer) {
        std::string names;
        for (const SceneObject* item : layer.Owner().FindChild("ItemRoot")->Children()) names += item->Name();
        return names;
    }

    Handle<UITraceScroll> scroll;
    Handle<UITraceView> view;
};

TEST_F(TraceView, EachDirectionHasItsLimitsAndBringsAnEntryToItsStartEdge) {
    // Horizontally a step is 100 + 10 = 110, so entry 2 starts at 220 and the limit is 10 * 110 -
    // 10 - 300 = 790. Vertically it is 50 + 10 = 60, which gives 120 and 290. LEFTORBOTTOM turns
    // the sign. The window keeps one entry before the one at the start edge: at 220 it begins with
    // 1 and ends with 4, which starts at 440, while 5 would start at 550, past 220 + 300.
    const struct {
        bool isHorizontal;
        const char* direction;
        Vector2 atTwo, atEnd, middleOfTwo;
        const char* shown;
    } cases[] = {
        {true, "TOPORRIGHT", {-220, 0}, {-790, 0}, {-100, 0}, "{1}{2}{3}{4}"},
        {true, "LEFTORBOTTOM", {220, 0}, {790, 0}, {100, 0}, "{1}{2}{3}{4}"},
        {false, "TOPORRIGHT", {0, -120}, {0, -290}, {0, -100}, "{1}{2}{3}{4}{5}{6}{7}"},
        {false, "LEFTORBOTTOM", {0, 120}, {0, 290}, {0, 100}, "{1}{2}{3}{4}{5}{6}{7}"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {}", each.isHorizontal, each.direction));
        SetUp();
        ShowStrip(each.isHorizontal, each.direction);
        RunLua("scroll.refreshMode, scroll.refreshCustom = 1, 2 scroll:RefreshToTarget()");
        EXPECT_EQ(scroll->CurrentPosition(), each.atTwo);
        EXPECT_EQ(Shown(*view), each.shown);
        EXPECT_EQ(MiddleOf(view->GetItemByDataPos(2)->Owner()), Centre + each.middleOfTwo);
        // A target outside the data is clamped: 99 stops at the far limit, and -5 at the start.
        scroll->DoRefreshToTarget(1, 99);
        EXPECT_EQ(scroll->CurrentPosition(), each.atEnd);
        scroll->DoRefreshToTarget(1, -5);
        EXPECT_EQ(scroll->CurrentPosition(), Vector2());
    }
}

TEST_F(TraceView, ADragOnAnItemMovesBothLayersAndStopsAtTheLimit) {
    ShowStrip();
    scroll->m_Inertia = false;
    Press(Centre);
    // These 20 pixels only begin the drag and scroll nothing. From -20 to -240 leaves the 220
    // expected below, and the 40 across the strip do not count. The background goes half as far,
    // 110, where its entries of 50 give a window from 1 to 8.
    MoveTo(Centre - Vector2(20, 0));
    MoveTo(Centre + Vector2(-240, 40), 4);
    EXPECT_EQ(scroll->CurrentPosition(), Vector2(-220, 0));
    EXPECT_EQ(UI::Rect::Of(scroll->m_BackgroundView->Owner())->AnchoredPosition(), Vector2(-110, 0));
    EXPECT_EQ(Shown(*scroll->m_BackgroundView), "{1}{2}{3}{4}{5}{6}{7}{8}");
    // 340 to the right would take -220 to 120, so the position stops at 0.
    MoveTo(Centre + Vector2(100, 0));
    EXPECT_EQ(scroll->CurrentPosition(), Vector2());
    Release();
}

TEST_F(TraceView, AFlingGlidesToTheLimitWhereItsSpeedWearsOff) {
    ShowStrip();
    Drag(Centre + Vector2(100, 0), Centre - Vector2(300, 0));
    const float speed = scroll->m_Velocity.x;
    ASSERT_LT(speed, -1000);
    Frames(60);
    EXPECT_EQ(scroll->CurrentPosition(), Vector2(-790, 0));
    // The speed keeps wearing off while the position is held at the limit; only a refresh sets it
    // to zero at once.
    EXPECT_NEAR(scroll->m_Velocity.x, speed * 0.135f, 1);
    EXPECT_EQ(Shown(*view), "{6}{7}{8}{9}");
    scroll->RefreshToTarget();
    EXPECT_EQ(scroll->m_Velocity, Vector2());
}

TEST_F(TraceView, OnlyEntriesThatEnterAreDrawnUnlessAScriptAsks) {
    ShowStrip();
    // Moving from 0 to 2 turns the window 0-2 into 1-4, so only 3 and 4 are drawn. The jump to 50
    // replaces every entry, and the item of entry 1 comes back as 49. Going back to 48 fills the
    // head outwards, hence 48 before 47. DrawAllItems draws without `reset`, DrawItemByDataPos
    // with it, and entry 3 is skipped because it is not on show. The tail that CalcVisibleItem
    // returns is exclusive: 47 51 means 47 to 50.
    RunLua(R"(
        expect(drawn(), "0 1 2")
        view.DataCount = 100
        scroll:DoRefreshToTarget(1, 2)
        expect(drawn(), "3 4")
        local first = view:GetItemByDataPos(1)
        scroll:DoRefreshToTarget(1, 50)
        expect(drawn(), "49 50 51 52")
        assert(view:GetItemByDataPos(49) == first and view:GetItemByDataPos(53) == nil)
        expect(first:GetComponent("Morvane.UITraceItem").dataPos, 49)
        scroll:DoRefreshToTarget(1, 48)
        expect(drawn(), "48 47")
        view:DrawAllItems() view:DrawItemByDataPos(48) view:DrawItemByDataPos(3)
        expect(drawn(), "47 48 49 50 48!")
        expect(table.concat({view:CalcVisibleItem()}, " "), "47 51"))");
}

TEST_F(TraceView, NoStepOrAPositionPastTheLastEntryEmptiesTheLayer) {
    ShowStrip();
    // The scroll stops at 790, so the background is at 395, far beyond its two entries of 50, and
    // its head and tail coincide. A width and space of zero leave the content no step to divide
    // by, which must empty the layer too.
    RunLua(R"(
        back.DataCount = 2
        scroll:DoRefreshToTarget(1, 9)
        local head, tail = back:CalcVisibleItem()
        expect(head, tail)
        view.mItemWidth, view.mItemSpace = 0, 0
        view:UpdateView())");
    EXPECT_EQ(Shown(*scroll->m_BackgroundView), "");
    EXPECT_EQ(Shown(*view), "");
    RunLua("view.mItemWidth = 200 scroll:DoRefreshToTarget(1, 0)");
    EXPECT_EQ(Shown(*scroll->m_BackgroundView), "{0}{1}");
    EXPECT_EQ(Shown(*view), "{0}{1}");
}

TEST_F(TraceView, AnExhaustedPoolShortensTheWindow) {
    ShowStrip();
    QvSimplePool& pool = *view->Owner().FindChild("ItemPool")->GetComponent<QvSimplePool>();
    // The pool may no longer grow, so the three items of the first window are all there is. The
    // window at 6 would be 5 to 8, and loses its last entry.
    pool.glowUpMode = QvSimplePool::GlowUpMode::Custom;
    pool.glowUpCustom = 0;
    scroll->DoRefreshToTarget(1, 6);
    EXPECT_EQ(Shown(*view), "{5}{6}{7}");
    EXPECT_FALSE(view->InsertLineFromHead() || view->InsertLineFromTail());
    // The order matters: the removal returns an item to the pool, and the insertion then takes it.
    EXPECT_TRUE(view->RemoveLineFromHead() && view->InsertLineFromTail());
    EXPECT_EQ(Shown(*view), "{6}{7}{8}");
}

TEST_F(TraceView, ADrawCallbackMayRaiseRefreshOrDestroy) {
    ShowStrip();
    // The normal callback is put back before the action runs, because the action may raise an
    // error or cause further draws. The refresh after the error has to fill in what the
    // interrupted one left out.
    RunLua(R"(
        function once(action) view.onItemDraw = function() view.onItemDraw = draw action() end end
        once(function() error("boom") end)
        raises("boom", scroll.DoRefreshToTarget, scroll, 1, 6)
        scroll:RefreshToTarget())");
    EXPECT_EQ(Shown(*view), "{5}{6}{7}{8}");
    // The inner refresh cuts the data to two entries while the outer one is still filling its
    // window, and the outer one must not add entries beyond them.
    RunLua("once(function() view.DataCount = 2 scroll:RefreshToTarget() end) scroll:DoRefreshToTarget(1, 4)");
    EXPECT_EQ(Shown(*view), "{0}{1}");
    RunLua(R"(
        view.DataCount = 10
        once(function() Orvid.Object.DestroyImmediate(Orvid.SceneObject.Find("Strip")) end)
        scroll:DoRefreshToTarget(1, 6))");
    EXPECT_FALSE(scroll);
    Frames();
}

TEST_F(TraceView, ARandomRunShowsExactlyTheWindowAndLosesNoItem) {
    ShowStrip();
    const SceneObject& pool = *view->Owner().FindChild("ItemPool");
    EXPECT_FALSE(pool.ActiveSelf());
    // With a fixed seed the run is the same each time, so a failing round can be repeated.
    std::mt19937 random(11);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    for (int round = 0; round < 100; ++round) {
        view->mDataCount = below(15);
        scroll->DoRefreshToTarget(below(2), below(15));
        scroll->m_Velocity.x = static_cast<float>(below(8000) - 4000);
        Frames(below(4));
        int head = 0, tail = 0;
        view->CalcVisibleItem(head, tail);
        std::string expected;
        for (int pos = head; pos < tail; ++pos) expected += fmt::format("{{{}}}", pos);
        ASSERT_EQ(Shown(*view), expected) << round;
        // Each item taken from the pool must be on show, and idle and shown items together stay at
        // eight or fewer: items are reused, not made anew each round.
        ASSERT_EQ(pool.GetComponent<QvSimplePool>()->objectOutCount, tail - head);
        ASSERT_LE(pool.GetTransform().ChildCount() + tail - head, 8);
    }
}

TEST_F(TraceView, ALayerThatLacksAPartSaysSoAndStaysInert) {
    // Each row lacks one part: the template, the root, then the scroll. One error is expected for
    // each, and a later UpdateView must do no harm.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "name": "ItemRoot" })", "trace view item template is null"},
        {R"({ "name": "ItemTemplate" })", "trace view item root is null"},
        {R"({ "name": "ItemTemplate" }, { "name": "ItemRoot" })", "has no traceScroll"},
    };
    for (const auto& [children, message] : cases) {
        view = Load(fmt::format(R"({{ "components": [ {{ "type": "Morvane.UITraceView" }} ], "children": [ {} ] }})",
                                children))
                   .GetComponent<UITraceView>();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(message)));
        EXPECT_FALSE(view->IsViewValid());
        view->UpdateView();
    }
}

}  // namespace
}  // namespace Testing
