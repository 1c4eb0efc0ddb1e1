// The recycling list's refreshes, its scrolling to an entry, and the centre and sample modes.
#include "platform/text/Text.h"
#include "tests/ui/scroll/RecyclingListTest.h"

namespace Testing {
namespace {

using namespace Morvane;

// Refreshes and scrolls lists of known size through scripts and checks which entries the window
// then holds and where they lie. A test begins with LoadList, or with ShowList where a page must
// already be on screen, and then alternates scripts with counted frames. The notes behind take()
// are shared by the steps of a test, so an expectation covers only what was drawn or given back
// since the last call. Where the heights are left alone, a view of 300 and lines of 50 give the
// expected positions.
class ListRefresh : public RecyclingListTest {};

TEST_F(ListRefresh, StartsAtTheLineOfItsEntryAndNoLaterThanTheLastPage) {
    const struct {
        Kind kind;
        const char *arguments, *window;
        int target;
    } cases[] = {
        {Column, "'Top'", "0..6", 0},          {Row, "'Bottom'", "45..50", 49},
        {GridDown, "'Custom', 7", "6..24", 6}, {GridAcross, "'Custom', 48", "33..50", 33},
        {GridDown, "'Bottom'", "33..50", 49},
    };
    for (const auto& [kind, arguments, window, target] : cases) {
        SCOPED_TRACE(arguments);
        LoadList(kind, 50);
        RunLua(
            fmt::format("refresh({}) expect(window(), '{}') expect(list.scrollToPos, {})", arguments, window, target));
        ExpectWholeWindow();
    }
}

TEST_F(ListRefresh, FillsLineByLineOrAFewItemsAtATime) {
    LoadList(GridDown, 50);
    RunLua("list.enableLoadAnimation = true refresh('Top') expect(take(), '+0 +1 +2')");
    Frames(2);
    // A line asked for from outside is refused with 0 while the filling still runs.
    RunLua("expect(list:InsertItemLineToTail(), 0) assert(list.dataPosTail < 18)");
    Frames(10);
    RunLua(R"(
        expect(window(), "0..18")
        list.loadCountOnce, list.loadAnimationTime = 2, 0.5
        refresh("Top")
    )");
    // Half a second is 30 frames of 1/60 s, so the next two entries are still to come after 28
    // frames and are there after 32.
    Frames(28);
    RunLua("expect(window(), '0..2')");
    Frames(4);
    RunLua("expect(window(), '0..4')");
}

TEST_F(ListRefresh, InsertsLinesAgainOnceAFillingIsStopped) {
    for (const char* stop : {"list:DoScrollToTarget(ScrollTo.Top, 0)", "list:RefreshSimpleScroll(RefreshTo.Top)",
                             "list.sceneObject:SetActive(false) list.sceneObject:SetActive(true)"}) {
        SCOPED_TRACE(stop);
        LoadList(Column, 50);
        RunLua("list.enableLoadAnimation, list.loadAnimationTime = true, 1 refresh('Top')");
        RunLua(stop);
        EXPECT_EQ(list->InsertItemLineToTail(), 50);
        // A step takes 60 frames here, so a filling that had outlived its stop would show itself
        // within these 70.
        Frames(70);
        EXPECT_GT(list->InsertItemLineToTail(), 0);
        ExpectWholeWindow();
    }
}

TEST_F(ListRefresh, ScrollsToAnEntryWithEachAnchoring) {
    for (const Kind kind : AllKinds) {
        ShowList(kind, 60);
        const auto expectAfter = [&](std::string_view request, std::string_view entry, int start) {
            SCOPED_TRACE(fmt::format("kind {}: {}", +kind, request));
            RunLua(fmt::format("line = list:GetConstrainCount() list:DoScrollToTarget(ScrollTo.{})", request));
            Settle();
            RunLua(fmt::format("expect(start({}), {}, 0.5)", entry, start));
        };
        // A centred item begins at (300 - 50) / 2 = 125, one at the trailing edge at 300 - 50 =
        // 250.
        expectAfter("AnchorCenter, 12 * line", "12 * line", 125);
        expectAfter("Line, -3", "7 * line", 0);
        expectAfter("AnchorBottom, 15 * line", "15 * line", 250);
        expectAfter("AnchorTop, 4 * line", "4 * line", 0);
        expectAfter("AnchorTop, -1", "4 * line", 0);
        expectAfter("Bottom, 0", "59", 250);
        expectAfter("Top, 9", "0", 0);
        ExpectWholeWindow();
    }
}

TEST_F(ListRefresh, AScrollMovesEveryThirdFrameUntilADragOrTheEndStopsIt) {
    ShowList(Column, 20);
    RunLua("list:InsertItemLineToTail() list:DoScrollToTarget(ScrollTo.AnchorTop, 99) expect(list.scrollToPos, 19)");
    Frames(2);
    RunLua("expect(start(0), 0)");
    Frames();
    RunLua("expect(start(0), -1000 / 60, 0.01)");
    Grab();
    Frames(3);
    EXPECT_FALSE(list->scrolling);
    Release();

    RunLua("list.scrollSpeed = 4 list:DoScrollToTarget(ScrollTo.AnchorTop, 19)");
    // Settle gives up after 2000 frames without failing, so only the check after it proves that
    // the scroll ended.
    Settle();
    EXPECT_FALSE(list->scrolling) << "the last entry can never get to the top";
}

TEST_F(ListRefresh, TheCentreModeRatesItemsAndSnapsAfterADrag) {
    for (const Kind kind : {Column, Row}) {
        ShowList(kind, 30);
        // The view's middle is at 150. Entries 2 and 3 have theirs at 125 and 175, equally near,
        // and the earlier one is chosen. The range falls with the distance over the view's length:
        // entry 1 is 75 away, and 1 - 75 / 300 = 0.75.
        RunLua(R"(
            ranges = {}
            list.onCenterModeLateUpdate = function(_, entry, range) ranges[entry] = range end
            list.onCenterModeSelChange = function(item, entry) centre = item.name .. entry end
            list.centerMode = true
            expect(centre, "item{2}2")
            expect(ranges[1], 0.75, 0.001)
        )");
        // Entry 0 now has its middle at 135, the nearest to 150. The snap takes it the missing 15
        // further, from 110 to 125.
        Pull(-110);
        Frames(4);
        RunLua("expect(centre, 'item{0}0') expect(start(0), 110, 0.1)");
        Frames(20);
        RunLua("expect(start(0), 125, 0.1) expect(ranges[0], 1, 0.001)");
    }
}

TEST_F(ListRefresh, TheSimpleRefreshAlignsItsPageWithinThePadding) {
    for (const Kind kind : {Column, Row}) {
        SCOPED_TRACE(kind);
        ShowList(kind, 30);
        auto& group = *list->itemRoot->GetComponent<UI::LineLayoutGroup>();
        group.SetSpacing(4);
        const Ref<UI::Padding> padding = New<UI::Padding>();
        (kind == Row ? padding->left : padding->top) = 10;
        (kind == Row ? padding->right : padding->bottom) = 20;
        group.SetPadding(padding);
        RunLua("list:Initialize(5) list:RefreshSimpleScroll(RefreshTo.Bottom)");
        Frames();
        // Entry 29 ends above the padding, at 300 - 20 - 50 = 230. Items already in the content
        // are drawn anew without being given back first, so later only the three that are too many
        // for three entries leave a note.
        RunLua(R"(
            expect(take(), "+24 +25 +26 +27 +28 +29")
            expect(start(29), 230, 0.01)
            list.dataTotalCount = 3
            list:RefreshSimpleScroll(RefreshTo.Top)
        )");
        Frames();
        RunLua(R"(
            expect(take(), "-24 -25 -26 +0 +1 +2")
            expect(start(0), 10, 0.01)
            list:RefreshSimpleScroll(RefreshTo.Solid)
        )");
        EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Only Support RefreshTo.Top and  RefreshTo.Bottom"));
        ExpectWholeWindow();
    }
}

TEST_F(ListRefresh, MeasuresEntriesThatAreNotDrawnOnTheHiddenCopy) {
    LoadList(Column, 10);
    // Entries 0 to 2 are 40 + 80 + 120 = 240 high and entry 3 takes the sum to 400, past the
    // view's 300. From the other end, entry 9 fills the view alone with its 400. The heights come
    // from the draw callback, which therefore runs for the hidden copy too.
    RunLua(R"(
        list.onItemDraw = function(item, entry)
            item:GetComponent(Orvid.UI.LayoutElement).preferredHeight = 40 * (entry + 1)
        end
        expect(list:GetDataPosOnFirstPageFirst(), 3)
        expect(list:GetDataPosOnLastPageFirst(), 9)
        expect(content.childCount, 0)
        assert(not list.hideTemplate.activeSelf)
        refresh("Bottom")
        expect(list.itemOverflowRange, 480, 0.01)
        expect(list:GetDataPosOfFirstCol(-7, 3) .. " " .. list:GetDataPosOfLastCol(-7, 3), "-6 -4")
        expect(list:GetDataPosOfFirstCol(7, 0) .. " " .. list:GetDataPosOfLastCol(7, 0), "0 -1")
    )");
}

TEST_F(ListRefresh, TheSampleModeShowsNumberedItemsOfItsOwn) {
    for (const Kind kind : {Column, GridDown}) {
        LoadList(kind, 30);
        RunLua("list.onItemDraw = nil list:TestMode()");
        Frames(5);
        const auto labels = list->GetItemByPos(2)->GetComponents<Vexo::Text>(Among::Children);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->GetText(), "2");
        RunLua("list:TestMode() assert(list.csItemPool.itemTemplate == list.itemTemplate and not list.testMode)");
        EXPECT_FALSE(list->testTemplate);
    }
}

}  // namespace
}  // namespace Testing
