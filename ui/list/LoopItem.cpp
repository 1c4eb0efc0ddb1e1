/*
 * Registers the shared item fields by name and looks up two components of the item's owner on
 * demand. Each is kept in a handle, so later calls skip the lookup.
 */
#include "ui/list/LoopItem.h"

#include "platform/types/Class.h"
#include "platform/ui/CanvasGroup.h"

namespace Kavrin {

ORVID_CLASS(LoopItem, "Kavrin.LoopItem");

void LoopItem::Describe(Class<LoopItem>& type) {
    type.Base<Behaviour>()
        .Property("CachedRectTransform", &LoopItem::CachedRectTransform)
        .Property("CachedCanvasGroup", &LoopItem::CachedCanvasGroup)
        .Field("ItemIndex", &LoopItem::mItemIndex)
        .Field("ItemId", &LoopItem::mItemId)
        .Field("ItemPrefabName", &LoopItem::mItemPrefabName)
        .Field("ItemCreatedCheckFrameCount", &LoopItem::mItemCreatedCheckFrameCount)
        .Field("IsInitHandlerCalled", &LoopItem::mIsInitHandlerCalled)
        .Field("UserObjectData", &LoopItem::mUserObjectData)
        .Field("UserIntData1", &LoopItem::mUserIntData1)
        .Field("UserIntData2", &LoopItem::mUserIntData2)
        .Field("UserStringData1", &LoopItem::mUserStringData1)
        .Field("UserStringData2", &LoopItem::mUserStringData2);
}

UI::Rect& LoopItem::CachedRectTransform() const {
    if (!mCachedRectTransform) mCachedRectTransform = UI::Rect::Of(Owner());
    return *mCachedRectTransform;
}

UI::CanvasGroup& LoopItem::CachedCanvasGroup() const {
    // The getter is const, yet its first call can add a component to the owner. The handle is
    // tested on every call, so a component that has since been destroyed is fetched or added anew.
    if (!mCanvasGroup) mCanvasGroup = Owner().GetOrAddComponent<UI::CanvasGroup>();
    return *mCanvasGroup;
}

}  // namespace Kavrin
