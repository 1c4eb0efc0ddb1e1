// The on-screen keyboard of phones. It keeps a text and a selection of its own, which its opener reads and writes.
//
// This one stands in for a phone's and draws nothing. While it is visible it takes the keys and text that are fed to
// Input: text replaces the selection, Backspace deletes, Return is "done" (or a new line) and Escape is "cancel".
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/device/Input.h"

namespace Orvid {

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
};

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

// In UTF-16 units.
struct TextRange {
    int start = 0, length = 0;
};

class OnScreenKeyboard final : public Entity {
public:
    struct Options {
        KeyboardType type = KeyboardType::Default;
        bool autocorrects = false, isMultiLine = false, isSecure = false, isAlert = false;
        std::u16string placeholder;
        int characterLimit = 0;  // 0 for none.
    };

    // Under the phones' identities.
    static bool IsSupported();
    // The keyboard that was visible before loses the focus.
    static Ref<OnScreenKeyboard> Open(std::u16string text, Options options);
    // The visible one; null when there is none.
    static OnScreenKeyboard* Current();
    // What it covers of the screen; empty while none is visible.
    static Rectangle Area();

    // Keyboards show no text line of their own.
    static inline bool hideInput = false;
    static inline bool isInPlaceEditingAllowed = false;

    OnScreenKeyboard(std::u16string text, Options options);

    const Options& GetOptions() const { return options; }
    void SetCharacterLimit(int value) { options.characterLimit = value; }
    KeyboardStatus Status() const { return status; }
    bool IsActive() const { return status == KeyboardStatus::Visible; }
    // Switching it off counts as done.
    void SetActive(bool value);
    const std::u16string& Text() const { return text; }
    // Puts the caret at its end.
    void SetText(std::u16string value);
    TextRange Selection() const { return selection; }
    // Clamped to the text.
    void SetSelection(TextRange value);

    // What its user does.
    void Press(const KeyEvent& event);
    void Close(KeyboardStatus reason);

private:
    void Insert(char16_t unit);
    void DeleteBackwards();

    Options options;
    std::u16string text;
    TextRange selection;
    KeyboardStatus status = KeyboardStatus::LostFocus;
};

}  // namespace Orvid
