/*
 * Drives scrolling lists, which show many items with a few reused cells, through calls and drags
 * in a small scene. The fixture loads a list for one axis and gives it Lua callbacks that log the
 * drawn items in `drawn` and the list's events in `calls`. The tests compare those logs with the
 * list's own fields, and empty a log where earlier steps would blur a check. Expected positions
 * follow from a view of 200 by 300 around the origin and cells of 50.
 */
#include <gtest/gtest.h>

#include "second/widgets/CycleScrollView.h"
#include "tests/support/PointerTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// A list 200 by 300 in the middle of the screen; its cells are 50 high unless `heights` says otherwise.
constexpr std::string_view ListText = R"({ "name": "List",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] }, { "type": "Orvid.UI.Image" },
    { "type": "%s", "inertia": false, "content": { "ref": "Content", "type": "Orvid.UI.Rect" },
      "mCellGo": { "ref": "Cell", "type": "Orvid.SceneObject" } } ],
  "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect" } ] },
    { "name": "Cell", "active": false, "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [%s] } ] } ] })";

class CycleScrollViewTest : public PointerTest {
protected:
    template <class List>
    List& ShowList(std::string_view type, std::string_view cellSize) {
        std::string text(ListText);
        // The type has to go in first, since each search finds the first mark that is left and the
        // size must land in the second.
        text.replace(text.find("%s"), 2, type);
        text.replace(text.find("%s"), 2, cellSize);
        Show(text);
        // The callbacks go in after InitState and before the first refresh, so that measuring
        // draws are logged too. The draw callback sets a cell's length along the list's axis, from
        // `heights` or 50, and leaves its other side alone.
        RunLua(fmt::format(R"lua(
            list = Orvid.SceneObject.Find("List"):GetComponent(Varnu.FindType("{}"))
            heights, drawn, calls = {{}}, {{}}, {{}}
            local axis = "{}"
            list:InitState()
            list:SetCellRefreshFunc(function(cell, i)
                drawn[#drawn + 1] = i
                local rect = cell.transform
                local size = rect.sizeDelta
                if axis == "y" then size.y = heights[i] or 50 else size.x = heights[i] or 50 end
                rect.sizeDelta = size
            end)
            local function recorder(name)
                return function(...)
                    local parts = {{ name }}
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    calls[#calls + 1] = table.concat(parts, " ")
                end
            end
            list:SetTopEndVisibleFunc(recorder("visible"))
            list:SetScrollStopFunc(recorder("stop"))
            list:SetOnTopFunc(recorder("top"))
            list:SetOnBtmFunc(recorder("bottom")))lua",
                           type, type == "CycleScrollViewV" ? "y" : "x"));
        return *SceneObject::Find("List")->GetComponent<List>();
    }

    std::string TakeCalls() { return RunLua<std::string>("local s = table.concat(calls, '; '); calls = {}; return s"); }
    std::string TakeDrawn() { return RunLua<std::string>("local s = table.concat(drawn, ' '); drawn = {}; return s"); }
    // The items that the active cells show, in order.
    static std::vector<int> Shown(const CycleScrollView& list) {
        // Cells past the last item stay in tRttsCell but are inactive. With mIndex 94 and eight
        // cells, k = 7 would be item 101 and is left out.
        std::vector<int> items;
        for (size_t k = 0; k < list.tRttsCell.size(); ++k) {
            if (list.tRttsCell[k]->Owner().ActiveSelf()) items.push_back(list.mIndex + static_cast<int>(k));
        }
        return items;
    }
};

TEST_F(CycleScrollViewTest, AVerticalListCoversTheViewPlusOneCellAndJumpsToTheLastWindow) {
    auto& list = ShowList<CycleScrollViewV>("CycleScrollViewV", "200, 50");
    list.RefreshOnDataChange(100, 1, false);
    // The largest first index measures items 99 down to 93; then items 1 to 8 are drawn.
    EXPECT_EQ(TakeDrawn(), "99 98 97 96 95 94 93 1 2 3 4 5 6 7 8");
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Eight cells of 50 make 400. At 150, half the view's height, the content's top lies on the
    // view's top edge.
    EXPECT_EQ(list.m_Content->Size().y, 400);
    EXPECT_EQ(list.m_Content->AnchoredPosition().y, 150);
    EXPECT_EQ(TakeCalls(), "visible 1 7 1; visible 1 7");
    EXPECT_EQ(list.tRttsCell[1]->Owner().Name(), "Cell2");

    // Item 98 can't come to the top, because the last window starts at 94: seven cells cover the
    // 300 and one cell more. The content now has room for all 100 items, and 5000 - 150 = 4850
    // puts its lower end on the view's lower edge.
    list.JumpToIndex(98);
    EXPECT_EQ(list.mIndex, 94);
    EXPECT_EQ(list.m_Content->Size().y, 5000);
    EXPECT_EQ(list.m_Content->AnchoredPosition().y, 4850);
    EXPECT_EQ(Shown(list), (std::vector<int>{94, 95, 96, 97, 98, 99, 100}));
    EXPECT_EQ(TakeCalls(), "visible 94 100 3; visible 94 100");
}

TEST_F(CycleScrollViewTest, KeepingThePlaceWithFewerItemsThanTheFirstShowsTheLastWindow) {
    auto& list = ShowList<CycleScrollViewV>("CycleScrollViewV", "200, 50");
    list.RefreshOnDataChange(100, 1, false);
    list.JumpToIndex(98);
    TakeDrawn();
    // The place to keep, 94, lies past the new count, so the list falls back to the last window of
    // seven: 10 - 7 + 1 = 4.
    list.RefreshOnDataChange(10, 1, true);
    EXPECT_EQ(list.mIndex, 4);
    EXPECT_EQ(Shown(list), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    // Nothing past the last item is drawn.
    EXPECT_EQ(RunLua<int>("local most = 0; for _, i in ipairs(drawn) do most = math.max(most, i) end return most"), 10);

    // A count below the cells' hides the rest.
    list.RefreshOnDataChange(3, 1, false);
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(CycleScrollViewTest, DraggingRecyclesCellsOfTheirOwnHeightsAndTellsOfTheStopOnce) {
    auto& list = ShowList<CycleScrollViewV>("CycleScrollViewV", "200, 50");
    RunLua("for i = 1, 100, 3 do heights[i] = 80 end");
    list.RefreshOnDataChange(100, 1, false);
    TakeCalls();
    TakeDrawn();
    // Items 1 and 2 take 80 + 50 = 130, so a pull of 140 carries the first one out of view and its
    // cell must take on another item's height.
    Drag(Centre, Centre + Vector2(0, 140), 14);
    EXPECT_GE(list.mIndex, 2);
    // Cell k shows item mIndex + k, and each sits right below the one before it.
    const auto& cells = list.tRttsCell;
    for (size_t k = 1; k < cells.size(); ++k) {
        EXPECT_FLOAT_EQ(cells[k]->AnchoredPosition().y, cells[k - 1]->AnchoredPosition().y - cells[k - 1]->Size().y);
        const int item = list.mIndex + static_cast<int>(k);
        EXPECT_EQ(cells[k]->Size().y, (item - 1) % 3 == 0 ? 80 : 50) << item;
    }
    Frames(3);
    // Reading the log also empties it, so the empty log after three more frames shows that the
    // stop isn't told again.
    EXPECT_THAT(TakeCalls(), testing::EndsWith("stop"));
    Frames(3);
    EXPECT_EQ(TakeCalls(), "");

    // Back to the top: the top is reached again, and the first cell shows item 1.
    Drag(Centre, Centre - Vector2(0, 400), 20);
    Frames(40);
    EXPECT_EQ(list.mIndex, 1);
    EXPECT_THAT(TakeCalls(), HasSubstr("top true"));
}

TEST_F(CycleScrollViewTest, AHorizontalListRunsRightwardsFromItsStart) {
    auto& list = ShowList<CycleScrollViewH>("CycleScrollViewH", "50, 300");
    list.RefreshOnDataChange(100, 1, false);
    EXPECT_EQ(list.tRttsCell.size(), 6u);
    EXPECT_EQ(list.m_Content->AnchoredPosition().x, -100);
    EXPECT_EQ(list.tRttsCell[2]->AnchoredPosition().x, 100);
    // Four cells cover the width and one more follows, so the last window is 96 to 100. The
    // content then ends on the view's right edge, 100 from the middle.
    list.JumpToIndex(99);
    EXPECT_EQ(list.mIndex, 96);
    EXPECT_EQ(list.m_Content->AnchoredPosition().x, 100 - list.m_Content->Size().x);
    TakeCalls();
    Drag(Centre, Centre + Vector2(120, 0), 12);
    Frames(2);
    EXPECT_LT(list.mIndex, 96);
}

TEST_F(CycleScrollViewTest, HostileCallsAreErrors) {
    auto& list = ShowList<CycleScrollViewV>("CycleScrollViewV", "200, 50");
    EXPECT_THAT(ErrorOf([&] { list.RefreshOnDataChange(-1, 1, false); }), HasSubstr("count"));
    EXPECT_THAT(ErrorOf([&] { list.ManualSetCellCount(INT_MAX); }), HasSubstr("count"));
    // Keeping a place the list never had, past the end: the end is shown, and nothing beyond it is drawn.
    list.RefreshOnDataChange(5, INT_MAX, true);
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RunLua<int>("local most = 0; for _, i in ipairs(drawn) do most = math.max(most, i) end return most"), 5);
    // JumpToTop draws cells, and the callback asks the same list to refresh in the middle of that.
    // The error must travel through Lua to the outer call.
    RunLua(R"(list:SetCellRefreshFunc(function(cell, i) list:RefreshOnDataChange(3, 1, false) end))");
    EXPECT_THAT(ErrorOf([&] { list.JumpToTop(); }), HasSubstr("its own draw callback"));
    RunLua(R"(list:SetCellRefreshFunc(function(cell, i) Orvid.Object.DestroyImmediate(cell) end))");
    EXPECT_THAT(ErrorOf([&] { list.RefreshOnDataChange(20, 1, false); }), HasSubstr("destroyed"));
    const Handle<SceneObject> cellTemplate = list.mCellGo;
    list.mCellGo = nullptr;
    // With no cells left, the refresh has to make new ones and so needs the template. The handle
    // above keeps it for the last check.
    list.tRttsCell.clear();
    EXPECT_THAT(ErrorOf([&] { list.RefreshOnDataChange(20, 1, false); }), HasSubstr("no cell template"));

    // Cells of no height would never cover the view: the list stops short of a cell for every item.
    list.mCellGo = cellTemplate;
    RunLua(R"(list:SetCellRefreshFunc(function(cell, i)
                  local size = cell.transform.sizeDelta; size.y = 0; cell.transform.sizeDelta = size end))");
    // The count must lie above 4096 for the limit to be what stops the list. The cells made up to
    // then stay in it.
    EXPECT_THAT(ErrorOf([&] { list.RefreshOnDataChange(10'000, 1, false); }), HasSubstr("more than 4096 cells"));
    EXPECT_EQ(list.tRttsCell.size(), 4096u);
}

}  // namespace
}  // namespace Testing
