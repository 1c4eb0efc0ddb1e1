/*
 * Moves an element, or a clone of it, with the pointer and reports the stages to callbacks.
 * OnBeginDrag tests the direction, and Prepare points dragTrans at what is to move; OnDrag then
 * moves it through Follow, and OnEndDrag discards the clone. The mode decides what dragTrans is,
 * and isRefused tells OnDrag that the start was turned down.
 */
#include "ui/pointer/QvUIDrag.h"

#include "app/lua/QvLuaBehaviour.h"
#include "core/QvLog.h"
#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectUtility.h"

namespace Morvane {
namespace {

// With the anchors together at the parent's middle the size no longer depends on the parent's, and
// a zero position is its centre.
void CentreInParent(UI::Rect& rect, Vector2 size) {
    constexpr Vector2 Middle{0.5f, 0.5f};
    rect.SetPivot(Middle);
    rect.SetAnchors(Middle, Middle);
    rect.Place({}, size);
}

}  // namespace

ORVID_ENUM(QvUIDrag::DragMode, "Morvane.QvUIDrag.DragMode", DragClone, DragCloneHideOrigin, DragOrigin, DragNothing);
ORVID_ENUM(QvUIDrag::Restriction, "Morvane.QvUIDrag.Restriction", None, Horizontal, Vertical);
ORVID_CLASS(QvUIDrag, "Morvane.QvUIDrag");

void QvUIDrag::Describe(Class<QvUIDrag>& type) {
    using Self = QvUIDrag;
    type.Base<Behaviour>()
        .Field("onInitializePotentialDrag", &Self::onInitializePotentialDrag)
        .Field("onBeginDrag", &Self::onBeginDrag)
        .Field("onDrag", &Self::onDrag)
        .Field("onEndDrag", &Self::onEndDrag)
        .Field("rootParent", &Self::rootParent, Stored | Scripted)
        .Field("dragMode", &Self::dragMode, Stored | Scripted)
        .Field("resetChildPivot", &Self::resetChildPivot, Stored | Scripted)
        .Field("restriction", &Self::restriction, Stored | Scripted)
        .Field("dragRoot", &Self::dragRoot)
        .Field("dragOrigin", &Self::dragOrigin)
        .Field("dragTrans", &Self::dragTrans)
        .Field("isDraging", &Self::isDraging)
        .Field("follow", &Self::follow, Stored | Scripted)
        .Method("OnInitializePotentialDrag", &Self::OnInitializePotentialDrag)
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag);
}

void QvUIDrag::OnBeginDrag(UI::PointerEventData& eventData) {
    // Refused until all has gone well, so a failure inside Prepare also leaves the drag refused.
    isRefused = true;
    if (!Allows(eventData.delta) || !Prepare()) return;
    isRefused = false;
    // Set before the callback; QvUIClickListener::CheckValid reads it to hold back clicks.
    isDraging = true;
    onBeginDrag(eventData);
}

void QvUIDrag::OnDrag(UI::PointerEventData& eventData) {
    // dragTrans may still point at the element from an earlier drag, so isRefused is tested too.
    if (follow && dragTrans && !isRefused) Follow(eventData);
    onDrag(eventData);
}

void QvUIDrag::OnEndDrag(UI::PointerEventData& eventData) {
    // Runs after onEndDrag, even if that raises, so the callback still sees isDraging as true.
    const ScopeExit finish([this] { isDraging = false; });
    DiscardClone();
    if (UsesClone()) dragTrans = nullptr;
    onEndDrag(eventData);
}

// Compares the movement along the two axes, and a tie passes: (3, -4) suits Vertical but not
// Horizontal, (5, 5) suits both.
bool QvUIDrag::Allows(Vector2 delta) const {
    if (restriction == Restriction::Vertical) return std::abs(delta.x) <= std::abs(delta.y);
    if (restriction == Restriction::Horizontal) return std::abs(delta.x) >= std::abs(delta.y);
    return true;
}

bool QvUIDrag::Prepare() {
    // A second finger, or a drag whose end never came.
    DiscardClone();
    dragOrigin = UI::Rect::Of(Owner());
    if (dragMode == DragMode::DragNothing) return true;
    // A clone of a window would run the window's script a second time.
    if (GetComponent<QvLuaBehaviour>()) dragMode = DragMode::DragOrigin;
    if (!UsesClone()) {
        dragTrans = dragOrigin;
        return true;
    }
    if (!FindDragRoot()) return false;
    MakeClone();
    return true;
}

bool QvUIDrag::FindDragRoot() {
    if (!rootParent) {
        QvLog::LogError("rootParent must set");
        return false;
    }
    // The root is found by name, so elements with the same rootParent share it.
    dragRoot = rootParent->FindChild(DRAG_ROOT);
    if (dragRoot) return true;
    dragRoot = SceneObject::Create(DRAG_ROOT, &rootParent->GetTransform());
    dragRoot->AddComponent<UI::Rect>().SetLocalPosition({});
    return true;
}

void QvUIDrag::MakeClone() {
    UI::Rect& origin = *dragOrigin;
    clone = Object::Instantiate(Owner(), &dragRoot->GetTransform(), true);
    UI::Rect& rect = Require(UI::Rect::Of(*clone));
    dragTrans = rect;
    rect.SetLocalScale(origin.LocalScale());
    rect.SetLocalPosition(origin.LocalPosition());
    CentreInParent(rect, origin.Size());
    if (resetChildPivot) {
        for (UI::Rect* child : rect.ChildRects()) CentreInParent(*child, child->Size());
    }

    // The pointer must find what lies under the clone.
    for (UI::Graphic* graphic : clone->GetComponents<UI::Graphic>(Among::Children)) graphic->raycastTarget = false;
    if (QvUIDrag* drag = clone->GetComponent<QvUIDrag>()) drag->SetEnabled(false);

    // The element is hidden last, since the clone copies its scale. A zero scale leaves it active,
    // and the flag, not dragMode, later tells whether to restore it, as a script may change the
    // mode meanwhile.
    isOriginHidden = dragMode == DragMode::DragCloneHideOrigin;
    if (isOriginHidden) origin.SetLocalScale({});
}

// The element comes back at scale 1: the scale that it had may have been that of a press.
void QvUIDrag::DiscardClone() {
    if (clone && dragTrans == UI::Rect::Of(*clone)) dragTrans = nullptr;
    Object::Destroy(std::exchange(clone, nullptr).Get());
    if (std::exchange(isOriginHidden, false)) GetTransform().SetLocalScale(Vector3::One());
}

// The element is moved by the pointer's step: from (100, 50), a delta of (4, -3) gives (104, 47).
// A clone is put at the pointer itself, and stays where it is when the screen point gives no world
// point.
void QvUIDrag::Follow(const UI::PointerEventData& eventData) {
    if (dragMode == DragMode::DragOrigin) {
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vector3(eventData.delta));
    } else if (const auto point =
                   UI::RectUtility::ScreenToWorld(*dragTrans, eventData.position, eventData.PressCamera())) {
        dragTrans->SetPosition(*point);
    }
}

}  // namespace Morvane
