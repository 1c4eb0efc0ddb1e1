// A frame of scrolling the second framework's recycling lists around item 50,000 of 100,000, with items of their own
// sizes, against the same around item 50 of 100: the lists of variable cells, and the lists with a fixed pool.
#include "bench/Pair.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneFile.h"
#include "platform/script/LuaState.h"
#include "second/widgets/CycleScrollRect.h"
#include "second/widgets/CycleScrollView.h"

namespace {

using namespace Orvid;
using Zelkin::Utility::CycleScrollRect::VerticalScrollView;

constexpr int Many = 100'000, Few = 100;
// Both counts have room for this many items past the first shown, so both sides recycle as many cells.
constexpr int Stretch = 30;
constexpr float Speed = 1800;
// Every this many items one is taller than the rest.
constexpr int TallEvery = 7;

SceneObject& LoadList(std::string_view type, std::string_view cellField) {
    const std::string text =
        fmt::format(R"({{ "name": "List", "components": [
        {{ "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] }},
        {{ "type": "{}", "horizontal": false, "content": {{ "ref": "Content", "type": "Orvid.UI.Rect" }},
          "{}": {{ "ref": "Cell", "type": "{}" }} }} ],
      "children": [ {{ "name": "Content", "components": [ {{ "type": "Orvid.UI.Rect" }} ] }},
        {{ "name": "Cell", "active": false, "components": [ {{ "type": "Orvid.UI.Rect", "sizeDelta": [200, 50] }} ] }} ] }})",
                    type, cellField, cellField == "mCellGo" ? "Orvid.SceneObject" : "Orvid.UI.Rect");
    SceneObject& object = ReadTemplate({text, "list"});
    object.BringToLife(nullptr);
    return object;
}

// Runs frames with the list gliding back and forth over the items from `first` on.
template <class List>
void Glide(benchmark::State& state, Engine& engine, List& list, int first, const std::function<void()>& keepGoing) {
    float speed = Speed;
    int changes = 0, last = list.mIndex;
    for (auto _ : state) {
        changes += list.mIndex != last ? 1 : 0;
        last = list.mIndex;
        if (list.mIndex <= first) speed = Speed;
        if (list.mIndex >= first + Stretch) speed = -Speed;
        list.m_Velocity = {0, speed};
        keepGoing();
        engine.RunFrame();
    }
    if (changes < state.iterations() / 100) state.SkipWithError("the list did not scroll");
}

Bench::Pair::Side VariableCells(int count) {
    return [=](benchmark::State& state) {
        Engine engine({.step = 1.0 / 60, .drawsFrames = false});
        Varnu::LuaState lua;
        auto& list = *LoadList("CycleScrollViewV", "mCellGo").GetComponent<CycleScrollViewV>();
        list.InitState();
        list.SetCellRefreshFunc(lua.DoString<Varnu::LuaFunction>(fmt::format(R"(
            return function(cell, i)
                local rect = cell.transform
                local size = rect.sizeDelta
                size.y = i % {} == 0 and 80 or 50
                rect.sizeDelta = size
            end)",
                                                                             TallEvery)));
        const int first = count / 2;
        list.RefreshOnDataChange(count, first, false);
        Glide(state, engine, list, first, [&] {
            list.bDragEnd = true;
            list.bStopped = false;
        });
    };
}

Bench::Pair::Side FixedPool(int count) {
    return [=](benchmark::State& state) {
        Engine engine({.step = 1.0 / 60, .drawsFrames = false});
        Varnu::LuaState lua;
        auto& list = *LoadList("Zelkin.Utility.CycleScrollRect.VerticalScrollView", "mCellTrans")
                          .GetComponent<VerticalScrollView>();
        // The scripts fill every slot of the pool on each change of the first item.
        const auto refresh = lua.DoString<Varnu::LuaFunction>(R"(
            return function(first, filled, pool)
                for k = 0, filled - 1 do local slot = pool[k] end
            end)");
        list.Init("Row", {}, refresh, {}, {}, {}, {}, {});
        for (int item = TallEvery; item <= count; item += TallEvery) list.SetSpecialSize(item, 80);
        const int first = count / 2;
        list.RefreshScrollView(count, first, false);
        Glide(state, engine, list, first, [&] { list.mDragTimes = 1; });
    };
}

const Bench::Pair variable("VariableListScroll", 1.2, VariableCells(Many), VariableCells(Few));
const Bench::Pair pool("CycleScroll", 1.2, FixedPool(Many), FixedPool(Few));

}  // namespace
