/*
 * Works out a common order from the parent's order and its own, and writes it with the layer name
 * to the renderers below. Waking first records the order that each renderer came with, and the
 * later passes add to that record instead of to the renderer's current order, so repeating them
 * does not pile up.
 */
#include "ui/pointer/QvUISorting.h"

#include <climits>

#include "platform/render/Renderer.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

// A double holds the sum of two ints exactly, so INT_MAX plus 1 is held at INT_MAX instead of
// overflowing.
int AddOrders(int left, int right) {
    return ClampToInt(static_cast<double>(left) + right, INT_MIN, INT_MAX);
}

}  // namespace

ORVID_CLASS(QvUISorting, "Morvane.QvUISorting");

void QvUISorting::Describe(Class<QvUISorting>& type) {
    using Self = QvUISorting;
    type.Base<Behaviour>()
        .Field("mInitOrder", &Self::mInitOrder, Stored | Scripted)
        .Field("mCurrentOrder", &Self::mCurrentOrder, Stored | Scripted)
        .Field("mParentOrder", &Self::mParentOrder, Stored | Scripted)
        .Field("mSortLayerName", &Self::mSortLayerName, Stored | Scripted)
        .Field("mIsCheckInitValue", &Self::mIsCheckInitValue, Stored)
        .Method("SetLayerName", &Self::SetLayerName)
        .Method("SetParentOrder", &Self::SetParentOrder)
        .Method("SetInitOrder", &Self::SetInitOrder)
        .Method("SetCheckInitValue", &Self::SetCheckInitValue)
        .Method("UpdateSorting", &Self::UpdateSorting);
}

void QvUISorting::Awake() {
    InitSorting();
    UpdateSorting();
}

// Must run before the first UpdateSorting, which overwrites the orders recorded here.
void QvUISorting::InitSorting() {
    for (const Renderer* renderer : GetComponents<Renderer>(Among::Children, true)) {
        mInitSortingMap[renderer->GetInstanceID()] = renderer->sortingOrder;
    }
    mIsInitSorting = true;
}

void QvUISorting::UpdateSorting() {
    if (!mIsInitSorting) return;
    mCurrentOrder = AddOrders(mParentOrder, mInitOrder);
    for (Renderer* renderer : GetComponents<Renderer>(Among::Children, true)) {
        const auto recorded = mInitSortingMap.find(renderer->GetInstanceID());
        const bool keepsOwnOrder = mIsCheckInitValue && recorded != mInitSortingMap.end();
        renderer->SetSortingLayerName(mSortLayerName);
        // With a parent order of 100, an initial order of 1 and a recorded 5, the renderer gets
        // 106, or 101 when own orders are not kept. Renderers added after waking have no record
        // and get 101 too.
        renderer->sortingOrder = AddOrders(mCurrentOrder, keepsOwnOrder ? recorded->second : 0);
    }
}

}  // namespace Morvane
