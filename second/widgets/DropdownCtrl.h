// Lets scripts fill and drive the drop-down beside it: options and a choice queued from Lua reach it on the next
// frame, a pick calls `onValueChanged`, and when the list opens the arrow flips and each row is handed to
// `onRefreshOption` to dress.
#pragma once

#include "platform/script/LuaReference.h"
#include "platform/ui/controls/Dropdown.h"
#include "second/Platform.h"

namespace Zelkin {

class DropdownCtrl final : public Behaviour, public UI::PointerClickHandler {
public:
    static void Describe(Class<DropdownCtrl>& type);

    void AddOption(const std::string& name) { options.push_back(name); }
    void SetIndex(int value);
    void OnPointerClick(UI::PointerEventData& eventData) override;

    Handle<Transform> arrow;  // The drop-down's child "Arrow".
    Handle<UI::Dropdown> dropdown;
    Handle<Transform> list;  // The open list, the drop-down's child "Dropdown List".
    bool clickChanged = false;
    bool indexChanged = false;
    bool visible = false;
    int index = 0;
    // f(index) on a pick; f(row, index) for each row, from 1, when the list opens.
    Varnu::LuaFunction onValueChanged, onRefreshOption;
    std::vector<std::string> options;  // Not yet handed to the drop-down.

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DressRows();
};

}  // namespace Zelkin
