// A frame of scrolling a list view and a grid view of 100,000 entries, against the same with 100.
#include "bench/Pair.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneFile.h"
#include "ui/list/ScrollViewVarnu.h"

namespace {

using namespace Morvane;
using ScrollType = ScrollViewVarnu::ScrollType;

constexpr int Many = 100'000, Few = 100;
// Both counts have room for this stretch, so both sides recycle as many items.
constexpr float Stretch = 800, Speed = 40;

SceneObject& LoadView(ScrollType type) {
    const std::string view = type == ScrollType::List ? R"("Kavrin.LoopListView2")"
                                                      : R"("Kavrin.LoopGridView", "mFixedRowOrColumnCount": 4)";
    const std::string text = R"({ "name": "View", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] },
        { "type": )" + view + R"(, "mItemPrefabDataList": [ { "mItemPrefab": { "ref": "ItemTemplate" } } ] } ],
      "children": [ { "name": "ItemRoot", "components": [ { "type": "Orvid.UI.Rect" } ] },
        { "name": "ItemTemplate", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [50, 50] } ] } ] })";
    SceneObject& object = ReadTemplate({text, "view"});
    object.BringToLife(nullptr);
    return object;
}

Bench::Pair::Side Scrolling(ScrollType type, int count) {
    return [=](benchmark::State& state) {
        Engine engine({.step = 1.0 / 60, .drawsFrames = false});
        SceneObject& object = LoadView(type);
        ScrollViewVarnu& adaptor = object.AddComponent<ScrollViewVarnu>();
        if (type == ScrollType::List) {
            // Each item comes back with another size, which keeps the position index at work.
            adaptor.onItemDraw = [draws = 0](UI::Rect& rect, int, bool) mutable {
                rect.SetSizeDelta({50, static_cast<float>(45 + ++draws % 11)});
            };
        }
        adaptor.InitView(count, type);
        UI::Rect& content = *UI::Rect::Of(object.FindChild("ItemRoot"));
        float speed = Speed;
        for (auto _ : state) {
            const float scrolled = content.AnchoredPosition().y;
            if (scrolled >= Stretch || scrolled <= 0) speed = scrolled <= 0 ? Speed : -Speed;
            content.SetAnchoredPosition({0, scrolled + speed});
            engine.RunFrame();
        }
    };
}

const Bench::Pair list("LoopListScroll", 1.5, Scrolling(ScrollType::List, Many), Scrolling(ScrollType::List, Few));
const Bench::Pair grid("GridScroll", 1.2, Scrolling(ScrollType::Grid, Many), Scrolling(ScrollType::Grid, Few));

}  // namespace
