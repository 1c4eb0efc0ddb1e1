// What the list view and the grid view have in common: the scroll view on their object, the pools, fading, and the
// state of snapping. A view does nothing until it has been initialised.
//
// Every callback may change the view or destroy it, so a view looks at its shown items anew after each one.
#pragma once

#include "platform/ui/controls/ScrollView.h"
#include "ui/list/ClickEventListener.h"
#include "ui/list/ItemPool.h"

namespace Kavrin {

enum class SnapStatus { NoTargetSet, TargetHasSet, SnapMoving, SnapMoveFinish };

struct LoopViewInitParam : Entity {
    static void Describe(Class<LoopViewInitParam>& type);

    // The smoothing time of a snap, in seconds.
    float mSmoothDumpRate = 0.3f;
    // A snap ends within this distance, and none starts above this speed.
    float mSnapFinishThreshold = 0.01f;
    float mSnapVecThreshold = 145;
};

class LoopView : public Behaviour, public UI::BeginDragHandler, public UI::DragHandler, public UI::EndDragHandler {
public:
    static void Describe(Class<LoopView>& type);

    int ItemTotalCount() const { return mItemTotalCount; }
    UI::Rect* ContainerTrans() const { return mContainerTrans.Get(); }
    UI::ScrollView* ScrollRect() const { return mScrollRect.Get(); }
    bool IsDraging() const { return mIsDraging; }
    float ViewPortWidth() const { return ViewPort().Size().x; }
    float ViewPortHeight() const { return ViewPort().Size().y; }

    virtual void SetListItemCount(int itemCount, bool resetPos) = 0;
    // Asks the getter again for every shown item.
    virtual void RefreshAllShownItem() = 0;
    // These two have the owner draw items again.
    virtual void RefreshAllShowItemWithoutRecycle(bool bReset) = 0;
    virtual void RefreshItemByItemIndex(int itemIndex) = 0;
    virtual int GetFixedRowOrColumnCount() const = 0;
    // Creation spread over frames. Only a grid has that.
    virtual void EnableItemFrameNew(bool /*bEnable*/, int /*frameNewCount*/, int /*frameLoadType*/) {}
    virtual void SetItemFrameLoadType(int /*frameLoadType*/) {}

    void ClearSnapData();
    // Has the nearest item sought again, though nothing has moved.
    void ForceSnapUpdateCheck() { mNeedsSnapSearch = true; }
    void FinishSnapImmediately() { UpdateSnapMove(true); }

    // For the left button only.
    void OnBeginDrag(UI::PointerEventData& eventData) final;
    void OnDrag(UI::PointerEventData& eventData) final;
    void OnEndDrag(UI::PointerEventData& eventData) final;

    bool mItemSnapEnable = false;
    // The points that a snap brings together, as fractions from the bottom-left corner.
    Vector2 mViewPortSnapPivot, mItemSnapPivot;
    bool mItemAlphaEnable = false;
    float mItemMinAlpha = 0.5f;

protected:
    using Items = std::vector<Handle<LoopItem>>;

    enum class DragStage { Begin, Move, End };

    // No snap starts while the content is farther than this beyond its range.
    static constexpr float SnapOverscroll = 3;

    struct SnapData {
        SnapStatus mSnapStatus = SnapStatus::NoTargetSet;
        bool mIsForceSnapTo = false;
        // The distance to go, and how much of it has been gone.
        float mTargetSnapVal = 0, mCurSnapVal = 0;
    };

    // Of an axis on which positions grow upwards or to the right (+1), or the other way (-1): the pivot at which they
    // start, and a pivot as a fraction from there.
    static float StartPivot(float direction) { return direction > 0 ? 0.0f : 1.0f; }
    static float FromStart(float pivot, float direction) { return direction > 0 ? pivot : 1 - pivot; }

    // Setting up.

