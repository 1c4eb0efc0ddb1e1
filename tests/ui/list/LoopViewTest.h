// The fixture of list and grid tests: a view of 200 by 300 whose template "ItemTemplate" measures 50 by 50.
#pragma once

#include "tests/support/EngineTest.h"
#include "ui/list/LoopView.h"

namespace Testing {

class LoopViewTest : public EngineTest {
protected:
    // `fields` are the view's stored fields, each followed by a comma. Scripts get `object`, `view` and `content`.
    template <class View>
    View& LoadView(std::string_view fields = "", std::string_view entryFields = "") {
        Restart();
        // The name comes from the class registered for View, so the same scene serves lists and
        // grids; it is put into both the JSON and the script's GetComponent call.
        const std::string type = Orvid::ClassOf<View>().name;
        // The given fields land directly before "mItemPrefabDataList", and the entry fields
        // directly before "mItemPrefab". Without a comma at their end the JSON would not parse.
        Orvid::SceneObject& object = Load(R"({ "name": "View", "components": [
            { "type": "Orvid.UI.Rect", "sizeDelta": [200, 300] },
            { "type": "Orvid.UI.ScrollView", "content": { "ref": "ItemRoot", "type": "Orvid.UI.Rect" } },
            { "type": ")" + type + R"(", )" +
                                          std::string(fields) + R"( "mItemPrefabDataList": [
                { )" + std::string(entryFields) +
                                          R"( "mItemPrefab": { "ref": "ItemTemplate" } } ] } ],
          "children": [
            { "name": "ItemRoot", "components": [ { "type": "Orvid.UI.Rect" } ] },
            { "name": "ItemTemplate", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [50, 50] } ] } ] })");
        // The three names are globals, not locals, so that later RunLua chunks of a test can still
        // reach them.
        RunLua("object = Orvid.SceneObject.Find('View') view = object:GetComponent('" + type + R"(')
                content = object.transform:Find("ItemRoot"))");
        return *object.GetComponent<View>();
    }

    static Orvid::Rectangle AreaInView(const Kavrin::LoopView& view, const Kavrin::LoopItem* item) {
        const Orvid::UI::Rect& viewPort = *Orvid::UI::Rect::Of(view.Owner());
        const Orvid::Bounds bounds = Orvid::Require(item).CachedRectTransform().BoundsIn(viewPort);
        // Subtracting the lower left corner makes the result count from that corner, whatever the
        // pivot. With a local rect from (-100, -150), an item from (-100, 100) to (-50, 150) is
        // given as (0, 250) to (50, 300).
        const Orvid::Vector2 origin = viewPort.LocalRect().Min();
        return Orvid::Rectangle::FromMinMax(Orvid::Vector2(bounds.Min()) - origin,
                                            Orvid::Vector2(bounds.Max()) - origin);
    }

    static int ActiveItemCount(const Kavrin::LoopView& view) {
        // Looks at direct children and their own active flag, so an item that is kept but switched
        // off does not count.
        const auto items = view.ContainerTrans()->Owner().Children();
        return static_cast<int>(std::ranges::count_if(items, &Orvid::SceneObject::ActiveSelf));
    }

    static void ScrollBy(const Kavrin::LoopView& view, Orvid::Vector2 shift) {
        // Moves the content directly, without pointer input, and runs no frame itself.
        view.ContainerTrans()->SetAnchoredPosition(view.ContainerTrans()->AnchoredPosition() + shift);
    }
};

}  // namespace Testing
