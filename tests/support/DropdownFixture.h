// A drop-down of 200 by 40 in the middle of the screen, choosing among Sword, Shield and Bow. Its list opens below it,
// rows of 40 from the top of a scroll view of 200 by 120.
#pragma once

#include <string_view>

namespace Testing {

// Each "ref" is a path of child names from the root object "Choice", so renaming or moving a child
// means changing the paths that pass through it. The template hangs by its top edge (pivot y of 1)
// at y -20, which is the bottom edge of a 40 high drop-down measured from its middle. With the
// root's middle at (320, 568), the list spans y 548 down to 428, and its three rows have their
// middles at 528, 488 and 448. Three rows of 40 fill the view of 120 exactly, so a fourth option
// would need scrolling. "Template" starts inactive.
constexpr std::string_view ChoiceOfArms = R"({ "name": "Choice",
  "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [200, 40] }, { "type": "Orvid.UI.Image" },
    { "type": "Orvid.UI.Dropdown", "template": { "ref": "Template", "type": "Orvid.UI.Rect" },
      "captionText": { "ref": "Label", "type": "Vexo.Text" },
      "itemText": { "ref": "Template/Viewport/Content/Item/Item Label", "type": "Vexo.Text" },
      "options": [ { "text": "Sword" }, { "text": "Shield" }, { "text": "Bow" } ] } ],
  "children": [
    { "name": "Label", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [160, 40] },
      { "type": "Vexo.Text", "fontSize": 20, "raycastTarget": false } ] },
    { "name": "Arrow", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [20, 20], "anchoredPosition": [85, 0] },
      { "type": "Orvid.UI.Image", "raycastTarget": false } ] },
    { "name": "Template", "active": false, "components": [
      { "type": "Orvid.UI.Rect", "sizeDelta": [200, 120], "pivot": [0.5, 1], "anchoredPosition": [0, -20] },
      { "type": "Orvid.UI.Image" },
      { "type": "Orvid.UI.ScrollView", "horizontal": false, "movementType": "Clamped",
        "content": { "ref": "Template/Viewport/Content", "type": "Orvid.UI.Rect" } } ],
      "children": [ { "name": "Viewport", "components": [
        { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
        "children": [ { "name": "Content", "components": [
          { "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40] } ],
          "children": [ { "name": "Item", "components": [
            { "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40] },
            { "type": "Orvid.UI.Image" }, { "type": "Orvid.UI.Toggle" } ],
            "children": [ { "name": "Item Label", "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [160, 40] },
              { "type": "Vexo.Text", "fontSize": 20, "raycastTarget": false } ] } ] } ] } ] } ] } ] })";

}  // namespace Testing
