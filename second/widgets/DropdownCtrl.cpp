/*
 * Collects what scripts and clicks ask of a drop-down and carries it out once a frame. The
 * requests only store a value and raise a flag; Update then works through them in a fixed order:
 * options, chosen index, arrow reset, and last the dressing of a newly opened list. While the
 * drop-down or its arrow is missing, Update does nothing and the requests stay queued.
 */
#include "second/widgets/DropdownCtrl.h"

#include "platform/types/Class.h"
#include "platform/ui/controls/ScrollView.h"

namespace Zelkin {

ORVID_CLASS(DropdownCtrl, "Zelkin.DropdownCtrl");

void DropdownCtrl::Describe(Class<DropdownCtrl>& type) {
    type.Base<Behaviour>()
        .Field("arrow", &DropdownCtrl::arrow)
        .Field("dropdown", &DropdownCtrl::dropdown, Stored | Scripted)
        .Field("list", &DropdownCtrl::list)
        .Field("clickChanged", &DropdownCtrl::clickChanged)
        .Field("indexChanged", &DropdownCtrl::indexChanged)
        .Field("visible", &DropdownCtrl::visible)
        .Field("index", &DropdownCtrl::index)
        .Field("onValueChanged", &DropdownCtrl::onValueChanged)
        .Field("onRefreshOption", &DropdownCtrl::onRefreshOption)
        .Field("options", &DropdownCtrl::options)
        .Method("AddOption", &DropdownCtrl::AddOption)
        .Method("SetIndex", &DropdownCtrl::SetIndex);
}

// Of several calls before the next Update, only the last index is applied.
void DropdownCtrl::SetIndex(int value) {
    index = value;
    indexChanged = true;
}

void DropdownCtrl::OnPointerClick(UI::PointerEventData&) {
    clickChanged = true;
}

void DropdownCtrl::Start() {
    if (!dropdown) dropdown = GetComponent<UI::Dropdown>();
    if (!dropdown) return;
    dropdown->onValueChanged.Add(*this, [this](int value) {
        if (const Varnu::LuaFunction picked = onValueChanged) picked.Call(value);
    });
    arrow = dropdown->GetTransform().Find("Arrow");
}

void DropdownCtrl::Update() {
    if (!arrow || !dropdown) return;
    // A queued batch replaces the old options as a whole, and the exchange empties the queue so
    // that it is handed over once. This runs before the index is set, so an index meant for the
    // new options is not applied to the old ones.
    if (!options.empty()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(std::exchange(options, {}));
    }
    if (std::exchange(indexChanged, false)) dropdown->SetValue(index);
    // Closing is noticed by the list handle turning null; clearing visible keeps the arrow from
    // being reset on every later frame.
    if (visible && !list) {
        arrow->SetLocalScale(Vector3(1, 1, 1));
        visible = false;
    }
    if (std::exchange(clickChanged, false)) DressRows();
}

void DropdownCtrl::DressRows() {
    // A click that closed the list leaves it until the frame's end.
    if (!dropdown || !arrow || !dropdown->IsExpanded()) return;
    Transform* shown = dropdown->GetTransform().Find("Dropdown List");
    if (!shown) return;
    list = shown;
    arrow->SetLocalScale(Vector3(1, -1, 1));
    visible = true;
    const auto* scroll = shown->Owner().GetComponent<UI::ScrollView>();
    if (!scroll || !scroll->m_Content) return;
    // The first child is the template's own item. A script may change the rows while it dresses them.
    std::vector<Handle<SceneObject>> rows;
    for (int child = 1; child < scroll->m_Content->ChildCount(); ++child) {
        rows.emplace_back(&scroll->m_Content->GetChild(child).Owner());
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        // Read again for each row, since the call for an earlier row may have replaced the
        // callback.
        const Varnu::LuaFunction dress = onRefreshOption;
        if (dress && rows[row]) dress.Call(&rows[row]->GetTransform(), static_cast<int>(row + 1));
    }
}

void DropdownCtrl::OnDestroy() {
    onValueChanged.Dispose();
    onRefreshOption.Dispose();
    Behaviour::OnDestroy();
}

}  // namespace Zelkin
