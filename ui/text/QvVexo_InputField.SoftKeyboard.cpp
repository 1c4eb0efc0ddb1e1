// The on-screen keyboard, which has a text and a selection of its own, and the platforms' rules about it.
#include "ui/text/QvVexo_InputField.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace Morvane {
namespace {

// Numbers of run-time platforms.
constexpr int IOS = 8, Android = 11, FirstStoreApp = 18, LastStoreApp = 20, Television = 31, GameConsole = 32;

// The constants above are compared with the enumeration's numeric value, so they must agree with
// the numbering of RuntimePlatform.
int PlatformNumber() {
    return static_cast<int>(Application::Platform());
}

bool IsStoreApp() {
    return PlatformNumber() >= FirstStoreApp && PlatformNumber() <= LastStoreApp;
}

bool MayShowMobileInput() {
    return PlatformNumber() == IOS || PlatformNumber() == Android || PlatformNumber() == Television;
}

bool MayShowSoftKeyboard() {
    return MayShowMobileInput() || IsStoreApp() || PlatformNumber() == GameConsole;
}

}  // namespace

bool QvVexo_InputField::IsKeyboardUsingEvents() {
    // Store apps count as using key events, although they may show an on-screen keyboard as well.
    return !MayShowMobileInput() && PlatformNumber() != GameConsole;
}

bool QvVexo_InputField::ShouldHideMobileInput() const {
    return m_HideMobileInput || !MayShowMobileInput();
}

void QvVexo_InputField::SetShouldHideMobileInput(bool value) {
    // Where no mobile input can be shown, true is stored whatever the caller passes.
    m_HideMobileInput = value || !MayShowMobileInput();
}

bool QvVexo_InputField::ShouldHideSoftKeyboard() const {
    return m_HideSoftKeyboard || !MayShowSoftKeyboard();
}

void QvVexo_InputField::SetShouldHideSoftKeyboard(bool value) {
    m_HideSoftKeyboard = value || !MayShowSoftKeyboard();
    // Hiding takes effect at once by closing a keyboard that is already up.
    if (m_HideSoftKeyboard && m_SoftKeyboard && m_SoftKeyboard->IsActive()) CloseSoftKeyboard();
}

bool QvVexo_InputField::InPlaceEditing() const {
    // One of these conditions is enough. UpdateInPlaceKeyboard relies on the result: in place, the
    // field's text is the one that counts and is copied to the keyboard.
    return m_TouchKeyboardAllowsInPlaceEditing || !OnScreenKeyboard::IsSupported() || IsStoreApp() ||
           ShouldHideSoftKeyboard() || ShouldHideMobileInput();
}

void QvVexo_InputField::OpenSoftKeyboard() {
    // Has to be set before Open, so that the keyboard comes up with it.
    if (Input::IsTouchSupported()) OnScreenKeyboard::hideInput = ShouldHideMobileInput();
    m_TouchKeyboardAllowsInPlaceEditing = OnScreenKeyboard::isInPlaceEditingAllowed;
    // A read-only field opens no keyboard, but the in-place flag above has been refreshed for
    // InPlaceEditing.
    if (m_ReadOnly) return;
    m_SoftKeyboard = OnScreenKeyboard::Open(m_Text, {.type = m_KeyboardType,
                                                     .autocorrects = m_InputType == InputType::AutoCorrect,
                                                     .isMultiLine = MultiLine(),
                                                     .isSecure = m_InputType == InputType::Password,
                                                     .characterLimit = m_CharacterLimit});
    ApplyFocus();
    UpdateKeyboardSelection();
}

void QvVexo_InputField::CloseSoftKeyboard() {
    // The member is emptied before the keyboard is switched off, so code that runs meanwhile finds
    // none. PollSoftKeyboard recognises such a closing by the changed member.
    if (const Ref<OnScreenKeyboard> keyboard = std::exchange(m_SoftKeyboard, nullptr)) keyboard->SetActive(false);
}

void QvVexo_InputField::UpdateInPlaceKeyboard() {
    if (m_SoftKeyboard && InPlaceEditing()) m_SoftKeyboard->SetText(m_Text);
}

