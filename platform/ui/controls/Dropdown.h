// A choice among options. Its caption shows the chosen one; a click opens the list of all of them, a copy of its
// template named "Dropdown List" beside it, and picking a row chooses that option and closes the list. In the list's
// content the template's own item stays first and inactive, and row n + 1 shows option n.
//
//   Dropdown                     Dropdown, with `captionText`, `template`, `itemText`
//     Label, Arrow
//     Template (inactive)        a scroll view whose content holds
//       Viewport / Content / Item        a Toggle, and the item's label below it
#pragma once

#include "platform/ui/TextDisplay.h"
#include "platform/ui/controls/Button.h"

namespace Orvid::UI {

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
public:
    struct OptionData {
        std::string text;
    };

    static void Describe(Class<Dropdown>& type);

    int Value() const { return value; }
    // Held among the options, 0 without any; a change shows it and raises `onValueChanged`.
    void SetValue(int input);
    const std::vector<OptionData>& Options() const { return options; }
    void SetOptions(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the chosen option on the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return bool(list); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(EventData& eventData) override;
    void OnCancel(EventData&) override { Hide(); }

    Handle<Rect> templateRect;
    // Labels, which must show text.
    Handle<Graphic> captionText, itemText;
    Event<int> onValueChanged;

private:
    void OnDisable() override;
    // The option nearest to `input`; 0 without any.
    int Held(int input) const;
    void Toggle();
    SceneObject* BuildList();
    void AddRow(Transform& item, int option, Transform* label, Handle<Dropdown> self);
    static void Show(Graphic* label, std::string_view text);

    std::vector<OptionData> options;
    int value = 0;
    Handle<SceneObject> list;
};

}  // namespace Orvid::UI
