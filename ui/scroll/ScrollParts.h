// What the scroll views have in common: the children that they are made of, and the pooling and naming of their items.
#pragma once

#include "core/QvSimplePool.h"
#include "platform/ui/CanvasUpdates.h"

namespace Morvane {

// No single step walks over more items or lines, whatever sizes, counts and positions a script has set.
constexpr int MaxItemsAtOnce = 10'000;

// A data position or a count after a change. It stops at the limits of an int.
int Shifted(int value, int64_t change);
// As in "item{7}".
std::string ItemName(std::string_view prefix, int dataPos);
// An object with a plain transform is given one.
UI::Rect& RectOf(SceneObject& object);

// Fills an empty handle with the view's child of that name. Logs an error and gives false when there is none.
bool FindPart(Handle<SceneObject>& part, SceneObject& view, const std::string& name);
SceneObject& CreateFirstChild(SceneObject& view, const std::string& name);
// Fills the pool on the view's child of that name, which is made when missing. Throws for a child without a pool.
QvSimplePool& SetUpPool(SceneObject& view, const std::string& name, SceneObject& itemTemplate, int size);
void FitToPreferredSize(SceneObject& content);
void SetLayerBelow(Transform& root, int layer);
void PutOnUILayer(Transform& root);

// Makes an item of the pool the content's last child, and activates it. Logs an error and gives null when there is
// none.
UI::Rect* TakeItem(QvSimplePool& pool, Transform& content, std::string name);

// The members that scripts see of a canvas element; `type` is the Class<T> of its description.
template <class Description>
void DescribeCanvasElement(Description& type) {
    type.Method("Rebuild", &UI::CanvasElement::Rebuild)
        .Method("LayoutComplete", &UI::CanvasElement::LayoutComplete)
        .Method("GraphicUpdateComplete", &UI::CanvasElement::GraphicUpdateComplete);
}

}  // namespace Morvane
