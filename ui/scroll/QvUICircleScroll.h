// A horizontal carousel: every entry has one item, all equally wide, and items move from one end of the row to the
// other so that it reads as a ring. It brings an item to the middle, or runs on as a ticker. It has no spring and no
// inertia, and does nothing until a script calls Initialize.
//
// A position index counts the content's children from the left; a data index is the entry that an item shows.
#pragma once

#include <set>

#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/LineLayoutGroup.h"
#include "ui/scroll/ScrollParts.h"

namespace Morvane {

class QvUICircleScroll : public UI::ScrollView {
public:
    enum class MoveType { Normal = 1, Auto = 2 };

    // Each with the data index.
    using OnItemDraw = Callback<void(UI::Rect&, int index)>;
    using OnItemReturn = Callback<void(UI::Rect&, int index)>;
    using OnItemCenter = Callback<void(UI::Rect&, int index)>;

    static void Describe(Class<QvUICircleScroll>& type);

    void Initialize(int poolSize);
    void InitItemList();
    int GetConstrainCount() const { return 1; }
    float GetItemSize();

    // These take and give position indices.
    Vector2 GetDestination(int index);
    int GetNearestIndex(Vector2 pos);
    void MoveToCenter(int index);
    void OnClickItem(int index) { MoveToCenter(index); }
    void OnMoveToCenter(int index);
    // The destination and the centre follow their items.
    void ResetItemPosIndex();

    void MoveOneStep(bool isLeft);
    void StartMove(bool isStop, bool isLeft);
    void SetMoveType(MoveType moveType, float speed);
    void SetClickStatus(bool click) { _click = click; }

    // Each is true when it changed the row.
    bool InsertAtHead();
    bool InsertAtTail();
    bool RemoveFromHead();
    bool RemoveFormTail();
    bool UpdateItems(Bounds viewBounds, Bounds contentBounds) override;

    void OnEnable() override {}
    void LateUpdate() override;
    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData& eventData) override;

    static std::string ITEM_NAME, ITEM_TEMPLATE_NAME, HIDE_TEMPLATE_NAME, ITEM_POOL_NAME, ITEM_ROOT_NAME;

    OnItemDraw onItemDraw;
    OnItemReturn onItemReturn;
    OnItemCenter onCenter;
    Handle<SceneObject> itemTemplate, itemRoot;
    Handle<QvSimplePool> csItemPool;
    Handle<UI::HorizontalLayoutGroup> layoutH;
    int dataTotalCount = 0;
    int defaultIndex = -1;  // The position index that starts in the middle; out of range, the middle one.
    // For the scripts' own use.
    Handle<SceneObject> hideTemplate;
    int circleCnt = 5;

private:
    void SetContentAnchoredPosition(Vector2 position) override;

    void SetUpContent();
    bool AcceptsDrag(const UI::PointerEventData& eventData) const;
    std::optional<Vector2> CursorOf(const UI::PointerEventData& eventData);
    int ItemCount() const { return m_Content ? m_Content->ChildCount() : 0; }
    float Step() { return GetItemSize() + layoutH->Spacing(); }
    int Wrapped(int index) const;
    void ShiftContent(float distance);
    void MoveBy(float distance);
    void ArriveAt(Vector2 target);
    Task WrapInNextFrame();

    UI::Rect* MakeNewItem(int index);
    void DoDrawItem(UI::Rect& rectTrans, int index);
    void ReturnUnusedItem(int posIndex, int dataPos);

    int _itemTotal = 0;
    int _headIndex = 0, _tailIndex = 0;
    std::set<int> _record;  // The data indices that have an item.
    int fillings = 0;       // Tells a filling that a script has started another.
    Vector2 m_CursorStartPos;
    MoveType _moveType = MoveType::Normal;
    float _speed = 500;
    bool _stopMoving = true;
    bool _isLeftMove = true;
    bool _click = true;  // Whether it can be dragged.
    int _desIndex = -1, _centerIndex = -1;
};

// Turns a click on an item into a request to bring it to the middle.
class QvUICircleScrollItem : public Behaviour, public UI::PointerClickHandler {
public:
    static void Describe(Class<QvUICircleScrollItem>& type);

    void OnPointerClick(UI::PointerEventData&) override { onClick(posIndex); }

    Handle<QvUICircleScroll> scrollRect;
    int dataIndex = 0;
    int posIndex = 0;
    Callback<void(int)> onClick;
};

}  // namespace Morvane
