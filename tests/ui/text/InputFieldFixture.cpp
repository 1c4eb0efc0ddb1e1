/*
 * Builds a screen with one input field and turns short strings into typed text and key presses.
 * Build makes the scene, hands the field to Lua and hooks the listeners; Type then feeds the input
 * and runs frames so that the field reads it. What the listeners gather in `events` is handed out
 * by TakeEvents, and TextAndSelection puts text, caret and anchor into one string that is easy to
 * compare.
 */
#include "tests/ui/text/InputFieldFixture.h"

#include "platform/scene/Time.h"

namespace Testing {

using namespace Orvid;

namespace {

std::string InputFieldScene(std::string_view storedFields) {
    // The field is 220 by 60 around (150, 75), and the viewport is 20 narrower and 10 lower: 200
    // by 50. Its corner is therefore at 150 - 100 and 75 - 25, which is the Corner of the header.
    constexpr std::string_view Scene = R"({ "name": "Screen",
      "components": [ { "type": "Orvid.UI.Rect", FILL, "sizeDelta": [0, 0] } ],
      "children": [
        { "name": "Field",
          "components": [
            { "type": "Orvid.UI.Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [150, 75],
              "sizeDelta": [220, 60] },
            { "type": "Orvid.UI.Image" },
            { "type": "Morvane.QvUITextInput", "transition": "None", "m_TextViewport": { "ref": "Field/Viewport" },
              "m_TextComponent": { "ref": "Field/Viewport/Label" },
              "m_Placeholder": { "ref": "Field/Viewport/Hint" } MORE } ],
          "children": [
            { "name": "Viewport",
              "components": [ { "type": "Orvid.UI.Rect", FILL, "sizeDelta": [-20, -10] }, { "type": "Orvid.UI.RectMask" } ],
              "children": [
                { "name": "Hint", "components": [ { "type": "Orvid.UI.Rect", FILL, "sizeDelta": [0, 0] },
                    { "type": "Morvane.QvUIText", "text": "Name", "fontSize": 20, "color": [0.6, 0.6, 0.6, 1] } ] },
                { "name": "Label", "components": [ { "type": "Orvid.UI.Rect", FILL, "sizeDelta": [0, 0] },
                    { "type": "Morvane.QvUIText", "fontSize": 20, "color": [0, 0, 0, 1] } ] } ] } ] },
        { "name": "Bar", "components": [ { "type": "Orvid.UI.Scrollbar" } ] } ] })";
    // FILL goes first, so that stored fields which happen to contain that word stay as they are.
    // The comma comes only with further fields, as JSON allows none before a closing brace.
    return ReplaceAll(ReplaceAll(Scene, "FILL", R"("anchorMin": [0, 0], "anchorMax": [1, 1])"), "MORE",
                      storedFields.empty() ? "" : fmt::format(", {}", storedFields));
}

}  // namespace

InputFieldFixture::InputFieldFixture() {
    // Set in the constructor, which runs before SetUp.
    settings.screenWidth = 300;
    settings.screenHeight = 150;
}

void InputFieldFixture::Build(std::string_view storedFields) {
    // The old screen goes first, because the script below finds the field by name.
    Object::DestroyImmediate(screen.Get());
    screen = Load(InputFieldScene(storedFields), canvas.Get());
    field = screen->GetComponent<Field>(Among::Children);
    label = screen->FindChild("Field/Viewport/Label")->GetComponent<Vexo::Text>();
    placeholder = screen->FindChild("Field/Viewport/Hint")->GetComponent<Vexo::Text>();
    RunLua("field = Orvid.SceneObject.Find('Field'):GetComponent(Morvane.QvUITextInput)");
    Listen();
    // So that the next press is no second one.
    Time::Advance(1);
    Frames();
    events.clear();
}

void InputFieldFixture::BuildFocused(std::string_view storedFields) {
    Build(storedFields);
    field->ActivateInputField();
    Frames();
    // Gaining the focus raises events of its own, which no test should have to list.
    events.clear();
}

void InputFieldFixture::Listen() {
    const auto listen = [&](Field::TextEvent& event, std::string name) {
        // The name is copied, since the listener outlives this call.
        event.Add([this, name](const std::u16string& text) { events.push_back(name + ":" + ToUtf8(text)); });
    };
    listen(field->m_OnValueChanged, "changed");
    listen(field->m_OnSubmit, "submit");
    listen(field->m_OnEndEdit, "end");
    listen(field->m_OnSelect, "select");
    listen(field->m_OnDeselect, "deselect");
    field->m_OnTouchScreenKeyboardStatusChanged.Add(
        [this](int status) { events.push_back(fmt::format("status:{}", status)); });
}

std::string InputFieldFixture::TakeEvents() {
    return fmt::format("{}", fmt::join(std::exchange(events, {}), " "));
}

void InputFieldFixture::Type(std::string_view keys) {
    // "ab{Shift+Left}c" splits into "ab{Shift+Left" and "c": what stands before the brace is text,
    // what follows it is a chord. Braces themselves can therefore not be typed.
    for (const std::string& section : Split(keys, '}')) {
        const size_t brace = section.find('{');
        InputFeed::Text(section.substr(0, brace));
        // The text gets a frame of its own, so that it is in the field before the keys act on it.
        Frames();
        if (brace != std::string::npos) PressKeys(section.substr(brace + 1));
    }
}

void InputFieldFixture::PressKeys(std::string_view chord) {
    const std::vector<std::string> names =
        Split(ReplaceAll(ReplaceAll(chord, "Ctrl", "LeftControl"), "Shift", "LeftShift"), '+');
    // All keys go down in one frame and up in the next, so the modifiers are held when the key is
    // read, and the same chord can be pressed again.
    for (const bool isDown : {true, false}) {
        for (const std::string& name : names) InputFeed::Key(KeyNamed(name), isDown);
        Frames();
    }
}

Vector2 InputFieldFixture::PointAt(int character) const {
    // One pixel inside the left edge, so a click there puts the caret before the character. An
    // index beyond the rendered ones throws.
    const Rectangle box = label->Info()->characters.at(character).Box();
    return Vector2(label->GetTransform().TransformPoint({box.x + 1, box.Center().y, 0}));
}

std::string InputFieldFixture::TextAndSelection() const {
    const int anchor = field->SelectionStringAnchorPosition(), focus = field->SelectionStringFocusPosition();
    std::u16string marked = field->Text();
    marked.insert(focus, u"|");
    // The '|' already inserted moves everything after it by one. With "ab", focus 0 and anchor 2,
    // the text is "|ab" by now, and '^' goes to 3: "|ab^". An anchor before the focus is not
    // moved.
    if (anchor != focus) marked.insert(anchor > focus ? anchor + 1 : anchor, u"^");
    return ToUtf8(marked);
}

std::string InputFieldFixture::LabelText() const {
    return ReplaceAll(label->GetText(), "\u200B", "");
}

}  // namespace Testing
