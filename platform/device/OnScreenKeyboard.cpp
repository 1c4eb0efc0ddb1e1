/*
 * Models a phone keyboard as an edited text with a selection, and tracks the one keyboard that is
 * visible. Opening goes through SetActive, which first closes the former keyboard; Press turns key
 * events into edits or into a Close. A keyboard's status is Visible only while it is the tracked
 * one, so SetActive and Close change the two together.
 */
#include "platform/device/OnScreenKeyboard.h"

#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/device/Screen.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

constexpr float ShareOfScreenHeight = 0.4f;

// A keyboard that its opener drops is gone from the screen too.
Handle<OnScreenKeyboard> visible;

const OnReset reset([] {
    visible = nullptr;
    OnScreenKeyboard::hideInput = false;
    OnScreenKeyboard::isInPlaceEditingAllowed = false;
});

}  // namespace

ORVID_OPEN_ENUM(KeyboardType, "Orvid.KeyboardType", Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad,
                PhonePad, NamePhonePad, EmailAddress);
ORVID_ENUM(KeyboardStatus, "Orvid.KeyboardStatus", Visible, Done, Canceled, LostFocus);

bool OnScreenKeyboard::IsSupported() {
    return Application::IsMobilePlatform();
}

Ref<OnScreenKeyboard> OnScreenKeyboard::Open(std::u16string text, Options options) {
    auto keyboard = New<OnScreenKeyboard>(std::move(text), std::move(options));
    keyboard->SetActive(true);
    return keyboard;
}

OnScreenKeyboard* OnScreenKeyboard::Current() {
    return visible.Get();
}

Rectangle OnScreenKeyboard::Area() {
    if (!visible) return {};
    // Rounded down to whole pixels: a screen 1136 high gives 454.4, hence 454.
    return {0, 0, Screen::Size().x, std::floor(Screen::Size().y * ShareOfScreenHeight)};
}

OnScreenKeyboard::OnScreenKeyboard(std::u16string text, Options options) : options(std::move(options)) {
    SetText(std::move(text));
}

void OnScreenKeyboard::SetActive(bool value) {
    if (!value) return Close(KeyboardStatus::Done);
    // This has to come before the assignment, since Close clears the tracked keyboard. Activating
    // the visible keyboard again closes it and shows it anew.
    if (visible) visible->Close(KeyboardStatus::LostFocus);
    visible = this;
    status = KeyboardStatus::Visible;
}

void OnScreenKeyboard::SetText(std::u16string value) {
    text = std::move(value);
    selection = {static_cast<int>(text.size()), 0};
}

void OnScreenKeyboard::SetSelection(TextRange value) {
    const int length = static_cast<int>(text.size());
    // The start is clamped first because the length depends on it: in a text of 5, start 3 with
    // length 9 becomes start 3 with length 2.
    selection.start = Clamp(value.start, 0, length);
    selection.length = Clamp(value.length, 0, length - selection.start);
}

void OnScreenKeyboard::Press(const KeyEvent& event) {
    if (event.kind != KeyEvent::Kind::KeyDown) return;
    if (event.keyCode == KeyCode::Escape) return Close(KeyboardStatus::Canceled);
    if (event.keyCode == KeyCode::Backspace) return DeleteBackwards();
    if (event.character == u'\n' && !options.isMultiLine) return Close(KeyboardStatus::Done);
    if (event.character != 0) Insert(event.character);
}

void OnScreenKeyboard::Close(KeyboardStatus reason) {
    // A keyboard that is already closed keeps its first reason, and cannot clear the tracked
    // keyboard when that is another one.
    if (!IsActive()) return;
    status = reason;
    visible = nullptr;
}

void OnScreenKeyboard::Insert(char16_t unit) {
    const int kept = static_cast<int>(text.size()) - selection.length;
    // A first half reserves room for its second. With a limit of 5 and 4 units kept, it is refused
    // (4 + 2 > 5); the second half alone would fit, so the pair check below has to stop it.
    const int needed = IsHighSurrogate(unit) ? 2 : 1;
    if (options.characterLimit > 0 && kept + needed > options.characterLimit) return;
    // The first half of its pair was refused.
    if (IsLowSurrogate(unit) && (selection.start == 0 || !IsHighSurrogate(text[selection.start - 1]))) return;

    text.replace(selection.start, selection.length, 1, unit);
    selection = {selection.start + 1, 0};
}

void OnScreenKeyboard::DeleteBackwards() {
    if (selection.length == 0 && selection.start > 0) {
        // A surrogate pair goes as a whole, so that no lone half stays in the text.
        const int length = selection.start > 1 && IsLowSurrogate(text[selection.start - 1]) ? 2 : 1;
        selection = {selection.start - length, length};
    }
    // Erases the selection, be it the user's or the one just made, and leaves a caret at its
    // start. At the start of the text with nothing selected, this erases nothing.
    text.erase(selection.start, std::exchange(selection.length, 0));
}

}  // namespace Orvid