    void TakeInitParam(const LoopViewInitParam& initParam);
    // False after a logged error.
    bool BindScrollView();
    void ListenToScrollbar(int axis);
    // Puts a rectangle's pivot, and with AnchorAtStart its anchors too, where the first item lies.
    virtual Vector2 AtStart(Vector2 point) const = 0;
    void AnchorAtStart(UI::Rect& rect) const;
    void AnchorViewPortAndContent() const;
    // These two log an entry that cannot be used.
    void AddPool(const Ref<PrefabConfData>& entry, const ClassInfo& itemClass, std::unique_ptr<LoopItemPool> pool);
    static bool HasPrefab(const Ref<PrefabConfData>& entry);
    void PrepareTemplate(SceneObject& prefab, const ClassInfo& itemClass) const;
    template <class Entry>
    static Ref<Entry> FindEntry(const std::vector<Ref<Entry>>& entries, std::string_view prefabName) {
        const auto found = std::ranges::find_if(entries, [&](const Ref<Entry>& entry) {
            return HasPrefab(entry) && entry->mItemPrefab->Name() == prefabName;
        });
        return found == entries.end() ? nullptr : *found;
    }

    // These throw before initialisation, and once the view or a part of it has been destroyed.
    bool IsBound() const { return !IsDestroyed() && mScrollRect && mContainerTrans && mViewPortRectTransform; }
    void CheckBound() const;
    UI::ScrollView& Scroller() const { return CheckBound(), *mScrollRect; }
    UI::Rect& Content() const { return CheckBound(), *mContainerTrans; }
    UI::Rect& ViewPort() const { return CheckBound(), *mViewPortRectTransform; }
    void SetContentSize(int axis, float size) const;
    // How far the content can move.
    Vector2 ScrollRange() const { return Vector2::Max(Content().Size() - ViewPort().Size(), {}); }

    // Items.

    LoopItemPool* FindPool(std::string_view prefabName) const;
    // Null when there is no such pool.
    LoopItem* TakeFromPool(std::string_view prefabName);
    // Runs the owner's getter. When that gives nothing or raises, what it took from the pools goes back.
    LoopItem* AskOwner(const std::function<Handle<LoopItem>()>& getter);
    // For items that are no longer among the shown ones. All reach their pools, even if a callback raises.
    void ReturnItems(const Items& items);
    void ClearAllTmpRecycledItem();
    virtual void NotifyReturned(LoopItem& item) = 0;
    virtual Items ShownItems() const = 0;
    // The axis along which items fade.
    virtual int MainAxis() const = 0;
    virtual void UpdateItems() = 0;
    void BeginItemUpdate();

    // Snapping.

    virtual void UpdateSnapMove(bool immediate) = 0;
    virtual void OnDragStage(DragStage stage, UI::PointerEventData& eventData) = 0;
    bool IsSnapSearchDue(bool hasMoved);
    bool IsHeldByUser() const;
    bool IsSlowEnoughToSnap(int axis) const;
    // Makes the nearest item the target, unless the owner has named one and that is still being approached.
    template <class Address>
    void FollowNearest(Address& target, Address nearest, bool isNearestShown) {
        using enum SnapStatus;
        SnapStatus& status = mCurSnapData.mSnapStatus;
        const bool isFree = status == SnapMoveFinish || (status == SnapMoving && !mCurSnapData.mIsForceSnapTo);
        if (isFree && target != nearest) ClearSnapData();
        if (status != NoTargetSet || !isNearestShown) return;
        target = nearest;
        status = TargetHasSet;
    }
    void BeginSnapMove(float distance);
    float SmoothedSnapValue();
    // Gives the distance that the content must move now. Sets the status when that ends the snap.
    float AdvanceSnap(float newValue, bool immediate);

    int mItemTotalCount = 0;
    bool mListViewInited = false;
    int mListUpdateCheckFrameCount = 0;
    SnapData mCurSnapData;
    float mSmoothDumpVel = 0;

private:
    void Update() final;
    bool PutIntoPool(const Handle<LoopItem>& item) const;
    void FadeItems() const;

    Handle<UI::ScrollView> mScrollRect;
    Handle<UI::Rect> mContainerTrans, mViewPortRectTransform;
    std::array<Handle<ClickEventListener>, 2> mScrollBarListeners;
    std::vector<std::unique_ptr<LoopItemPool>> mItemPoolList;
    // What the running getter has taken from the pools; nothing outside a getter.
    std::optional<Items> mTakenByGetter;
    bool mIsDraging = false;
    bool mNeedsSnapSearch = true;
    float mSmoothDumpRate = 0.3f, mSnapFinishThreshold = 0.1f, mSnapVecThreshold = 145;
};

}  // namespace Kavrin
