// The spare items of one template. Items returned during an update are used again first; when the update ends, those
// still here are hidden and join the ready ones.
#pragma once

#include "ui/list/LoopItem.h"

namespace Kavrin {

// A view's entry for one template.
struct PrefabConfData : Entity {
    static void Describe(Class<PrefabConfData>& type);

    Handle<SceneObject> mItemPrefab;
    int mInitCreateCount = 0;
};

// A list's template: the space after each of its items, and their position across the list.
struct ItemPrefabConfData final : PrefabConfData {
    static void Describe(Class<ItemPrefabConfData>& type);

    float mPadding = 0;
    float mStartPosOffset = 0;
};

struct GridViewItemPrefabConfData final : PrefabConfData {
    static void Describe(Class<GridViewItemPrefabConfData>& type);
};

class LoopItemPool {
public:
    virtual ~LoopItemPool() = default;

    // Hides the template, and makes the entry's first items under the parent.
    virtual void Init(const PrefabConfData& entry, UI::Rect& parent);
    const std::string& PrefabName() const { return mPrefabName; }

    // Shown, under the parent, at its origin, unturned and unscaled.
    LoopItem& GetItem();
    virtual void RecycleItem(LoopItem& item) { mTmpPooledItemList.push_back(item); }
    void ClearTmpRecycledItem();
    void DestroyAllItem();

private:
    // Gives an item that is handed out its id, and whatever else it has from its pool.
    virtual void Issue(LoopItem& item) = 0;
    virtual void SetShown(SceneObject& object, bool isShown) const { object.SetActive(isShown); }

    LoopItem& CreateItem() const;

    Handle<SceneObject> mPrefabObj;
    std::string mPrefabName;
    Handle<UI::Rect> mItemParent;
    std::vector<Handle<LoopItem>> mTmpPooledItemList, mPooledItemList;
};

// A list's pool. An item is deactivated as soon as it is returned.
class ItemPool final : public LoopItemPool {
public:
    void Init(const PrefabConfData& entry, UI::Rect& parent) override;
    void RecycleItem(LoopItem& item) override;

private:
    void Issue(LoopItem& item) override;

    float mPadding = 0, mStartPosOffset = 0;
};

// A grid's pool. With a hide position, its spare items stay active and wait there.
class GridItemPool final : public LoopItemPool {
public:
    explicit GridItemPool(std::optional<Vector3> hidePosition) : mHidePosition(hidePosition) {}

private:
    void Issue(LoopItem& item) override;
    void SetShown(SceneObject& object, bool isShown) const override;

    std::optional<Vector3> mHidePosition;
};

}  // namespace Kavrin
