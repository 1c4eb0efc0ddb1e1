#include <gtest/gtest.h>

#include "second/shell/LuaBehaviour.h"
#include "second/widgets/CycleScrollRect.h"
#include "tests/support/PointerTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::Utility::CycleScrollRect::HorizontalScrollView;
using Zelkin::Utility::CycleScrollRect::VerticalScrollView;

// A view 200 by 300 in the middle of the screen, with cells of 100 by 100 by default.
constexpr std::string_view ListText = R"({ "name": "List",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] }, { "type": "Orvid.UI.Image" },
    { "type": "Zelkin.Utility.CycleScrollRect.%s", "inertia": false, "horizontal": %s, "vertical": true,
      "content": { "ref": "Content", "type": "Orvid.UI.Rect" }, "mCellTrans": { "ref": "Cell", "type": "Orvid.UI.Rect" } } ],
  "children": [ { "name": "Content", "components": [ { "type": "Orvid.UI.Rect" } ] },
    { "name": "Cell", "active": false, "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [%s] } ] } ] })";

class CycleScrollRectTest : public PointerTest {
protected:
    template <class List>
    List& ShowList(std::string_view type, std::string_view cellSize = "100, 100") {
        std::string text(ListText);
        for (const std::string_view part :
             {type, std::string_view(type == "VerticalScrollView" ? "false" : "true"), cellSize}) {
            text.replace(text.find("%s"), 2, part);
        }
        Show(text);
        RunLua(fmt::format(R"lua(
            list = Orvid.SceneObject.Find("List"):GetComponent(Varnu.FindType("Zelkin.Utility.CycleScrollRect.{}"))
            calls = {{}}
            function recorder(name)
                return function(...)
                    local parts = {{ name }}
                    for i = 1, select("#", ...) do
                        local v = select(i, ...)
                        parts[#parts + 1] = type(v) == "number" and string.format("%g", v)
                            or type(v) == "userdata" and "pool" or tostring(v)
                    end
                    calls[#calls + 1] = table.concat(parts, " ")
                end
            end)lua",
                           type));
        return *SceneObject::Find("List")->GetComponent<List>();
    }

    std::string TakeCalls() { return RunLua<std::string>("local s = table.concat(calls, '; '); calls = {}; return s"); }
    static int ActiveSlots(const Zelkin::Utility::CycleScrollRect::CycleScrollRectBase& list) {
        int active = 0;
        for (const auto& slot : *list.mCycleCellPool.at(list.mCellName)) active += slot->ActiveSelf() ? 1 : 0;
        return active;
    }
};

TEST_F(CycleScrollRectTest, AVerticalPoolCoversTheViewAndShowsTheEndForARequestInTheLastWindow) {
    auto& list = ShowList<VerticalScrollView>("VerticalScrollView");
    RunLua(
        R"(list:Init("Row", function(pool) initPool = pool; recorder("init")(pool) end, recorder("refresh"), recorder("endAdd"), recorder("end"),
                        recorder("topAdd"), recorder("top"), recorder("show")))");
    list.RefreshScrollView(3, 1, false);
    EXPECT_EQ(list.mCount, 5);
    EXPECT_EQ(ActiveSlots(list), 3);
    EXPECT_EQ(TakeCalls(), "init pool; refresh 1 3 pool");
    list.ManualScroll();
    EXPECT_EQ(TakeCalls(), "show 0");

    list.RefreshScrollView(50, 49, false);
    EXPECT_EQ(list.mIndex, 46);
    EXPECT_EQ(list.m_Content->AnchoredPosition().y, 5000 - 150);
    EXPECT_EQ(TakeCalls(), "refresh 46 5 pool");
    const auto& pool = *list.mCycleCellPool.at("Row");
    ASSERT_EQ(pool.size(), 5u);
    EXPECT_EQ(pool[4]->GetTransform().Name(), "Row4");
    // What the first call was given is the pool itself.
    EXPECT_EQ(RunLua<int>("return #initPool"), 5);
    // Slot k sits below the items before item 46 + k.
    EXPECT_EQ(UI::Rect::Of(*pool[1])->AnchoredPosition().y, 2500 - 4600);
    EXPECT_NE(pool[0]->GetComponent<Zelkin::LuaBehaviour>(), nullptr);

    list.RefreshScrollView(50, 10, false);
    EXPECT_EQ(list.m_Content->AnchoredPosition().y, 150 + 900);
    EXPECT_EQ(TakeCalls(), "refresh 10 5 pool");
}

TEST_F(CycleScrollRectTest, PullingPastEitherEndReportsTheDistanceAndLettingGoThereAsksForMore) {
    auto& list = ShowList<VerticalScrollView>("VerticalScrollView");
    RunLua(
        R"(list:Init("Row", nil, nil, recorder("endAdd"), recorder("end"), recorder("topAdd"), recorder("top"), nil))");
    for (const auto& [first, pull, edge, more] :
         {std::tuple{1, -60.0f, "top", "topAdd"}, {49, 60.0f, "end", "endAdd"}}) {
        list.RefreshScrollView(50, first, false);
        TakeCalls();
        Press(Centre);
        MoveTo(Centre + Vector2(0, pull), 6);
        const auto distances = RunLua<std::vector<double>>(fmt::format(
            "local d = {{}} for _, c in ipairs(calls) do d[#d + 1] = tonumber(c:match('^{} (.+)')) end return d",
            edge));
        ASSERT_GE(distances.size(), 3u) << edge;
        EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end())) << edge;
        EXPECT_GT(distances.back(), 10) << edge;
        Release();
        Frames(10);
        EXPECT_EQ(RunLua<int>(fmt::format(
                      "local n = 0 for _, c in ipairs(calls) do if c == '{}' then n = n + 1 end end return n", more)),
                  1)
            << edge;
    }
}

