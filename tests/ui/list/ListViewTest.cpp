#include "platform/scene/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/list/LoopViewTest.h"
#include "ui/list/LoopListView2.h"

namespace Testing {
namespace {

using namespace Kavrin;

class LoopList : public LoopViewTest {
protected:
    void Start(int count, std::string_view fields = "", std::string_view entryFields = "") {
        list = &LoadView<LoopListView2>(fields, entryFields);
        list->InitListView(count, [this](LoopListView2& view, int index, bool) {
            LoopListViewItem2* item = view.NewListViewItem("ItemTemplate");
            item->CachedRectTransform().SetSizeWithCurrentAnchors(view.MainAxis(), sizeOf(index));
            return Handle<LoopListViewItem2>(item);
        });
        Frames();
    }

    // From the viewport's leading edge to the item's.
    float DepthOf(int index) const {
        const Rectangle area = AreaInView(*list, list->GetShownItemByItemIndex(index));
        const int axis = list->MainAxis();
        return list->Direction() > 0 ? area.Min()[axis] : list->ViewPortSize() - area.Max()[axis];
    }
    int First() const { return list->ItemList().front()->mItemIndex; }
    int Last() const { return list->ItemList().back()->mItemIndex; }

    void Scroll(float distance, int frames = 1) {
        Vector2 shift;
        shift[list->MainAxis()] = -list->Direction() * distance;
        for (; frames > 0; --frames) {
            ScrollBy(*list, shift);
            Frames();
        }
    }

    void ExpectSeamless(float padding = 0) const {
        for (int index = First(); index < Last(); ++index) {
            ASSERT_NEAR(DepthOf(index + 1) - DepthOf(index), sizeOf(index) + padding, 0.1f) << "after " << index;
        }
        EXPECT_EQ(ActiveItemCount(*list), list->ShownItemCount());
    }

