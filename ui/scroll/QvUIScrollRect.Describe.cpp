// What scripts and scene files see of the recycling list.
#include "ui/scroll/QvUIScrollRect.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Self = QvUIScrollRect;

// The usual flags of a member that is both kept in scene files and open to scripts. Entries below
// with Stored alone, with Scripted | ReadOnly or with no flags differ from it.
constexpr Use Setting = Stored | Scripted;

}  // namespace

// Tells a draw where its item came from: a line put in at the head draws with Head, lines added at
// the tail and the animated fill draw with Tail, and the simple page, which redraws items already
// in place, uses None.
ORVID_ENUM(Self::FromHeadTail, "Morvane.QvUIScrollRect.FromHeadTail", None, Head, Tail);
// Top and Solid both start the window at entry 0, Bottom starts at the first entry of the last
// page, and Custom at the start of the line that holds the wanted entry, but no later than that
// last page. Solid also puts the content back to its origin on both axes and skips the scroll that
// follows, unless AnchorBottom is asked for. RefreshSimpleScroll takes Top and Bottom alone.
ORVID_ENUM(Self::RefreshTo, "Morvane.QvUIScrollRect.RefreshTo", Top, Bottom, Custom, Solid);
// DoScrollToTarget turns Top, Bottom and Line into an anchor and an entry: entry 0 with AnchorTop,
// the last entry with AnchorBottom, or an entry counted in lines from the first visible one with
// AnchorTop. The Anchor values go with an entry that the caller gives. After a refresh, None is
// replaced by the usual anchor of the refresh mode.
ORVID_ENUM(Self::ScrollTo, "Morvane.QvUIScrollRect.ScrollTo", None, Top, Bottom, Line, AnchorTop, AnchorCenter,
           AnchorBottom);
ORVID_CLASS(QvUIScrollRect, "Morvane.QvUIScrollRect");

// Scripts and scene files go by the quoted names, so a C++ member can be renamed while its string
// stays, but a changed string loses those who use the old one. Some members are registered twice,
// as a bare field and through an accessor, and the two ways do not do the same work.
void QvUIScrollRect::Describe(Class<QvUIScrollRect>& type) {
    // _isReachEnd has two entries: the stored one keeps the underscore, and scripts read it as
    // isReachEnd, since UpdateItemsV overwrites the value on each call. disableHV is written
    // through SetDisableHV, while _disableHV reaches the same member without that call.
    // UpdateChildLayer uses nothing of the list, so its lambda ignores Self.
    type.Base<UScrollRect>()
        .StaticField("ITEM_NAME", &ITEM_NAME)
        .StaticField("ITEM_TEMPLATE_NAME", &ITEM_TEMPLATE_NAME)
        .StaticField("HIDE_TEMPLATE_NAME", &HIDE_TEMPLATE_NAME)
        .StaticField("ITEM_POOL_NAME", &ITEM_POOL_NAME)
        .StaticField("ITEM_ROOT_NAME", &ITEM_ROOT_NAME)
        .Field("itemTemplate", &Self::itemTemplate, Setting)
        .Field("hideTemplate", &Self::hideTemplate, Setting)
        .Field("itemRoot", &Self::itemRoot, Setting)
        .Field("csItemPool", &Self::csItemPool, Setting)
        .Field("layoutGrid", &Self::layoutGrid, Setting)
        .Field("layoutH", &Self::layoutH, Setting)
        .Field("layoutV", &Self::layoutV, Setting)
        .Field("dataTotalCount", &Self::dataTotalCount, Setting)
        .Field("elasticDragRange", &Self::elasticDragRange, Setting)
        .Field("itemOverflowRange", &Self::itemOverflowRange, Setting)
        .Field("IsHorizontal", &Self::IsHorizontal, Setting)
        .Field("_disableHV", &Self::_disableHV, Setting)
        .Field("_button1", &Self::_button1, Setting)
        .Field("_isReachEnd", &Self::_isReachEnd, Stored)
        .Field("bWaringFirstMoveType", &Self::bWaringFirstMoveType, Stored)
        .Field("_padding", &Self::_padding, Stored)
        .Field("_spacing", &Self::_spacing, Stored)
        .Field("isDragged", &Self::m_IsDragged)
        .Field("isReachEnd", &Self::_isReachEnd, Scripted | ReadOnly)
        .Property(
            "disableHV", [](Self& self) { return self._disableHV; }, &Self::SetDisableHV)
        .Method("Initialize", &Self::Initialize)
        .Method("CheckUpdateIsHorizontal", &Self::CheckUpdateIsHorizontal)
        .Method("CheckUpdateHV", &Self::CheckUpdateHV)
        .Method("DoDisableHV", &Self::DoDisableHV)
        .Method("IsValidContentAnchorPivot", &Self::IsValidContentAnchorPivot)
        .Method("GetConstrainCount", &Self::GetConstrainCount)
        .Method("GetItemOffset", &Self::GetItemOffset)
        .Method("GetItemRange", &Self::GetItemRange)
        .Method("GetItemSpacing", &Self::GetItemSpacing)
        .Method("IsItemInViewBounds", &Self::IsItemInViewBounds)
        .Method("UpdateChildLayer",
                [](Self&, Transform& transParent, int layer) { SetLayerBelow(transParent, layer); });
    DescribeWindow(type);
    DescribeMovement(type);
    DescribeSampleMode(type);
}

