// One layer of a trace scroller: equally sized items at fixed intervals, of which only those in sight and one more at
// each end exist. The item root's children are the entries from mDataHead up to mDataTail, in order.
//
// A draw callback may do anything to the layer, so no child is held by pointer or index across one.
#pragma once

#include "core/QvSimplePool.h"
#include "ui/scroll/UITraceScroll.h"

namespace Morvane {

// Where the items go from entry 0: to the right or up; to the left or down.
enum class UITraceDirection { TOPORRIGHT, LEFTORBOTTOM };

class UITraceView : public Behaviour {
public:
    // `from` is always 0.
    using OnItemDraw = Callback<void(UI::Rect&, int dataPos, int from, bool bReset)>;

    static void Describe(Class<UITraceView>& type);

    void Awake() override;
    bool IsViewValid() const { return mItemTemplate && mItemRoot; }
    bool IsReversed() const { return uiTraceDirection == UITraceDirection::LEFTORBOTTOM; }

    // The strip's length goes to y, whichever the axis.
    void CalcLimitSize(Vector2& size) const;
    // The scroll position that brings the entry to the start edge.
    Vector2 GetItemViewPos(int idx) const { return -ItemOffset(idx); }
    void SetItemPos(Transform& item, int dataPos) const;
    // The window that suits mCurrentPos.
    void CalcVisibleItem(int& head, int& tail) const;

    // Follows the scroller. Items that stay are not drawn again.
    void UpdateView();
    // Each moves one item, and is false when it changed nothing.
    bool InsertLineFromHead();
    bool InsertLineFromTail();
    bool RemoveLineFromHead();
    bool RemoveLineFromTail();

    UI::Rect* GetItemByDataPos(int pos) const;
    void DrawAllItems();
    void DrawItemByDataPos(int pos) { DrawIfShown(pos, true); }

    static std::string ITEM_TEMPLATE_NAME, ITEM_ROOT_NAME, ITEM_POOL_NAME;

    // Must be set before the layer wakes.
    Handle<UITraceScroll> traceScroll;
    int mItemWidth = 0, mItemHeight = 0, mItemSpace = 0;
    bool bEnableSpeedRate = false;
    float mSpeedRate = 1;
    Vector2 mCurrentPos;
    UITraceDirection uiTraceDirection = UITraceDirection::TOPORRIGHT;
    int mDataCount = 0;
    OnItemDraw onItemDraw;

private:
    void Initialize(int poolSize);
    void AdjustAnchor();
    double Step() const;
    Vector2 ItemOffset(int dataPos) const;

    int ItemCount() const { return mItemRoot ? mItemRoot->GetTransform().ChildCount() : 0; }
    bool HasItems() const { return ItemCount() > 0 && mDataHead < mDataTail; }
    void SlideWindow(int head, int tail);
    void RebuildWindow(int head, int tail);
    UI::Rect* MakeItem();
    void ReturnItem(int index);
    void ShowItem(int dataPos);
    void DrawIfShown(int dataPos, bool bReset);

    Handle<SceneObject> mItemRoot, mItemTemplate;
    Handle<QvSimplePool> mSimplePool;
    Vector2 mInitPos;  // Of entry 0 in the item root.
    int mDataHead = 0, mDataTail = 0;
    // Lets an update see that a callback has run a later one.
    unsigned updateCount = 0;
};

}  // namespace Morvane
