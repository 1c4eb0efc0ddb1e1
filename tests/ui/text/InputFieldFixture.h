// A screen with one input field, and the means to type into it and to hear its events.
#pragma once

#include "platform/base/Text.h"
#include "platform/device/InputFeed.h"
#include "tests/support/PointerTest.h"
#include "ui/text/QvUITextInput.h"

namespace Testing {

class InputFieldFixture : public PointerTest {
protected:
    using Field = Morvane::QvVexo_InputField;

    // The viewport is 200 by 50 pixels, with its bottom-left corner here. It holds two lines of ten Chinese characters.
    static constexpr Orvid::Vector2 Corner{50, 50};

    InputFieldFixture();

    // Makes the screen anew, with these further stored fields. Scripts know the field as `field`.
    void Build(std::string_view storedFields = {});
    // Builds, gives it the focus, and forgets the events so far.
    void BuildFocused(std::string_view storedFields = {});

    // Text, and keys in braces: "ab{Shift+Left}{Ctrl+C}".
    void Type(std::string_view keys);
    // On the screen, near the left edge of that rendered character.
    Orvid::Vector2 PointAt(int character) const;

    std::string Text() const { return Orvid::ToUtf8(field->Text()); }
    // With '|' at the focus, and '^' at the anchor if that is elsewhere.
    std::string TextAndSelection() const;
    // Without the zero-width space at its end.
    std::string LabelText() const;
    Orvid::Vector2 LabelShift() const { return label->GetRect().AnchoredPosition(); }
    // Since the last call, such as "changed:ab submit:ab".
    std::string TakeEvents();

    Orvid::Handle<Orvid::SceneObject> screen;
    Orvid::Handle<Field> field;
    Orvid::Handle<Vexo::Text> label, placeholder;

private:
    void PressKeys(std::string_view chord);
    void Listen();

    std::vector<std::string> events;
};

}  // namespace Testing