// The window is the run of entries that have items. _dataPosHead is the first of them and
// _dataPosTail is one past the last: head 6 and tail 9 mean entries 6, 7 and 8, and equal values
// mean an empty window.
void QvUIScrollRect::DescribeWindow(Class<QvUIScrollRect>& type) {
    // Writing an underscored position changes the bare number and skips the setter behind the
    // property of the same name. The four line methods return the size of the line they changed,
    // or 0 when nothing changed or another refresh took over, and Cover stops on that 0.
    type.Field("onItemDraw", &Self::onItemDraw)
        .Field("onItemReturn", &Self::onItemReturn)
        .Field("onItemReachHead", &Self::onItemReachHead)
        .Field("onItemReachTail", &Self::onItemReachTail)
        .Field("_dataPosHead", &Self::_dataPosHead, Setting)
        .Field("_dataPosTail", &Self::_dataPosTail, Setting)
        .Property("dataPosHead", &Self::DataPosHead, &Self::SetDataPosHead)
        .Property("dataPosTail", &Self::DataPosTail, &Self::SetDataPosTail)
        .Method("ClearItemList", &Self::ClearItemList)
        .Method("GetItemByPos", &Self::GetItemByPos)
        .Method("GetDataPosByItemName", &Self::GetDataPosByItemName)
        .Method("DrawItemByPos", &Self::DrawItemByPos)
        .Method("DrawItemAll", &Self::DrawItemAll)
        .Method("AddItemByDataPos", &Self::AddItemByDataPos)
        .Method("RemoveItemByDataPos", &Self::RemoveItemByDataPos)
        .Method("InsertItemLineToHead", &Self::InsertItemLineToHead)
        .Method("InsertItemLineToTail", &Self::InsertItemLineToTail)
        .Method("RemoveItemLineFromHead", &Self::RemoveItemLineFromHead)
        .Method("RemoveItemLineFromTail", &Self::RemoveItemLineFromTail)
        .Method("UpdateItemOverflowRange", &Self::UpdateItemOverflowRange)
        .Method("UpdateItemsH", &Self::UpdateItemsH)
        .Method("UpdateItemsV", &Self::UpdateItemsV)
        .Method("GetDataPosOnCurrentFirst", &Self::GetDataPosOnCurrentFirst)
        .Method("GetDataPosOnFirstPageFirst", &Self::GetDataPosOnFirstPageFirst)
        .Method("GetDataPosOnLastPageFirst", &Self::GetDataPosOnLastPageFirst)
        .Method("GetDataPosOfFirstCol", &Self::GetDataPosOfFirstCol)
        .Method("GetDataPosOfLastCol", &Self::GetDataPosOfLastCol);
}

