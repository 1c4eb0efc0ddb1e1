// A frame of scrolling a recycling list of 100,000 entries, against the same with 100.
#include "bench/Pair.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneFile.h"
#include "ui/scroll/QvUIScrollRect.h"

namespace {

using namespace Morvane;

// Far more and only slightly more entries than Stretch: the scrolled range is the same on both
// sides, so a difference in time comes from the count alone.
constexpr int Many = 100'000, Few = 100;
// Both counts have room for this many entries, so both sides recycle as many items.
constexpr int Stretch = 60;
// At the step of 1/60 s this comes to 40 units a frame, less than the 50 of one item.
constexpr float Speed = 2400;

constexpr std::string_view ListText = R"({ "name": "List", "components": [
    { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] },
    { "type": "Morvane.QvUIScrollRect", "enableLoadAnimation": false } ],
  "children": [
    { "name": "ItemRoot", "components": [
        { "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1] },
        { "type": "Orvid.UI.VerticalLayoutGroup", "childControlHeight": true } ] },
    { "name": "ItemTemplate", "components": [
        { "type": "Orvid.UI.Rect" }, { "type": "Orvid.UI.LayoutElement", "preferredHeight": 50 } ] } ] })";

Bench::Pair::Side Scrolling(int count) {
    return [=](benchmark::State& state) {
        Engine engine({.step = 1.0 / 60, .drawsFrames = false});
        SceneObject& object = ReadTemplate({ListText, "list"});
        object.BringToLife(nullptr);
        QvUIScrollRect& list = *object.GetComponent<QvUIScrollRect>();
        int draws = 0;
        list.onItemDraw = [&](UI::Rect&, int, QvUIScrollRect::FromHeadTail, bool) { ++draws; };
        list.dataTotalCount = count;
        list.DoRefreshToTarget(QvUIScrollRect::RefreshTo::Solid, 0, QvUIScrollRect::ScrollTo::None);
        float speed = Speed;
        for (auto _ : state) {
            // The list runs to and fro: forward from entry 0, back once entry 60 is reached. The
            // velocity is written again before each frame, so nothing that a frame does to it
            // carries over.
            if (list.DataPosHead() == 0) speed = Speed;
            if (list.DataPosTail() >= Stretch) speed = -Speed;
            list.m_Velocity = {0, speed};
            engine.RunFrame();
        }
        // A list that stands still would cost the same with either count and pass the comparison
        // unnoticed.
        if (draws < state.iterations() / 2) state.SkipWithError("the list did not scroll");
    };
}

const Bench::Pair list("ListScroll", 1.2, Scrolling(Many), Scrolling(Few));

}  // namespace