TEST_F(CycleScrollRectTest, TheRunningEstimateOfSpecialHeightsMatchesTheStepByStepOne) {
    auto& list = ShowList<VerticalScrollView>("VerticalScrollView", "200, 50");
    RunLua(R"(list:Init("Row", nil, nil, nil, nil, nil, nil, nil))");
    const auto stepByStep = [&](float position) {
        const float h = list.mCellSize.y, a = (position - list.mViewSize.y / 2) / h;
        float s = 0;
        int b = 0;
        for (int i = 1; i <= static_cast<int>(a); ++i) {
            if (s - h * static_cast<float>(b) >= h || s + h * static_cast<float>(b) <= -h) {
                ++b;
            } else if (list.mSpecHeight.contains(i - b)) {
                s += h - list.mSpecHeight.at(i - b);
            }
        }
        return static_cast<int>(a + s / h);
    };
    list.RefreshScrollView(2000, 1, false);
    for (const auto& specials : {std::vector<std::pair<int, float>>{},
                                 {{3, 200}, {4, 10}, {40, 500}, {41, 120}, {900, 0}},
                                 {{1, 20}, {2, 20}, {3, 20}, {7, 300}, {1500, 75}}}) {
        list.ResetSpecialSize();
        for (const auto& [index, size] : specials) list.SetSpecialSize(index, size);
        for (float position = -200; position < 110'000; position += 37.5f) {
            ASSERT_EQ(list.EstimatedFirst(position), stepByStep(position)) << position;
        }
    }
    EXPECT_THAT(ErrorOf([&] { list.SetSpecialSize(0, 10); }), HasSubstr("index"));
}

TEST_F(CycleScrollRectTest, AHorizontalListPassesACellAfterATenthMoreAndForgetsAnEarlierJumpToTheEnd) {
    auto& list = ShowList<HorizontalScrollView>("HorizontalScrollView", "50, 300");
    RunLua(R"(list:Init("Column", nil, recorder("refresh"), nil, nil, recorder("show")))");
    EXPECT_EQ(list.mCount, 6);
    list.RefreshScrollView(40, 39, false);
    EXPECT_TRUE(list.bShowOver);
    EXPECT_EQ(list.mIndex, 36);
    EXPECT_EQ(list.m_Content->AnchoredPosition().x, 100);
    list.RefreshScrollView(40, 1, false);
    EXPECT_FALSE(list.bShowOver);
    EXPECT_EQ(list.mIndex, 1);
    const float start = list.m_Content->AnchoredPosition().x;
    EXPECT_EQ(start, 2000 - 100);
    TakeCalls();

    for (const auto& [moved, first] : {std::pair{54.0f, 1}, {56.0f, 2}, {110.0f, 3}}) {
        list.m_Content->SetAnchoredPosition(Vector2(start - moved, 0));
        list.ManualScroll();
        EXPECT_EQ(list.mIndex, first) << moved;
    }
    EXPECT_EQ(TakeCalls(), "show 0; show 0; refresh 2 6 pool; show 0; refresh 3 6 pool");
    const auto& pool = *list.mCycleCellPool.at("Column");
    EXPECT_EQ(pool[0]->GetTransform().LocalPosition().x, 100 - 2000);

    // Fewer items than fill the view: the end is the start, and the first slot still shows item 1.
    list.RefreshScrollView(3, 2, false);
    EXPECT_EQ(list.mIndex, 1);
    EXPECT_THAT(TakeCalls(), HasSubstr("refresh 1 3 pool"));
}