// A refresh normally ends in a scroll, and so does centre mode after a drag, so all of them share
// scrolling and scrollToPos.
void QvUIScrollRect::DescribeMovement(Class<QvUIScrollRect>& type) {
    // Setting centerMode drops a snap that is still waiting and, when switched on, reports the
    // centre at once; writing _centerMode changes the flag alone. onCenterModeLateUpdate runs for
    // each drawn item on every late update, onCenterModeSelChange only when another entry becomes
    // the centre one.
    type.Field("enableLoadAnimation", &Self::enableLoadAnimation, Setting)
        .Field("loadAnimationTime", &Self::loadAnimationTime, Setting)
        .Field("loadCountOnce", &Self::loadCountOnce, Setting)
        .Field("refreshMode", &Self::refreshMode, Setting)
        .Field("refreshScrollMode", &Self::refreshScrollMode, Setting)
        .Field("refreshCustom", &Self::refreshCustom, Setting)
        .Field("scrollMode", &Self::scrollMode, Setting)
        .Field("scrollCustom", &Self::scrollCustom, Setting)
        .Field("scrollSpeed", &Self::scrollSpeed, Setting)
        .Field("scrollElasticStop", &Self::scrollElasticStop, Setting)
        .Field("scrolling", &Self::scrolling, Setting)
        .Field("scrollToPos", &Self::scrollToPos, Setting)
        .Field("_centerMode", &Self::_centerMode, Setting)
        .Field("centerDragEndOffset", &Self::centerDragEndOffset, Setting)
        .Field("_centerDragEndTime", &Self::_centerDragEndTime, Setting)
        .Field("_centerDataPos", &Self::_centerDataPos, Setting)
        .Field("onCenterModeLateUpdate", &Self::onCenterModeLateUpdate)
        .Field("onCenterModeSelChange", &Self::onCenterModeSelChange)
        .Property(
            "centerMode", [](Self& self) { return self._centerMode; }, &Self::SetCenterMode)
        .Method("RefreshToTarget", &Self::RefreshToTarget)
        .Method("DoRefreshToTarget", &Self::DoRefreshToTarget)
        .Method("RefreshSimpleScroll", &Self::RefreshSimpleScroll)
        .Method("ScrollToTarget", &Self::ScrollToTarget)
        .Method("DoScrollToTarget", &Self::DoScrollToTarget)
        .Method("CenterMode_OnLateUpdate", &Self::CenterMode_OnLateUpdate)
        .Method("CenterMode_OnEndDrag", &Self::CenterMode_OnEndDrag)
        .Method("GetItemBoundsCenterOffset", &Self::GetItemBoundsCenterOffset)
        .Method("GetDataPosOfCenterNearest", &Self::GetDataPosOfCenterNearest);
}

// TestMode is the switch and calls TestCreateTemplate, which builds the children through the
// TestAdd methods. TestOnDrawItem returns at once while the mode is off.
void QvUIScrollRect::DescribeSampleMode(Class<QvUIScrollRect>& type) {
    type.StaticField("TEST_TEMPLATE_NAME", &TEST_TEMPLATE_NAME)
        .StaticField("TEST_HIDE_TEMPLATE_NAME", &TEST_HIDE_TEMPLATE_NAME)
        .Field("testMode", &Self::testMode, Setting)
        .Field("testTemplate", &Self::testTemplate, Setting)
        .Field("testHideTemplate", &Self::testHideTemplate, Setting)
        .Method("TestMode", &Self::TestMode)
        .Method("TestCreateTemplate", &Self::TestCreateTemplate)
        .Method("TestAddChildItem", &Self::TestAddChildItem)
        .Method("TestAddRectTransformAnchorTopLeft", &Self::TestAddRectTransformAnchorTopLeft)
        .Method("TestAddRectTransformAnchorStretch", &Self::TestAddRectTransformAnchorStretch)
        .Method("TestOnDrawItem", &Self::TestOnDrawItem);
}

}  // namespace Morvane
