#include "tests/support/PointerTest.h"
#include "ui/list/ScrollViewVarnu.h"

namespace Testing {
namespace {

using namespace Morvane;

using LoopInput = PointerTest;

TEST_F(LoopInput, SnappingWaitsForAFlingAndForTheScrollbar) {
    SceneObject& object = Show(R"({ "name": "View", "components": [
        { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] }, { "type": "Orvid.UI.Image" },
        { "type": "Orvid.UI.ScrollView", "verticalScrollbar": { "ref": "Bar", "type": "Orvid.UI.Scrollbar" } },
        { "type": "Kavrin.LoopListView2", "mItemSnapEnable": true, "mSmoothDumpRate": 0.05,
          "mItemDefaultWithPaddingSize": 50, "mItemPrefabDataList": [ { "mItemPrefab": { "ref": "ItemTemplate" } } ] } ],
      "children": [
        { "name": "ItemRoot", "components": [ { "type": "Orvid.UI.Rect" } ] },
        { "name": "ItemTemplate", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 50] } ] },
        { "name": "Bar", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [20, 300], "anchoredPosition": [110, 0] },
            { "type": "Orvid.UI.Image" }, { "type": "Orvid.UI.Scrollbar" } ] } ] })");
    object.AddComponent<ScrollViewVarnu>().InitView(500, ScrollViewVarnu::ScrollType::List);
    Kavrin::LoopListView2& list = *object.GetComponent<Kavrin::LoopListView2>();
    const auto scrolled = [&] { return list.ContainerTrans()->AnchoredPosition().y; };
    std::string heard;
    list.mOnBeginDragAction = [&] { heard += "begin "; };
    list.mOnEndDragAction = [&] { heard += "end"; };

    Drag(MiddleOf(object), MiddleOf(object) + Vector2(0, 130), 5);
    Frames(150);
    EXPECT_EQ(heard, "begin end");
    const float rest = scrolled();
    EXPECT_GT(rest, 200);
    EXPECT_NEAR(std::remainder(rest, 50), 0, 0.01f);

    Press(MiddleOf(*object.FindChild("Bar")));
    list.ContainerTrans()->SetAnchoredPosition({0, rest + 10});
    Frames(30);
    EXPECT_NEAR(scrolled(), rest + 10, 0.01f);
    Release();
    Frames(30);
    EXPECT_NEAR(scrolled(), rest, 0.01f);
}

}  // namespace
}  // namespace Testing