void QvVexo_InputField::UpdateKeyboardSelection() {
    if (!m_SoftKeyboard) return;
    const auto [first, last] = std::minmax(m_StringPosition, m_StringSelectPosition);
    const int length = static_cast<int>(m_SoftKeyboard->Text().size());
    // The keyboard's text may be shorter than the field's. A selection from 2 to 8 over 5
    // characters becomes the whole text, {0, 5}; over 10 it is {2, 6}.
    const bool isBeyondText = HasSelection() && last > length;
    m_SoftKeyboard->SetSelection(isBeyondText ? TextRange{0, length} : TextRange{first, last - first});
}

void QvVexo_InputField::PollSoftKeyboard() {
    AssignPositioningIfNeeded();
    // Holds its own reference, since the calls below may empty m_SoftKeyboard while the keyboard
    // is still needed.
    const Ref<OnScreenKeyboard> keyboard = m_SoftKeyboard;
    if (!keyboard) return Deselect();
    if (!keyboard->IsActive()) return FinishWith(*keyboard);

    if (keyboard->Text() == m_Text) {
        // A drag knows better, and knows which end moves.
        if (m_HideMobileInput && PlatformNumber() == Android && !m_UpdateDrag) TakePositionsFrom(*keyboard);
    } else if (m_ReadOnly) {
        // Typing into a read-only field is undone by writing the field's text back.
        keyboard->SetText(m_Text);
    } else {
        TakeTextFrom(*keyboard);
    }
    // Unless the field itself has closed it meanwhile.
    if (keyboard->IsActive() || m_SoftKeyboard != keyboard) return;
    if (keyboard->Status() == KeyboardStatus::Canceled) m_WasCanceled = true;
    Deselect();
}

void QvVexo_InputField::FinishWith(OnScreenKeyboard& keyboard) {
    const KeyboardStatus status = keyboard.Status();
    // The text is taken over before Submit, so that it submits what the keyboard ended with.
    if (!m_ReadOnly) SetText(keyboard.Text());
    // After a mere loss of focus the selection is not marked for release.
    if (status != KeyboardStatus::LostFocus) m_ReleaseSelection = true;
    if (status == KeyboardStatus::Canceled) m_WasCanceled = true;
    if (status == KeyboardStatus::Done) Submit();
    m_OnTouchScreenKeyboardStatusChanged(static_cast<int>(status));
    Deselect();
}

// Builds the text anew from the keyboard's, as if each character were typed.
void QvVexo_InputField::TakeTextFrom(OnScreenKeyboard& keyboard) {
    std::u16string accepted;
    bool submits = false;
    for (const char16_t typed : std::u16string(keyboard.Text())) {
        // Each character is checked against what has been accepted so far, as if typed at its end;
        // 0 means rejected.
        const char16_t ch = ValidateInput(accepted, static_cast<int>(accepted.size()), NormalizeLineEnd(typed));
        submits = ch == '\n' && m_LineType == LineType::MultiLineSubmit;
        // The line break that submits is not added, and whatever follows it is dropped.
        if (submits) break;
        if (ch != 0) accepted += ch;
    }
    if (m_CharacterLimit > 0 && std::ssize(accepted) > m_CharacterLimit) {
        // With a limit of 5 and a surrogate pair at 4 and 5, the cut keeps 4 units instead of half
        // a pair.
        accepted.resize(SplitsPair(accepted, m_CharacterLimit) ? m_CharacterLimit - 1 : m_CharacterLimit);
    }

    m_Text = std::move(accepted);
    // Clamps the old positions to the new text, which may be shorter, before anything else reads
    // them.
    SelectInString(m_StringPosition, m_StringSelectPosition);
    // Taken before SetText below, so that it is the selection belonging to what was typed.
    TakePositionsFrom(keyboard);
    if (keyboard.Text() != m_Text) keyboard.SetText(m_Text);
    UpdateLabel();
    if (!submits) return Raise(m_OnValueChanged);
    Submit();
    Deselect();
}

void QvVexo_InputField::TakePositionsFrom(const OnScreenKeyboard& keyboard) {
    const auto [start, length] = keyboard.Selection();
    if (start == SelectionStringAnchorPosition() && start + length == SelectionStringFocusPosition()) return;
    SelectInString(start, start + length);
    m_BlinkStartTime = Time::UnscaledTime();
    // Must precede SetCaretsFromString, which looks up the carets on the label.
    UpdateLabel();
    SetCaretsFromString();
}

}  // namespace Morvane
