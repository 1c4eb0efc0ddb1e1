// Sample mode: generated items that show their data position.
#include "ui/scroll/QvUIScrollRect.h"
#include "core/QvRandom.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/LayoutElement.h"

namespace Morvane {
namespace {

// Of "child1" and onwards. A grid has the first alone.
constexpr Vector2 ChildSizes[] = {{100, 100}, {150, 50}, {50, 150}};
constexpr int ChildCount = std::size(ChildSizes);
constexpr float LabelSize = 20;

std::string ChildName(int pos) {
    return fmt::format("child{}", pos);
}

// With both anchors on one point, zero offsets give a size of zero, which the caller then sets;
// with stretched anchors they make the rect fill its parent.
UI::Rect& Anchor(SceneObject& object, Vector2 min, Vector2 max, Vector2 pivot) {
    UI::Rect& rect = RectOf(object);
    rect.SetAnchors(min, max);
    rect.SetPivot(pivot);
    rect.SetOffsets({}, {});
    return rect;
}

// Leaves one child active, and gives the item its size.
void ShowOnly(SceneObject& item, SceneObject& shown) {
    for (int pos = 1; pos <= ChildCount; ++pos) {
        if (SceneObject* child = item.FindChild(ChildName(pos))) child->SetActive(child == &shown);
    }
    // The layout reads the size from this element, so it has to follow the child shown: with
    // "child2" the item asks for 150 by 50.
    auto& element = item.GetOrAddComponent<UI::LayoutElement>();
    element.SetPreferredWidth(RectOf(shown).Size().x);
    element.SetPreferredHeight(RectOf(shown).Size().y);
}

}  // namespace

// Switches between the generated template and the real one. The pool is used right after
// Initialize, so that call has to come first.
void QvUIScrollRect::TestMode() {
    if (!testMode) Initialize(DefaultPoolSize);
    QvSimplePool& pool = *csItemPool;
    testMode = !testMode;
    if (testMode) {
        TestCreateTemplate();
    } else {
        DestroyImmediate(testTemplate.Get());
    }
    pool.itemTemplate = testMode ? testTemplate : itemTemplate;
    // Pooled items are copies of the former template, so they are dropped once the new one is set
    // and before a refresh asks for items.
    pool.ClearPool();
    if (testMode) RefreshToTarget();
}

// Removes earlier templates by name first, so a repeated call leaves one of each.
void QvUIScrollRect::TestCreateTemplate() {
    DestroyImmediate(Owner().FindChild(TEST_TEMPLATE_NAME));
    testTemplate = CreateFirstChild(Owner(), TEST_TEMPLATE_NAME);
    UI::Rect& rect = TestAddRectTransformAnchorTopLeft(*testTemplate);
    // The items of a grid share one size, so other children would have no use there.
    const int count = layoutGrid ? 1 : ChildCount;
    for (int pos = 1; pos <= count; ++pos) TestAddChildItem(rect, pos).SetSizeDelta(ChildSizes[pos - 1]);
    testTemplate->SetActive(false);

    DestroyImmediate(Owner().FindChild(TEST_HIDE_TEMPLATE_NAME));
    // Copied last, when the children and their sizes are in place.
    testHideTemplate = MakeMeasuringCopy(*testTemplate, TEST_HIDE_TEMPLATE_NAME);
}

// Builds an image with a centred label named "text", the name by which TestOnDrawItem finds it.
// The size is left to the caller.
UI::Rect& QvUIScrollRect::TestAddChildItem(UI::Rect& rectTransParent, int pos) {
    SceneObject& child = SceneObject::Create(ChildName(pos), &rectTransParent);
    UI::Rect& rect = TestAddRectTransformAnchorTopLeft(child);
    child.AddComponent<UI::Image>().SetImageType(UI::Image::Type::Sliced);

    SceneObject& label = SceneObject::Create("text", &rect);
    TestAddRectTransformAnchorStretch(label);
    auto& text = label.AddComponent<Vexo::Text>();
    text.SetText("text");
    text.SetFontSize(LabelSize);
    text.SetHorizontalAlignment(Vexo::HorizontalAlignment::Center);
    text.SetVerticalAlignment(Vexo::VerticalAlignment::Middle);
    text.SetColor({0, 0, 0, 1});
    return rect;
}

UI::Rect& QvUIScrollRect::TestAddRectTransformAnchorTopLeft(SceneObject& go) {
    // The y axis points up, so {0, 1} is the top left corner.
    return Anchor(go, {0, 1}, {0, 1}, {0, 1});
}

UI::Rect& QvUIScrollRect::TestAddRectTransformAnchorStretch(SceneObject& go) {
    return Anchor(go, {0, 0}, {1, 1}, {0.5f, 0.5f});
}

// Writes the data position into the label of one child. Without a grid the child is picked at
// random, so the items differ in size and exercise lines of uneven length.
void QvUIScrollRect::TestOnDrawItem(UI::Rect& rectTrans, int dataPos) {
    if (!testMode) return;
    // The last child is never picked.
    const int pos = layoutGrid ? 1 : QvRandom::Random(1, ChildCount);
    SceneObject* child = rectTrans.Owner().FindChild(ChildName(pos));
    // An item from before the switch has none.
    if (!child) return;
    // A grid item has a single child, and its cell sets the size, so there is nothing to choose.
    if (!layoutGrid) ShowOnly(rectTrans.Owner(), *child);
    Require(Require(child->FindChild("text")).GetComponent<Vexo::Text>()).SetText(std::to_string(dataPos));
}

}  // namespace Morvane
