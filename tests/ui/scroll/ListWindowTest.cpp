// The recycling list's window under input, changes of single entries and careless callbacks.
#include <random>

#include "tests/ui/scroll/RecyclingListTest.h"

namespace Testing {
namespace {

using namespace Morvane;

// Moves the window by drags, wheel, scripts and single insertions or removals, and checks that the
// list stays consistent whatever happens to it. The common measure is ExpectWholeWindow, which
// compares the content's children with the entries from head to tail and the pool's books with its
// children. The tail is exclusive: in a window of 10..16, entry 16 is not drawn. The tests go from
// exact expectations for single steps to random use and to callbacks that interfere while the list
// is in the middle of its work.
class ListWindow : public RecyclingListTest {};

TEST_F(ListWindow, FollowsADragWithoutAJumpWhileLinesComeAndGo) {
    for (const Kind kind : AllKinds) {
        SCOPED_TRACE(kind);
        ShowList(kind, 100);
        RunLua("line = list:GetConstrainCount()");
        Grab();
        // So far that the item under the pointer goes back to the pool.
        PullTo(520);
        RunLua("expect(start(11 * line), 30, 0.1) expect(window(), 7 * line .. '..' .. 17 * line)");
        PullTo(120);
        RunLua("expect(start(3 * line), 30, 0.1) expect(list.dataPosHead, 2 * line) assert(list.isDragged)");
        ExpectWholeWindow();
        PullTo(-100);
        Release();
        // Settle returns at once if the list neither scrolls nor has a velocity. This frame lets
        // the spring back to the start begin first.
        Frames();
        Settle();
        RunLua("expect(start(0), 0, 1)");
    }
}

TEST_F(ListWindow, AGridCompletesItsLastLineAndDrawsAHeadLineBackwards) {
    ShowList(GridDown, 19);
    // Entries 0 to 17 fill six lines, which leaves 18 alone in the seventh. Once the count is 22,
    // the next insertion completes that line with 19 and 20 and does not yet begin the one for 21.
    // Taking the head line away moves the content by its length, 50, so that the remaining items
    // stay in place on screen. Lines are drawn backwards at the head and given back backwards at
    // the tail.
    RunLua(R"(
        list.onItemReachHead = function(isIn) note("head:" .. tostring(isIn)) end
        list.onItemReachTail = function(isIn) note("tail:" .. tostring(isIn)) end
        expect(list:InsertItemLineToTail(), 50)
        expect(list:InsertItemLineToTail(), 0)
        expect(take(), "+18 tail:false")
        list.dataTotalCount = 22
        list:InsertItemLineToTail()
        expect(take(), "+19 +20 tail:true")
        list:RemoveItemLineFromHead()
        expect(take(), "-0 head:false -1 -2")
        expect(content.anchoredPosition.y, -50)
        list:InsertItemLineToHead()
        expect(take(), "+2 +1 head:true +0")
        expect(list:InsertItemLineToHead(), 0)
        list:RemoveItemLineFromTail()
        expect(take(), "-20 tail:false -19 -18")
    )");
    ExpectWholeWindow();
}

TEST_F(ListWindow, GlidesToItsEndAndBouncesWithoutCreatingMoreItems) {
    ShowList(Column, 40);
    Pull(400);
    Pull(400);
    // The two pulls before this have let the pool grow to what ordinary movement needs.
    const int copies = CopyCount();
    Drag(Centre - onward * 140, Centre + onward * 420, 7);
    RunLua("assert(list.velocity.y > 1000)");
    Settle();
    RunLua("expect(start(39), 250, 1) expect(list.verticalNormalizedPosition, 1, 0.001) assert(list.isReachEnd)");
    EXPECT_LE(CopyCount(), copies + 2) << "a faster move holds a few more for a moment";

    const int grown = CopyCount();
    RunLua("list.scrollSensitivity = 40");
    // Sixty turns of 40 add up to 2400, more than the 40 * 50 - 300 = 1700 between the ends, so
    // both halves also push against an end.
    for (int turn = 0; turn < 120; ++turn) Wheel(Centre, {0, turn < 60 ? 1.0f : -1.0f});
    EXPECT_EQ(CopyCount(), grown);
    ExpectWholeWindow();
}

TEST_F(ListWindow, HasNoEndsWithANegativeCountAndStandsStillWhenDisabled) {
    ShowList(Row, -1);
    Pull(-120);
    // The 120 opened up before entry 0 take three lines of 50, and without ends the entries simply
    // go on below zero. The position then has no meaning as a share of the whole and reads 0.5.
    RunLua(R"(
        expect(take(), "+-1 +-2 +-3")
        expect(list:GetDataPosByItemName(content:GetChild(0).name), -3)
        expect(list.horizontalNormalizedPosition, 0.5)
        list.disableHV = true
    )");
    Pull(100);
    RunLua("expect(start(0), 120, 0.1)");
}

TEST_F(ListWindow, AddsAndRemovesEntriesBeforeInAndAfterTheWindow) {
    // The window is 10..16 before each call. Removing an entry before it only renumbers the items,
    // so nothing is drawn and the head falls to 9. Removing 12 pulls the later entries up, and the
    // former 16 is drawn as 15. Adding at 2 pushes the shown entries to 11..17 and draws the new
    // 10 in front. Positions outside the list change nothing, not even the count.
    const struct {
        const char *call, *notes, *window;
        int count;
    } cases[] = {
        {"RemoveItemByDataPos(2)", "", "9..15", 29},   {"RemoveItemByDataPos(12)", "-12 +15", "10..16", 29},
        {"RemoveItemByDataPos(16)", "", "10..16", 29}, {"RemoveItemByDataPos(30)", "", "10..16", 30},
        {"AddItemByDataPos(2)", "+10", "10..17", 31},  {"AddItemByDataPos(12)", "+12", "10..17", 31},
        {"AddItemByDataPos(16)", "", "10..16", 31},    {"AddItemByDataPos(25)", "", "10..16", 31},
        {"AddItemByDataPos(31)", "", "10..16", 30},    {"AddItemByDataPos(-1)", "", "10..16", 30},
    };
    for (const auto& [call, notes, window, count] : cases) {
        SCOPED_TRACE(call);
        LoadList(Column, 30);
        RunLua("refresh('Custom', 10) take()");
        Settle();
        RunLua(fmt::format("list:{}", call));
        EXPECT_EQ(RunLua<std::string>("return take()"), notes);
        EXPECT_EQ(RunLua<std::string>("return window()"), window);
        EXPECT_EQ(list->dataTotalCount, count);
        ExpectWholeWindow();
    }

    ShowList(GridDown, 4);
    // A position equal to the count appends. The page has room left, so the new entry is drawn at
    // once.
    RunLua("list:AddItemByDataPos(4) expect(take(), '+4')");
    LoadList(Column, 30);
    // Nothing follows the last entry, so the gap is filled from the head side, with 24.
    RunLua("refresh('Bottom') take() list:RemoveItemByDataPos(29) expect(take(), '-29 +24')");
}

TEST_F(ListWindow, StaysWholeThroughRandomUse) {
    for (const Kind kind : AllKinds) {
        ShowList(kind, 80);
        RunLua("list.scrollSensitivity = 30");
        // The seed is the kind, so that a failing step comes up again in the next run.
        std::mt19937 random(kind);
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        int copies = 0;
        for (int step = 0; step < 150 && !HasFailure(); ++step) {
            // The entry may lie up to one past the position for appending, which tries the
            // refusals too. The other number stays close to the head, because a small window would
            // rarely be hit by chance.
            const int entry = below(list->dataTotalCount + 2), near = list->DataPosHead() + below(8);
            const std::string scripts[] = {
                fmt::format("list:AddItemByDataPos({})", below(2) ? entry : near),
                fmt::format("list:RemoveItemByDataPos({})", below(2) ? entry : near),
                fmt::format("list:DoScrollToTarget({}, {})", below(7), entry),
                fmt::format("list.enableLoadAnimation = {} list:DoRefreshToTarget({}, {}, {})", below(2) == 0, below(4),
                            entry, below(7)),
                fmt::format("list:RefreshSimpleScroll({})", below(2)),
                fmt::format("list[list.IsHorizontal and 'horizontalNormalizedPosition' or 'verticalNormalizedPosition']"
                            " = {} / 10",
                            below(11)),
                "list.centerMode = not list.centerMode"};
            // The three choices beyond the scripts stand for the pointer, with the wheel or a
            // drag.
            const int choice = below(std::size(scripts) + 3), way = below(600) - 300;
            SCOPED_TRACE(fmt::format("kind {}, step {}, choice {}", +kind, step, choice));
            if (choice < std::ssize(scripts)) {
                RunLua(scripts[choice]);
            } else if (way % 3 == 0) {
                Wheel(Centre, {0, static_cast<float>(way) / 30});
            } else {
                Drag(Centre, Centre + onward * static_cast<float>(way), 3);
            }
            Frames(below(5));
            ExpectWholeWindow();
            EXPECT_GE(list->DataPosHead(), 0);
            EXPECT_LE(list->DataPosTail(), list->dataTotalCount);
            // Copies may move between content and pool but are not destroyed, so their sum must
            // not fall from one step to the next.
            EXPECT_GE(CopyCount(), std::exchange(copies, CopyCount()));
        }
    }
}

TEST_F(ListWindow, SurvivesCallbacksThatRaiseOrChangeOrDestroyTheList) {
    const char* mischiefs[] = {"error('oops')",
                               "list.dataTotalCount = 3",
                               "list:ClearItemList()",
                               "refresh('Custom', 40)",
                               "list:RemoveItemByDataPos(entry)",
                               "list:AddItemByDataPos(entry)",
                               "list.sceneObject:SetActive(false)",
                               "Orvid.Object.DestroyImmediate(list.sceneObject)"};
    const std::function<void()> uses[] = {
        [&] { Pull(400); },
        [&] { Pull(-400); },
        [&] { RunLua("list.enableLoadAnimation = true pcall(refresh, 'Top')"); },
        [&] { RunLua("pcall(refresh, 'Bottom')"); },
        [&] { RunLua("pcall(list.RefreshSimpleScroll, list, RefreshTo.Top)"); },
    };
    for (const char* callback : {"onItemDraw", "onItemReturn"}) {
        for (const std::string_view mischief : mischiefs) {
            for (const auto& use : uses) {
                SCOPED_TRACE(fmt::format("{}: {} in use {}", callback, mischief, &use - uses));
                LoadList(GridDown, 90);
                RunLua("refresh('Custom', 30)");
                Settle();
                // The second call comes in the middle of a line of three, when one item has been
                // dealt with and the line is incomplete.
                RunLua(fmt::format(R"(
                    calls = 0
                    list.{} = function(_, entry)
                        calls = calls + 1
                        if calls == 2 then {} end
                    end)",
                                   callback, mischief));
                use();
                Frames(8);
                for (const std::string& error : TakeErrors()) EXPECT_THAT(error, HasSubstr("oops"));
                // The handle is empty once the mischief has destroyed the list, and there is
                // nothing left to look at.
                if (!list) continue;
                ExpectWholeWindow();
                if (!mischief.starts_with("error")) continue;
                // After an error the head must still be at the start of a line, and the list must
                // not be stuck in a state that refuses lines at both ends.
                EXPECT_EQ(list->DataPosHead() % 3, 0);
                EXPECT_GT(list->InsertItemLineToTail() + list->InsertItemLineToHead(), 0);
            }
        }
    }
}

TEST_F(ListWindow, ReportsMissingPartsAndBadNames) {
    const auto errorsWith = [&](std::string children) {
        Show(R"({ "name": "Broken", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Morvane.QvUIScrollRect" } ],
                  "children": [)" +
             children + "] }");
        return TakeErrors();
    };
    const std::string item = R"({ "name": "ItemTemplate" })";
    // The cases supply one part after another. The first lacks the root as well, but only the
    // first missing part is reported.
    EXPECT_THAT(errorsWith(""), ElementsAre("Lost ItemTemplate"));
    EXPECT_THAT(errorsWith(item), ElementsAre("Lost ItemRoot"));
    EXPECT_THAT(errorsWith(item + R"(, { "name": "ItemRoot" })"), ElementsAre(HasSubstr("GridLayoutGroup")));
    EXPECT_THAT(errorsWith(item + R"(, { "name": "ItemPool" }, { "name": "ItemRoot", "components": [
                    { "type": "Orvid.UI.Rect" }, { "type": "Orvid.UI.VerticalLayoutGroup" } ] })"),
                ElementsAre(HasSubstr("has no QvSimplePool")));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("ItemRoot Anchor Pivot Must Be TopLeft"));

    LoadList(Column, 30);
    // A name without a number in its braces raises, while one without braces is only logged. With
    // these pool settings no copy is to be had for entry 5, and the window ends there instead of
    // counting an entry without an item.
    RunLua(R"(
        raises("holds no data position", list.GetDataPosByItemName, list, "item{x}")
        list:GetDataPosByItemName("item7")
        list.csItemPool.glowUpMode, list.csItemPool.glowUpCustom = 2, 0
        refresh("Top")
        expect(window(), "0..5")
    )");
    EXPECT_THAT(TakeErrors(), ElementsAre("wrong format of item name | item7", "QvUIScrollRect objectpool get null"));
    ExpectWholeWindow();
}

}  // namespace
}  // namespace Testing
