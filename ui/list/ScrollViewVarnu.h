// How a screen's script uses a list view or a grid view: it gives a count and draws the items that it is shown.
//
// The adaptor sits on the view's object. Every item comes from the view's template "ItemTemplate".
#pragma once

#include "ui/list/LoopGridView.h"
#include "ui/list/LoopListView2.h"

namespace Morvane {

class ScrollViewVarnu final : public Behaviour {
public:
    enum class ScrollType { List = 1, Grid = 2 };
    // The item's rectangle, its index, and whether it replaces one shown for the same index.
    using ItemAction = Callback<void(UI::Rect&, int, bool)>;

    static constexpr const char* ITEM_TEMPLATE_NAME = "ItemTemplate";
    // A child of this name becomes the scroll view's content.
    static constexpr const char* ITEM_ROOT_NAME = "ItemRoot";

    static void Describe(Class<ScrollViewVarnu>& type);

    // Binds the view at first; later it changes the count, and keeps the position.
    void InitView(int itemCount, ScrollType scrollType);
    // False while no view of the type can be bound.
    bool InitComponent();

    // These four throw until a view of the type is bound. A list takes offsetX, whichever its axis is.
    void MoveToPos(int itemIndex, float offsetX, float offsetY);
    void RefreshAllItem();
    void RefreshAllItemWithoutRecycle(bool bReset);
    void RefreshItemByIndex(int index);

    // Remembered until a view is bound.
    void EnableFrameNew(bool bEnale, int frameNewCount, int frameLoadType);
    void SetFrameLoadType(int frameLoadType);
    // The fixed number of columns or rows; 1 for anything but a grid.
    int GetConstrainCount() const;
    void EnableScrollView(bool bEnable);

    void OnGridRefreshItemByIndex(UI::Rect& rect, int index, bool bReset) const { onItemDraw(rect, index, bReset); }
    void OnItemReturn(Kavrin::LoopItem& item) const;

    bool mIsInit = false;
    ItemAction onItemDraw, onItemReturn;
    // Of a list only.
    Callback<void(bool)> onReachHead, onReachTail;
    // Of a grid only: the column, and then the row.
    Callback<void(int, int)> onSnapNearestChanged;
    int mItemCount = 0;
    Handle<Kavrin::LoopListView2> mLoopListView2;
    Handle<Kavrin::LoopGridView> mLoopGridView;
    ScrollType mScrollType = ScrollType::List;

private:
    // Null for a type that is neither.
    Kavrin::LoopView* View() const;
    template <class Kind>
    bool BindView(Handle<Kind>& view, const char* absence);
    void Connect(Kavrin::LoopListView2& list);
    void Connect(Kavrin::LoopGridView& grid);
    Handle<Kavrin::LoopItem> Draw(Kavrin::LoopItem* item, int index, bool bReset);

    bool mEnableFrameNew = false;
    int mFrameNewCount = 0, mFrameLoadType = 0;
    bool mIsSettingFrameNew = false, mIsSettingLoadType = false;
    bool mHasReportedMissingTemplate = false;
};

}  // namespace Morvane
