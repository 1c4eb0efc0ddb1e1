#include "tests/ui/list/LoopViewTest.h"
#include "ui/list/LoopGridView.h"

namespace Testing {
namespace {

using namespace Kavrin;

class LoopGrid : public LoopViewTest {
protected:
    void Start(int count, std::string_view fields, std::string_view entryFields = "") {
        grid = &LoadView<LoopGridView>(fields, entryFields);
        grid->InitGridView(count, [this](LoopGridView& view, int index, bool) {
            fetched.push_back(index);
            return Handle<LoopGridViewItem>(view.NewListViewItem("ItemTemplate"));
        });
        fetched.clear();
    }
    std::vector<int> FetchedInAFrame() {
        fetched.clear();
        Frames();
        return fetched;
    }
    Vector2 CornerOf(int index) const { return AreaInView(*grid, grid->GetShownItemByItemIndex(index)).Min(); }

    LoopGridView* grid = nullptr;
    std::vector<int> fetched;
};

TEST_F(LoopGrid, EveryArrangementStartsAtItsCornerAndJumpsToTheOppositeOne) {
    // The bottom-left corners of the first cell, and of the last one after a jump to it.
    const std::tuple<std::string, Vector2, Vector2> cases[] = {
        {"TopLeftToBottomRight", {1, 247}, {148, 4}},
        {"BottomLeftToTopRight", {1, 4}, {148, 247}},
        {"TopRightToBottomLeft", {148, 247}, {1, 4}},
        {"BottomRightToTopLeft", {148, 4}, {1, 247}},
    };
    for (const auto& [arrangement, first, last] : cases) {
        for (const std::string fixedType : {"ColumnCountFixed", "RowCountFixed"}) {
            SCOPED_TRACE(arrangement + " " + fixedType);
            Start(2000, R"("mFixedRowOrColumnCount": 20, "mItemPadding": [10, 20], "mGridFixedType": ")" + fixedType +
                            R"(", "mPadding": { "left": 1, "right": 2, "top": 3, "bottom": 4 }, "mArrangeType": ")" +
                            arrangement + "\",");
            Frames();
            EXPECT_THAT(CornerOf(0), IsNear(first));
            EXPECT_EQ(Vector2::Distance(CornerOf(0), CornerOf(1)), fixedType == "RowCountFixed" ? 70 : 60);
            EXPECT_EQ(ActiveItemCount(*grid), 5 * 5);

            grid->MovePanelToItemByIndex(9999, 0, 0);
            Frames(2);
            EXPECT_THAT(CornerOf(1999), IsNear(last));
            EXPECT_FALSE(grid->GetShownItemByItemIndex(0));
            EXPECT_LE(grid->ContainerTrans()->ChildCount(), 30);
        }
    }
}

TEST_F(LoopGrid, FollowsItsCountAndItsSettings) {
    Start(3, R"("mFixedRowOrColumnCount": 4,)", R"("mInitCreateCount": 5,)");
    EXPECT_EQ(ActiveItemCount(*grid), 0);
    EXPECT_EQ(grid->ContainerTrans()->Size(), Vector2(150, 50));
    grid->SetListItemCount(10, false);
    EXPECT_EQ(grid->ContainerTrans()->Size(), Vector2(200, 150));
    grid->SetListItemCount(9, false);
    grid->SetListItemCount(-1, false);
    EXPECT_EQ(ActiveItemCount(*grid), 9);
    EXPECT_EQ(grid->GetShownItemByRowColumn(1, 2)->mNextItem->mItemIndex, 7);
    EXPECT_FALSE(grid->GetShownItemByItemIndex(8)->mNextItem);

    const LoopItem* fifth = grid->GetShownItemByItemIndex(5);
    grid->RefreshAllShownItem();
    EXPECT_EQ(grid->GetShownItemByItemIndex(5), fifth);

    grid->Padding()->left = 9;
    grid->SetPadding(*grid->Padding());
    EXPECT_THAT(FetchedInAFrame(), IsEmpty());
    grid->SetGridFixedGroupCount(GridFixedType::RowCountFixed, 2);
    EXPECT_EQ(FetchedInAFrame().size(), 9u);
    EXPECT_EQ(grid->GetRowColumnByItemIndex(5), RowColumnPair({1, 2}));
}

TEST_F(LoopGrid, SpreadsCreationOverFrames) {
    Start(8, R"("mFixedRowOrColumnCount": 3, "mItemFrameNewEnable": true,)");
    EXPECT_THAT(FetchedInAFrame(), IsEmpty());
    grid->EnableItemFrameNew(true, 2, 0);
    EXPECT_THAT(FetchedInAFrame(), ElementsAre(0, 1));
    EXPECT_THAT(FetchedInAFrame(), ElementsAre(2, 3));
    Frames(2);

    grid->SetItemFrameLoadType(1);
    grid->RecycleAllItem();
    EXPECT_THAT(FetchedInAFrame(), ElementsAre(0, 3));
    EXPECT_THAT(FetchedInAFrame(), ElementsAre(1, 4));
    grid->SetItemFrameLoadType(0);
    EXPECT_THAT(FetchedInAFrame(), ElementsAre(2, 5, 6, 7)) << "cells reached before have no limit";
}

TEST_F(LoopGrid, SpareItemsCanWaitAtAHidePosition) {
    Start(4, R"("mFixedRowOrColumnCount": 4, "mItemHidePositionEnable": true, "mItemHidePosition": [9000, 0, 0],)");
    Frames();
    const LoopItem& item = *grid->GetShownItemByItemIndex(3);
    grid->SetListItemCount(3, false);
    EXPECT_TRUE(item.Owner().ActiveSelf());
    EXPECT_EQ(item.GetTransform().LocalPosition().x, 9000);
    grid->SetListItemCount(4, false);
    EXPECT_EQ(grid->GetShownItemByItemIndex(3), &item);
    EXPECT_EQ(item.CachedRectTransform().AnchoredPosition().x, 150);
}

TEST_F(LoopGrid, SnapsOnBothAxesOnceItIsSlow) {
    Start(400, R"("mFixedRowOrColumnCount": 20, "mItemSnapEnable": true, "mSmoothDumpRate": 0.05,
                  "mViewPortSnapPivot": [0.5, 0.5], "mItemSnapPivot": [0.5, 0.5],)");
    const Vector2 centred(75, 125);
    std::vector<int> finished;
    grid->mOnSnapItemFinished = [&](LoopGridView&, LoopItem& item) { finished.push_back(item.mItemIndex); };
    grid->MovePanelToItemByRowColumn(10, 5, 85, -140);
    Frames(30);
    EXPECT_THAT(CornerOf(205), IsNear(centred));

    grid->SetSnapTargetItemRowColumn(11, 7);
    Frames(30);
    EXPECT_THAT(CornerOf(227), IsNear(centred));
    grid->SetSnapTargetItemRowColumn(0, 0);
    grid->FinishSnapImmediately();
    EXPECT_THAT(CornerOf(227), IsNear(centred)) << "a target that is not shown is dropped";

    grid->ScrollRect()->m_Velocity = {0, 400};
    Frames(10);
    EXPECT_GT(grid->ScrollRect()->m_Velocity.y, 145);
    EXPECT_THAT(finished, ElementsAre(205, 227));
}

TEST_F(LoopGrid, ShowsNothingUntilItsFixedCountIsValid) {
    Start(6, "");
    Frames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("at least 1")));
    RunLua("view.ColumnCount = 3");
    EXPECT_EQ(FetchedInAFrame().size(), 6u);
    RunLua("view.ColumnCount = -1");
    Frames(3);
    EXPECT_EQ(ActiveItemCount(*grid), 0);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(LoopGrid, TakesSettingsFromAScriptOnceOnly) {
    LoadView<LoopGridView>();
    RunLua(R"(
        raises("not been initialised", view.SetListItemCount, view, 5, true)
        local settings = Kavrin.LoopGridViewSettingParam()
        settings.mItemSize = "large"
        assert(not pcall(view.UpdateFromSettingParam, view, settings))
        settings.mItemSize, settings.mGridFixedType, settings.mFixedRowOrColumnCount = Orvid.Vector2(20, 30), 1, 2
        settings.mPadding = Orvid.UI.Padding(5, 0, 0, 0)
        view:InitGridView(-3, nil, settings, nil)
        view:InitGridView(9, nil, nil, nil)
        view:SetListItemCount(5, true)
        expect(content.sizeDelta, Orvid.Vector2(65, 60))

        local bare = Orvid.SceneObject("Bare"):AddComponent(Kavrin.LoopGridView)
        bare:InitGridView(9, nil, settings, nil)
        bare:SetListItemCount(5, true)
        bare:MovePanelToItemByRowColumn(1, 1, 0, 0)
    )");
    Frames();
    EXPECT_THAT(TakeErrors(),
                ElementsAre("itemTotalCount is  < 0", "LoopGridView.InitListView method can be called only once.",
                            HasSubstr("scroll view component was not found")));
}

}  // namespace
}  // namespace Testing
