/*
 * Hands out items of one template and reuses returned ones before it creates more. GetItem looks
 * in the temporary list, then in the ready list, and ClearTmpRecycledItem moves items from the
 * first to the second. Derived pools decide through Issue what an item is given and through
 * SetShown how it is hidden. Init must come first, since it sets the template and the parent that
 * creation needs.
 */
#include "ui/list/ItemPool.h"

#include "platform/base/Statics.h"
#include "platform/types/Class.h"
#include "ui/list/LoopListViewItem2.h"

namespace Kavrin {
namespace {

constexpr size_t MostCreatedAhead = 10'000;

// Lists and grids number their items apart.
struct ItemIdCounts {
    unsigned ofLists = 0, ofGrids = 0;
};

// Passes over items that were destroyed while they lay in the pool.
LoopItem* TakeLast(std::vector<Handle<LoopItem>>& items) {
    LoopItem* item = nullptr;
    // The pop also follows a hit, so the item found leaves the list. An empty list, or one of
    // destroyed items only, gives null.
    for (; !item && !items.empty(); items.pop_back()) item = items.back().Get();
    return item;
}

}  // namespace

ORVID_CLASS(PrefabConfData, "Kavrin.PrefabConfData");
ORVID_CLASS(ItemPrefabConfData, "Kavrin.ItemPrefabConfData");
ORVID_CLASS(GridViewItemPrefabConfData, "Kavrin.GridViewItemPrefabConfData");

void PrefabConfData::Describe(Class<PrefabConfData>& type) {
    type.Field("mItemPrefab", &PrefabConfData::mItemPrefab, Stored | Scripted)
        .Field("mInitCreateCount", &PrefabConfData::mInitCreateCount, Stored | Scripted);
}

void ItemPrefabConfData::Describe(Class<ItemPrefabConfData>& type) {
    type.Base<PrefabConfData>()
        .Field("mPadding", &ItemPrefabConfData::mPadding, Stored | Scripted)
        .Field("mStartPosOffset", &ItemPrefabConfData::mStartPosOffset, Stored | Scripted);
}

void GridViewItemPrefabConfData::Describe(Class<GridViewItemPrefabConfData>& type) {
    type.Base<PrefabConfData>();
}

void LoopItemPool::Init(const PrefabConfData& entry, UI::Rect& parent) {
    mPrefabObj = entry.mItemPrefab;
    mPrefabName = mPrefabObj->Name();
    mItemParent = parent;
    SetShown(*mPrefabObj, false);
    // A negative count is taken as 0.
    for (size_t left = CheckCount(std::max(entry.mInitCreateCount, 0), MostCreatedAhead); left > 0; --left) {
        LoopItem& item = CreateItem();
        SetShown(item.Owner(), false);
        mPooledItemList.push_back(item);
    }
}

LoopItem& LoopItemPool::CreateItem() const {
    SceneObject& object = *Object::Instantiate(*mPrefabObj, &*mItemParent);
    // A copy of a deactivated template is inactive as well. SetShown can't be relied on to
    // activate it, as a grid's pool with a hide position only moves objects.
    object.SetActive(true);
    LoopItem& item = Require(object.GetComponent<LoopItem>());
    item.mItemPrefabName = mPrefabName;
    return item;
}

LoopItem& LoopItemPool::GetItem() {
    LoopItem* spare = TakeLast(mTmpPooledItemList);
    if (!spare) spare = TakeLast(mPooledItemList);
    LoopItem& item = spare ? *spare : CreateItem();
    // Comes before showing, so that code run by the activation finds the new id.
    Issue(item);
    SetShown(item.Owner(), true);

    UI::Rect& rect = item.CachedRectTransform();
    if (mItemParent != rect.Parent()) rect.SetParent(&*mItemParent, false);
    rect.SetLocalScale(Vector3::One());
    // Also brings a grid's spare item back from its hide position.
    rect.SetAnchoredPosition3D({});
    rect.SetLocalEulerAngles({});
    return item;
}

void LoopItemPool::ClearTmpRecycledItem() {
    for (const Handle<LoopItem>& item : std::exchange(mTmpPooledItemList, {})) {
        if (item) SetShown(item->Owner(), false);
        // Handles of destroyed items move over too; TakeLast drops them later.
        mPooledItemList.push_back(item);
    }
}

void LoopItemPool::DestroyAllItem() {
    // Joins the lists so that one loop empties both. Items still handed out are in neither and
    // stay alive.
    ClearTmpRecycledItem();
    while (LoopItem* item = TakeLast(mPooledItemList)) Object::DestroyImmediate(&item->Owner());
}

void ItemPool::Init(const PrefabConfData& entry, UI::Rect& parent) {
    // An entry of another type throws here, before the pool has changed.
    const auto& listEntry = dynamic_cast<const ItemPrefabConfData&>(entry);
    mPadding = listEntry.mPadding;
    mStartPosOffset = listEntry.mStartPosOffset;
    LoopItemPool::Init(entry, parent);
}

void ItemPool::RecycleItem(LoopItem& item) {
    item.Owner().SetActive(false);
    LoopItemPool::RecycleItem(item);
}

void ItemPool::Issue(LoopItem& item) {
    auto& listItem = dynamic_cast<LoopListViewItem2&>(item);
    // Only a new item takes the offset: one that a script gave an item stays with it.
    if (item.mItemId < 0) listItem.mStartPosOffset = mStartPosOffset;
    listItem.mPadding = mPadding;
    // Comes after the test above, which needs the old id. Ids start at 1, and a reused item gets a
    // new one each time.
    item.mItemId = static_cast<int>(++Global<ItemIdCounts>().ofLists);
}

void GridItemPool::Issue(LoopItem& item) {
    item.mItemId = static_cast<int>(++Global<ItemIdCounts>().ofGrids);
}

void GridItemPool::SetShown(SceneObject& object, bool isShown) const {
    if (!mHidePosition) return object.SetActive(isShown);
    // Showing needs no step here, because GetItem sets the position right afterwards.
    if (!isShown) object.GetTransform().SetLocalPosition(*mHidePosition);
}

}  // namespace Kavrin