    LoopListView2* list = nullptr;
    std::function<float(int)> sizeOf = [](int) { return 50.0f; };
};

TEST_F(LoopList, EveryArrangementScrollsAndJumpsOverItemsOfVaryingSize) {
    sizeOf = [](int index) { return 30.0f + 20 * static_cast<float>(index % 3); };
    const std::pair<std::string, Vector2> cornersOfItem0[] = {
        {"TopToBottom", {82, 270}}, {"BottomToTop", {82, 0}}, {"LeftToRight", {0, 132}}, {"RightToLeft", {170, 132}}};
    for (const auto& [arrangement, corner] : cornersOfItem0) {
        SCOPED_TRACE(arrangement);
        Start(1000, R"("mArrangeType": ")" + arrangement + "\",", R"("mPadding": 5, "mStartPosOffset": 7,)");
        EXPECT_THAT(AreaInView(*list, list->GetShownItemByItemIndex(0)).Min(), IsNear(corner));

        Scroll(55, 60);
        EXPECT_NEAR(DepthOf(60), 0, 0.01f);
        ExpectSeamless(5);
        EXPECT_LT(list->ContainerTrans()->ChildCount(), 20) << "items are used again";

        list->MovePanelToItemIndex(500, 40);
        EXPECT_NEAR(DepthOf(500), 40, 0.01f);
        Scroll(-55, 30);
        EXPECT_NEAR(DepthOf(470), 40, 0.01f) << "sizes learnt on the way back move nothing";
        ExpectSeamless(5);

        list->MovePanelToItemIndex(5000, 0);
        Frames(3);
        EXPECT_NEAR(DepthOf(999), list->ViewPortSize() - 30, 0.01f);
        list->MovePanelToItemIndex(1, 9999);
        Frames(3);
        EXPECT_NEAR(DepthOf(0), 0, 0.01f);
    }
}

TEST_F(LoopList, ReportsItsEndsAndFollowsItsCount) {
    Start(0);
    std::string heard;
    list->mOnReachHead = [&](bool isIn) { heard += isIn ? "H" : "h"; };
    list->mOnReachTail = [&](bool isIn) { heard += isIn ? "T" : "t"; };
    list->SetListItemCount(1, false);
    EXPECT_EQ(std::exchange(heard, ""), "T");

    list->SetListItemCount(30, false);
    Scroll(50, 24);
    EXPECT_EQ(heard, "hTT");
    EXPECT_EQ(list->ContainerTrans()->Size().y, 1500);

    list->SetListItemCount(40, false);
    Frames();
    EXPECT_EQ(DepthOf(24), 0);
    EXPECT_EQ(Last(), 33);
    list->SetListItemCount(10, false);
    Frames(2);
    EXPECT_EQ(DepthOf(9), 250);
    ExpectSeamless();
    list->SetListItemCount(0, false);
    EXPECT_EQ(ActiveItemCount(*list), 0);
}

TEST_F(LoopList, AnEndlessListHasNoTail) {
    Start(-1);
    list->mOnReachTail = [](bool) { ADD_FAILURE(); };
    list->SetSupportScrollBar(true);
    EXPECT_FALSE(list->SupportScrollBar());
    Scroll(-50, 40);
    EXPECT_EQ(DepthOf(-40), 0);
    list->MovePanelToItemIndex(7000, 0);
    list->SetListItemCount(-2, false);
    EXPECT_EQ(DepthOf(7000), 0);
    ExpectSeamless();
    list->MovePanelToItemIndex(INT32_MAX, 0);
    EXPECT_EQ(Last(), INT32_MAX);
}

TEST_F(LoopList, ScrollbarSupportCanBeSwitchedOnLater) {
    Start(100, R"("mSupportScrollBar": false,)");
    Scroll(50, 20);
    list->SetSupportScrollBar(true);
    Scroll(50, 2);
    EXPECT_EQ(DepthOf(22), 0);
}

TEST_F(LoopList, RefreshesKeepThePlaceAndTakeUpNewSizes) {
    Start(100);
    Scroll(50, 20);
    const int first = First();
    const float depth = DepthOf(first);
    const int objects = list->ContainerTrans()->ChildCount();

    sizeOf = [](int index) { return index == 21 ? 80.0f : 50.0f; };
    list->RefreshItemByItemIndex(21);
    ExpectSeamless();
    sizeOf = [](int) { return 60.0f; };
    list->RefreshAllShownItem();
    ExpectSeamless();
    EXPECT_EQ(list->ContainerTrans()->ChildCount(), objects);

    sizeOf = [](int) { return 40.0f; };
    list->mOnItemRefresh = [](LoopListView2&, LoopItem& item, int, bool) {
        item.CachedRectTransform().SetSizeDelta({50, 40});
    };
    list->RefreshAllShowItemWithoutRecycle(false);
    ExpectSeamless();

    EXPECT_EQ(DepthOf(first), depth);

    Frames();
    const Handle<LoopItem> old = list->GetShownItemByIndex(0);
    const std::pair place(First(), DepthOf(First()));
    list->GetItemPrefabConfData("ItemTemplate")->mPadding = 3;
    list->OnItemPrefabChanged("ItemTemplate");
    EXPECT_FALSE(old);
    ExpectSeamless(3);
    EXPECT_EQ(DepthOf(place.first), place.second);
}

TEST_F(LoopList, SnapsToTheNearestItemAndToADistantTarget) {
    for (const std::string arrangement : {"TopToBottom", "LeftToRight"}) {
        Start(200, R"("mItemSnapEnable": true, "mViewPortSnapPivot": [0.5, 0.5], "mItemSnapPivot": [0.5, 0.5],
                      "mSmoothDumpRate": 0.05, "mArrangeType": ")" +
                       arrangement + "\",");
        const float centred = list->ViewPortSize() / 2 - 25;
        std::vector<int> finished;
        list->MovePanelToItemIndex(20, centred + 15);
        list->mOnSnapItemFinished = [&](LoopListView2&, LoopItem& item) { finished.push_back(item.mItemIndex); };
        Frames(30);
        EXPECT_NEAR(DepthOf(20), centred, 0.01f);

        list->SetSnapTargetItemIndex(60, 1200);
        Frames(40);
        EXPECT_LT(list->CurSnapNearestItemIndex(), 45);
        Frames(70);
        EXPECT_NEAR(DepthOf(60), centred, 0.01f);
        EXPECT_THAT(finished, ElementsAre(20, 60));

        Scroll(60);
        list->FinishSnapImmediately();
        EXPECT_NEAR(DepthOf(61), centred, 0.01f);
    }
}

TEST_F(LoopList, ADragKeepsItemsAndOutlastsAShiftOfTheContent) {
    Start(1000, R"("mItemSnapEnable": true,)");
    list->MovePanelToItemIndex(500, 0);
    const Ref<UI::PointerEventData> drag = New<UI::PointerEventData>();
    list->ScrollRect()->OnBeginDrag(*drag);
    list->OnBeginDrag(*drag);
    const int last = Last();
    for (int step = 0; step < 20; ++step) {
        drag->position.y -= 42;
        list->ScrollRect()->OnDrag(*drag);
        list->OnDrag(*drag);
        Time::SetTimeScale(step % 2 ? 0.0f : 1.0f);
        Frames();
        list->OnItemSizeChanged(500);
        EXPECT_TRUE(list->ScrollRect()->m_Velocity.IsFinite());
    }
    EXPECT_NEAR(DepthOf(500), 840, 0.1f);
    EXPECT_EQ(Last(), last);
}

TEST_F(LoopList, FadesItemsAtTheViewportsEdges) {
    Start(100, R"("mItemAlphaEnable": true,)");
    Scroll(90);
    const auto alphaOf = [&](int index) { return list->GetShownItemByItemIndex(index)->CachedCanvasGroup().alpha; };
    EXPECT_THAT((std::array{alphaOf(0), alphaOf(1), alphaOf(2), alphaOf(8)}),
                testing::Pointwise(testing::FloatNear(0.001f), {0.0f, 0.7f, 1.0f, 0.3f}));
}

TEST_F(LoopList, ReportsFaultsOfItsSetUp) {
    sizeOf = [](int) { return 0.0f; };
    Start(5, R"("mDistanceForRecycle1": 200,)");
    list->mItemPrefabDataList.push_back(New<ItemPrefabConfData>());
    list->InitListView(2, nullptr);
    Frames();
    const char* distances = "mDistanceForRecycle1 should be bigger than mDistanceForNew1";
    EXPECT_THAT(TakeErrors(),
                ElementsAre(distances, distances, "A item prefab with name ItemTemplate has existed!",
                            "A item prefab is null ", "LoopListView2.InitListView method can be called only once."));
    EXPECT_EQ(list->ItemTotalCount(), 2);
    EXPECT_THROW(list->GetShownItemByIndexWithoutCheck(0), Error);
    EXPECT_THROW(list->SetListItemCount(INT32_MAX, false), Error);
}

TEST(LoopPositions, FollowSizesAcrossGroups) {
    ItemPosMgr index(10);
    index.SetItemMaxCount(250);
    index.SetItemSize(99, 30);
    EXPECT_EQ(index.GetItemPos(100), 1020);
    EXPECT_EQ(index.GetItemIndexAndPosAtGivenPos(2515)->index, 249);
    EXPECT_FALSE(index.GetItemIndexAndPosAtGivenPos(2521));
    index.SetItemMaxCount(310);
    EXPECT_EQ(index.TotalSize(), 2620) << "the slots added to the last group start without a size";
    EXPECT_EQ(index.GetItemPos(301), 2530);

    ItemPosMgr unsized(0);
    unsized.SetItemMaxCount(1000);
    unsized.SetItemSize(0, 10);
    EXPECT_EQ(unsized.GetItemIndexAndPosAtGivenPos(10)->index, 0);
}

}  // namespace
}  // namespace Testing
