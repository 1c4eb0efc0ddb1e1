/*
 * Holds a choice among options and builds the list that offers them. Show copies the template and
 * adds a row for each option; picking a row calls SetValue and then Hide. The `list` handle alone
 * tells whether the list is open, so both Show and Hide depend on it. The index is clamped when it
 * is set and when the options are replaced, and the caption is written again after either changes.
 */
#include "platform/ui/controls/Dropdown.h"

#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Orvid::UI {

namespace {

// The names from `ancestor` down to `object`, as Transform::Find takes them; none when it lies elsewhere.
std::optional<std::string> PathBelow(const SceneObject& ancestor, const SceneObject* object) {
    std::string path;
    // The walk goes upwards and puts each name in front: an item in Content in Viewport gives
    // "Viewport/Content/Item". The object itself gives an empty path, and running out of parents
    // gives none.
    for (; object && object != &ancestor; object = object->Parent()) {
        path = path.empty() ? object->Name() : object->Name() + "/" + path;
    }
    return object ? std::optional(path) : std::nullopt;
}

Graphic* FirstLabel(const SceneObject& row) {
    for (Graphic* graphic : row.GetComponents<Graphic>(Among::Children, true)) {
        if (dynamic_cast<TextDisplay*>(graphic)) return graphic;
    }
    return nullptr;
}

}  // namespace

ORVID_CLASS_WITH(Dropdown::OptionData, "Orvid.UI.Dropdown.OptionData", [](Class<Dropdown::OptionData>& type) {
    type.Constructor<>().Constructor<std::string>().Field("text", &Dropdown::OptionData::text, Stored | Scripted);
});
ORVID_CLASS(Dropdown, "Orvid.UI.Dropdown");

void Dropdown::Describe(Class<Dropdown>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Selectable>()
        .Field("template", &Dropdown::templateRect, Both)
        .Field("captionText", &Dropdown::captionText, Both)
        .Field("itemText", &Dropdown::itemText, Both)
        .Property(
            "options", [](const Dropdown& self) { return self.options; }, &Dropdown::SetOptions, Both)
        .Property("value", &Dropdown::Value, &Dropdown::SetValue, Both)
        .Field("onValueChanged", &Dropdown::onValueChanged, Both)
        .Property("isExpanded", &Dropdown::IsExpanded)
        .Method("AddOptions", &Dropdown::AddOptions)
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("Show", Overload<>(&Dropdown::Show))
        .Method("Hide", &Dropdown::Hide);
}

int Dropdown::Held(int input) const {
    // Capped before the cast so that it fits an int; no options give -1. With three options, 7 is
    // held to 2 and -4 to 0.
    const int last = static_cast<int>(std::min<size_t>(options.size(), std::numeric_limits<int>::max())) - 1;
    return input < 0 || last < 0 ? 0 : std::min(input, last);
}

void Dropdown::SetValue(int input) {
    // The clamped value is what is compared: with three options and the last chosen, an input of 9
    // is no change and raises nothing.
    if (!Change(value, Held(input))) return;
    RefreshShownValue();
    onValueChanged(value);
}

// New options are no choice of the user's: the value follows them unreported.
void Dropdown::SetOptions(std::vector<OptionData> value) {
    options = std::move(value);
    this->value = Held(this->value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text});
    // The index needs no clamping when the list only grows, but the first option added to an empty
    // list becomes the chosen one, so the caption may change.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    SetOptions({});
}

void Dropdown::RefreshShownValue() {
    const bool chosen = value >= 0 && static_cast<size_t>(value) < options.size();
    Show(captionText.Get(), chosen ? options[value].text : std::string());
}

void Dropdown::Show(Graphic* label, std::string_view text) {
    // A null label, or a graphic that cannot show text, is passed over.
    if (auto* display = dynamic_cast<TextDisplay*>(label)) display->ShowText(text);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (Accepts(eventData)) Toggle();
}

void Dropdown::OnSubmit(EventData&) {
    if (IsActive() && IsInteractable()) Toggle();
}

void Dropdown::OnDisable() {
    // The list is an object of its own, which disabling this component would not close.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Toggle() {
    if (IsExpanded()) return Hide();
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) return;
    // If BuildList throws, `list` stays empty and the drop-down still counts as closed.
    list = BuildList();
}

void Dropdown::Hide() {
    if (SceneObject* shown = list.Get()) Destroy(shown);
    // Cleared at once, so IsExpanded is false without waiting on the destruction.
    list = {};
}

SceneObject* Dropdown::BuildList() {
    if (!templateRect) throw Error("the drop-down \"{}\" has no template", Owner().Name());
    SceneObject& original = templateRect->Owner();
    const auto* originalItem = original.GetComponent<UI::Toggle>(Among::Children, true);
    if (!originalItem) throw Error("the template of the drop-down \"{}\" has no item with a toggle", Owner().Name());
    // The toggle and label found belong to the template. Their paths by name are what lead to
    // their counterparts in the copy and in each row.
    const std::optional<std::string> itemPath = PathBelow(original, &originalItem->Owner());
    const std::optional<std::string> labelPath =
        itemText ? PathBelow(originalItem->Owner(), &itemText->Owner()) : std::nullopt;

    const Ref<SceneObject> copy = Instantiate(original, &GetTransform());
    copy->SetName("Dropdown List");
    Transform* item = copy->GetTransform().Find(*itemPath);
    if (!item) item = &copy->GetTransform();
    // Rows are copied from the inactive item, so each stays inactive until AddRow has placed and
    // filled it.
    item->Owner().SetActive(false);
    const Handle<Dropdown> self(this);
    for (int option = 0; option < std::ssize(options); ++option) {
        const Ref<SceneObject> row = Instantiate(item->Owner(), item->Parent());
        row->SetName(fmt::format("Item {}: {}", option, options[option].text));
        AddRow(row->GetTransform(), option, labelPath ? row->GetTransform().Find(*labelPath) : nullptr, self);
    }
    if (Rect* rows = Rect::Of(item->Owner().Parent())) {
        const float height = Rect::Of(item->Owner()) ? Rect::Of(item->Owner())->Size().y : 0;
        // The content is made as high as all its rows: five options of height 40 give 200. The
        // template's own item adds nothing, as it stays hidden.
        rows->SetSizeWithCurrentAnchors(1, height * static_cast<float>(options.size()));
    }
    copy->SetActive(true);
    return copy.Get();
}

void Dropdown::AddRow(Transform& row, int option, Transform* label, Handle<Dropdown> self) {
    if (Rect* rect = Rect::Of(row.Owner())) {
        // y points up, so later rows go down: with a height of 20, option 3 sits 60 below the
        // item's place.
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Vector2(0, rect->Size().y * static_cast<float>(option)));
    }
    Show(label ? label->Owner().GetComponent<Graphic>() : FirstLabel(row.Owner()), options[option].text);
    if (auto* toggle = row.Owner().GetComponent<UI::Toggle>()) {
        // Set before the listener is added, so that marking the chosen row is not taken for a
        // pick.
        toggle->SetOn(option == value);
        // The new state is ignored: clicking the row already chosen turns its toggle off, SetValue
        // finds no change, and the list still closes. The handle covers a drop-down destroyed
        // before its row.
        toggle->onValueChanged.Add(row.Owner(), [self, option](bool) {
            if (!self) return;
            self->SetValue(option);
            // The change's listeners may have destroyed the drop-down.
            if (self) self->Hide();
        });
    }
    row.Owner().SetActive(true);
}

}  // namespace Orvid::UI