TEST_F(CycleScrollRectTest, KeepingThePlaceAfterItemsWereRemovedShowsTheLastItemsThatAreThere) {
    // The view holds 3 rows or 4 columns; the pools hold 5 and 6 slots.
    struct Case {
        std::string_view type, cellSize;
        int before, after, first;
        std::string told;
        int active;
        float firstSlotAt;
    };
    const Case cases[] = {
        // The last window of 48 rows; slot 0 lies below rows 1 to 43.
        {"VerticalScrollView", "100, 100", 50, 48, 44, "refresh 44 5 pool", 5, 2400 - 4300},
        {"VerticalScrollView", "100, 100", 50, 3, 1, "refresh 1 3 pool", 5, 150},
        // The end of 20 columns as a jump there lays it out: slot 0 after 15 columns. Slots beyond the number to fill
        // keep what they showed.
        {"HorizontalScrollView", "50, 300", 40, 20, 16, "refresh 16 6 pool", 5, 750 - 1000},
        {"HorizontalScrollView", "50, 300", 40, 4, 1, "refresh 1 4 pool", 5, 0 - 200},
    };
    for (const Case& test : cases) {
        auto& list = ShowList<Zelkin::Utility::CycleScrollRect::CycleScrollRectBase>(test.type, test.cellSize);
        const bool vertical = test.type == "VerticalScrollView";
        RunLua(vertical ? R"(list:Init("Row", nil, recorder("refresh"), nil, nil, nil, nil, nil))"
                        : R"(list:Init("Row", nil, recorder("refresh"), nil, nil, nil))");
        const auto refresh = [&](int count, int first, bool keep) {
            if (vertical) return static_cast<VerticalScrollView&>(list).RefreshScrollView(count, first, keep);
            static_cast<HorizontalScrollView&>(list).RefreshScrollView(count, first, keep);
        };
        refresh(test.before, test.before - 1, false);
        TakeCalls();
        refresh(test.after, 1, true);
        EXPECT_EQ(list.mIndex, test.first) << test.type << " " << test.after;
        EXPECT_EQ(TakeCalls(), test.told) << test.type << " " << test.after;
        EXPECT_EQ(ActiveSlots(list), test.active) << test.type << " " << test.after;
        const auto& slot = *UI::Rect::Of(*list.mCycleCellPool.at("Row")->at(0));
        EXPECT_EQ(vertical ? slot.AnchoredPosition().y : slot.LocalPosition().x, test.firstSlotAt) << test.type;
        Object::DestroyImmediate(SceneObject::Find("List"));
    }
}

TEST_F(CycleScrollRectTest, MistakesAreLoggedOrRaised) {
    auto& vertical = ShowList<VerticalScrollView>("VerticalScrollView", "200, 0");
    vertical.m_Horizontal = true;
    RunLua(R"(list:Init("Row", nil, nil, nil, nil, nil, nil, nil))");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("请不要勾选水平滚动选项 horizontal ")));
    vertical.m_Horizontal = false;
    RunLua(R"(list:Init("Row", nil, nil, nil, nil, nil, nil, nil))");
    EXPECT_THAT(ErrorOf([&] { vertical.RefreshScrollView(10, 1, false); }), HasSubstr("no size"));
    vertical.RefreshScrollView(1, 2, false);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the begin index can not be larger than the data length ! ")));
    EXPECT_THAT(ErrorOf([&] { vertical.RefreshScrollView(INT_MAX, 1, false); }), HasSubstr("count"));
    vertical.mCellSize.y = 100;
    RunLua(R"(list.mRefreshLuaFunc = function() list:RefreshScrollView(5, 1, false) end)");
    EXPECT_THAT(ErrorOf([&] { vertical.RefreshScrollView(10, 1, false); }), HasSubstr("from its own callbacks"));
    vertical.mCellTrans = nullptr;
    RunLua(R"(list:Init("Row", nil, nil, nil, nil, nil, nil, nil))");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("请先再编辑器给scrollview设置cell对象: Row")));
}

}  // namespace
}  // namespace Testing
