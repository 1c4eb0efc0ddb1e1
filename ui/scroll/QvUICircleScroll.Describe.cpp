// What scripts and scene files see of the carousel and its items.
#include "ui/scroll/QvUICircleScroll.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// For settings that are kept in scene files and open to scripts as well.
constexpr Use Setting = Stored | Scripted;

}  // namespace

// A number that names neither, such as 0, makes LateUpdate leave the row where it is.
ORVID_OPEN_ENUM(QvUICircleScroll::MoveType, "Morvane.QvUICircleScroll.MoveType", Normal, Auto);
ORVID_CLASS(QvUICircleScroll, "Morvane.QvUICircleScroll");
ORVID_CLASS(QvUICircleScrollItem, "Morvane.QvUICircleScrollItem");

// The strings are what scripts and stored scenes go by, so a renamed member has to keep its
// string. The part names are static: a script that changes one changes it for every carousel, from
// the next Initialize on. The moving state, such as _stopMoving and _desIndex, is stored but not
// marked for scripts, which steer it through StartMove and MoveToCenter. The head, the tail and
// the record are left out, as InitItemList builds them anew.
void QvUICircleScroll::Describe(Class<QvUICircleScroll>& type) {
    using Self = QvUICircleScroll;
    // UpdateChildLayer is a lambda because it works on the transform it is given and takes nothing
    // from the carousel.
    type.Base<ScrollView>()
        .StaticField("ITEM_NAME", &ITEM_NAME)
        .StaticField("ITEM_TEMPLATE_NAME", &ITEM_TEMPLATE_NAME)
        .StaticField("HIDE_TEMPLATE_NAME", &HIDE_TEMPLATE_NAME)
        .StaticField("ITEM_POOL_NAME", &ITEM_POOL_NAME)
        .StaticField("ITEM_ROOT_NAME", &ITEM_ROOT_NAME)
        .Field("onItemDraw", &Self::onItemDraw)
        .Field("onItemReturn", &Self::onItemReturn)
        .Field("onCenter", &Self::onCenter)
        .Field("itemTemplate", &Self::itemTemplate, Setting)
        .Field("hideTemplate", &Self::hideTemplate, Setting)
        .Field("itemRoot", &Self::itemRoot, Setting)
        .Field("csItemPool", &Self::csItemPool, Setting)
        .Field("layoutH", &Self::layoutH, Setting)
        .Field("dataTotalCount", &Self::dataTotalCount, Setting)
        .Field("circleCnt", &Self::circleCnt, Setting)
        .Field("defaultIndex", &Self::defaultIndex, Setting)
        .Field("_speed", &Self::_speed, Setting)
        .Field("_click", &Self::_click, Setting)
        .Field("_moveType", &Self::_moveType, Setting)
        .Field("_isLeftMove", &Self::_isLeftMove, Setting)
        .Field("_stopMoving", &Self::_stopMoving, Stored)
        .Field("_desIndex", &Self::_desIndex, Stored)
        .Field("_centerIndex", &Self::_centerIndex, Stored)
        .Method("Initialize", &Self::Initialize)
        .Method("SetMoveType", &Self::SetMoveType)
        .Method("SetClickStatus", &Self::SetClickStatus)
        .Method("InitItemList", &Self::InitItemList)
        .Method("OnMoveToCenter", &Self::OnMoveToCenter)
        .Method("MoveToCenter", &Self::MoveToCenter)
        .Method("MoveOneStep", &Self::MoveOneStep)
        .Method("GetDestination", &Self::GetDestination)
        .Method("GetNearestIndex", &Self::GetNearestIndex)
        .Method("GetItemSize", &Self::GetItemSize)
        .Method("ResetItemPosIndex", &Self::ResetItemPosIndex)
        .Method("OnClickItem", &Self::OnClickItem)
        .Method("StartMove", &Self::StartMove)
        .Method("InsertAtHead", &Self::InsertAtHead)
        .Method("InsertAtTail", &Self::InsertAtTail)
        .Method("RemoveFromHead", &Self::RemoveFromHead)
        .Method("RemoveFormTail", &Self::RemoveFormTail)
        .Method("UpdateItems", &Self::UpdateItems)
        .Method("GetConstrainCount", &Self::GetConstrainCount)
        .Method("UpdateChildLayer",
                [](Self&, Transform& transParent, int layer) { SetLayerBelow(transParent, layer); });
}

// The carousel writes these fields itself: DoDrawItem sets scrollRect, dataIndex and onClick, and
// ResetItemPosIndex sets posIndex. An onClick that a script puts in therefore lasts only until the
// item is drawn again.
void QvUICircleScrollItem::Describe(Class<QvUICircleScrollItem>& type) {
    using Self = QvUICircleScrollItem;
    type.Base<Behaviour>()
        .Field("scrollRect", &Self::scrollRect, Setting)
        .Field("dataIndex", &Self::dataIndex, Setting)
        .Field("posIndex", &Self::posIndex, Setting)
        .Field("onClick", &Self::onClick);
}

}  // namespace Morvane
