#include "tests/ui/list/LoopViewTest.h"
#include "ui/list/ScrollViewVarnu.h"

namespace Testing {
namespace {

using namespace Kavrin;

class LoopAdaptor : public LoopViewTest {
protected:
    enum Kind { List = 1, Grid = 2 };

    // Scripts also get `adaptor`, `kind`, and `take()`, which gives what has been drawn and returned since its last
    // call.
    LoopView& Start(Kind kind, std::string fields = "") {
        LoopView& view = kind == List ? static_cast<LoopView&>(LoadView<LoopListView2>(fields))
                                      : LoadView<LoopGridView>(fields + R"("mFixedRowOrColumnCount": 4,)");
        RunLua(fmt::format("kind = {}", +kind) + R"(
            adaptor = object:AddComponent(Morvane.ScrollViewVarnu)
            local calls = {}
            function note(rect, index, isReset) calls[#calls + 1] = rect.name .. index .. (isReset and "!" or "") end
            function take()
                local text = table.concat(calls, " ")
                calls = {}
                return text
            end
            adaptor.onItemDraw = note
        )");
        return view;
    }
};

TEST_F(LoopAdaptor, DrawsRefreshesAndReturnsItemsOfBothKinds) {
    for (const Kind kind : {List, Grid}) {
        Start(kind);
        RunLua(R"(
            expect(adaptor:GetConstrainCount(), 1)
            assert(not pcall(adaptor.RefreshAllItem, adaptor))
            adaptor:InitView(2, kind)
            expect(adaptor:GetConstrainCount(), kind == 1 and 1 or 4)
        )");
        Frames();
        RunLua(R"(
            expect(take(), "item{0}0 item{1}1")
            adaptor:RefreshItemByIndex(1)
            expect(take(), "item{1}1!")
            adaptor:RefreshAllItemWithoutRecycle(true)
            adaptor:RefreshAllItem()
            expect(take(), "item{0}0! item{1}1! item{0}0 item{1}1")

            adaptor.onItemReturn = note
            adaptor:InitView(0, kind)
            expect(take(), kind == 1 and "unuse0 unuse1" or "unuse1 unuse0")
            adaptor:InitView(1000, kind)
            adaptor:EnableScrollView(false)
            adaptor:MoveToPos(400, 30, -30)
            adaptor:EnableScrollView(true)
        )");
        Frames();
        RunLua(
            "expect(content.anchoredPosition.y + view:GetShownItemByItemIndex(400).transform.anchoredPosition.y, -30)");
    }
}

TEST_F(LoopAdaptor, PassesOnEarlySettingsAndTheNearestCell) {
    Start(Grid, R"("mItemSnapEnable": true,)");
    RunLua(R"(
        adaptor.onSnapNearestChanged = function(column, row) nearest = column .. "," .. row end
        adaptor:EnableFrameNew(true, 2, 0)
        adaptor:SetFrameLoadType(1)
        adaptor:InitView(100, kind)
    )");
    Frames(2);
    RunLua(R"(expect(take(), "item{0}0 item{4}4 item{1}1 item{5}5") expect(nearest, "0,5"))");
}

TEST_F(LoopAdaptor, StaysUnboundUntilItFindsItsView) {
    Start(List);
    RunLua(R"(
        adaptor:InitView(1, 7)
        adaptor:InitView(1, 2)
        assert(not adaptor.mIsInit)
        adaptor.onReachTail = function(isIn) hasReachedTail = isIn end
        adaptor:InitView(1, 1)
    )");
    Frames();
    RunLua(R"(expect(take(), "item{0}0") assert(hasReachedTail))");
    EXPECT_THAT(TakeErrors(), ElementsAre("no LoopGridView"));
}

TEST_F(LoopAdaptor, AMissingTemplateIsReportedOnce) {
    for (const Kind kind : {List, Grid}) {
        Start(kind);
        RunLua("object.transform:Find('ItemTemplate').name = 'Other' adaptor:InitView(9, kind)");
        Frames(3);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ItemTemplate")));
    }
}

TEST_F(LoopAdaptor, ACloneOfAViewUsesItsOwnTemplate) {
    SceneObject& original = Start(List).Owner();
    SceneObject& copy = *Object::Instantiate(original);
    Object::DestroyImmediate(&original);
    copy.GetComponent<Morvane::ScrollViewVarnu>()->InitView(3, Morvane::ScrollViewVarnu::ScrollType::List);
    Frames();
    EXPECT_EQ(ActiveItemCount(*copy.GetComponent<LoopView>()), 3);
}

TEST_F(LoopAdaptor, AnUnrulyScriptDoesNoHarm) {
    // What the script does when it draws item 2, five times at most, and how many items are left at rest.
    const std::pair<std::string, int> cases[] = {
        {"error('mistake')", 6},
        {"Orvid.Object.Destroy(rect.sceneObject)", 6},
        {"adaptor:RefreshAllItem()", 6},
        {"adaptor:MoveToPos(0, 0, 0)", 6},
        {"adaptor:InitView(1, kind)", 1},
        {"adaptor:InitView(0, kind)", 0},
        {"Orvid.Object.DestroyImmediate(view:GetShownItemByItemIndex(1).sceneObject)", 6},
        {"Orvid.Object.DestroyImmediate(object)", -1},
        {"Orvid.Object.DestroyImmediate(view)", -1},
    };
    for (const auto& [deed, itemsLeft] : cases) {
        for (const Kind kind : {List, Grid}) {
            SCOPED_TRACE(deed + (kind == List ? " in a list" : " in a grid"));
            const Handle<LoopView> view = Start(kind);
            RunLua(R"(
                local times = 0
                adaptor.onItemDraw = function(rect, index)
                    if index ~= 2 or times == 5 then return end
                    times = times + 1
                    )" +
                   deed + R"(
                end
                adaptor:InitView(6, kind)
            )");
            Frames(10);
            EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("mistake")));
            EXPECT_EQ(view ? ActiveItemCount(*view) : -1, itemsLeft);
            if (itemsLeft > 0)
                RunLua(fmt::format("for i = 0, {} do assert(view:GetShownItemByItemIndex(i)) end", itemsLeft - 1));
        }
    }
}

TEST_F(LoopAdaptor, AGetterThatGivesNothingLeavesNoItemBehind) {
    for (const Kind kind : {List, Grid}) {
        const LoopView& view = Start(kind);
        RunLua(R"(
            (view.InitListView or view.InitGridView)(view, 100, function(view, index)
                local item = view:NewListViewItem("ItemTemplate")
                item.UserObjectData = {index = index}
                return index < 3 and item or nil
            end)
        )");
        Frames(3);
        EXPECT_EQ(ActiveItemCount(view), 3);
        EXPECT_EQ(view.ContainerTrans()->ChildCount(), 4);
        RunLua("collectgarbage() expect(view:GetShownItemByItemIndex(2).UserObjectData.index, 2)");
    }
}

}  // namespace
}  // namespace Testing
