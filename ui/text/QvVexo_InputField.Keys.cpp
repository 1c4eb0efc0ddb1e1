// The hardware keyboard.
#include "ui/text/QvVexo_InputField.h"
#include "platform/base/Text.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/Application.h"

namespace Morvane {
namespace {

// Takes the queued key events for the selected field and lets each press finish the edit, run a
// shortcut, act as an editing key or type a character, tried in that order. Positions left dirty
// by scripts are settled before a key, and the label is rebuilt after one that continues the edit,
// because caret moves are worked out on the label. On a Mac the command key stands in for control,
// both in shortcuts and in moves by word.
bool HoldsControl(const KeyEvent& event) {
    const RuntimePlatform platform = Application::Platform();
    const bool isMac = platform == RuntimePlatform::MacEditor || platform == RuntimePlatform::MacPlayer;
    return isMac ? event.command : event.control;
}

}  // namespace

// Drains the whole queue in one call. Events of other kinds are taken out and dropped, and the UI
// event is used up even if no key was handled.
void QvVexo_InputField::OnUpdateSelected(UI::EventData& eventData) {
    if (!m_AllowInput) return;
    bool hasHandledAny = false;
    while (const std::optional<KeyEvent> event = Input::PopKeyEvent()) {
        if (event->kind == KeyEvent::Kind::KeyDown) {
            hasHandledAny = true;
            HandleKeyDown(*event);
        } else if (event->kind == KeyEvent::Kind::Command && event->commandName == "SelectAll") {
            hasHandledAny = true;
            SelectAll();
        }
        // Keys after the one that ended the edit are not meant for this field.
        if (!m_AllowInput) break;
    }
    // SelectAll from a command event does not pass through ProcessEvent, so without this its
    // selection would not reach the label.
    if (hasHandledAny) UpdateLabel();
    eventData.Use();
}

void QvVexo_InputField::HandleKeyDown(const KeyEvent& event) {
    // The key that ended a composition belongs to the input method.
    if (m_IsCompositionActive && CompositionLength() == 0 && event.character == 0 && !event.HasModifiers()) return;
    if (ProcessEvent(event) == EditState::Continue) return;
    // Submit listeners run before the field is deactivated. Escape has set m_WasCanceled in
    // KeyPressed by now, so it ends the edit without submitting.
    if (!m_WasCanceled) Raise(m_OnSubmit);
    DeactivateInputField();
}

QvVexo_InputField::EditState QvVexo_InputField::ProcessEvent(const KeyEvent& event) {
    SettleDirtyPositions();
    const EditState state = KeyPressed(event);
    if (state == EditState::Continue) {
        // The next key finds its place on the label.
        m_IsTextComponentUpdateRequired = true;
        UpdateLabel();
    }
    return state;
}

QvVexo_InputField::EditState QvVexo_InputField::KeyPressed(const KeyEvent& event) {
    const bool isEnter = event.keyCode == KeyCode::Return || event.keyCode == KeyCode::KeypadEnter;
    const bool isEscape = event.keyCode == KeyCode::Escape;
    // In MultiLineNewline, Enter falls through to TypeCharacter and becomes a line break; in the
    // other line types it finishes the edit.
    if (isEscape || (isEnter && m_LineType != LineType::MultiLineNewline)) {
        m_ReleaseSelection = true;
        if (isEscape) m_WasCanceled = true;
        return EditState::Finish;
    }
    const bool isShortcut = HoldsControl(event) && !event.alt && !event.shift;
    // Each step reports whether the key was its own. Control+Left is refused by RunShortcut, then
    // taken by RunEditingKey as a move by word.
    if (!(isShortcut && RunShortcut(event.keyCode)) && !RunEditingKey(event)) TypeCharacter(event);
    return EditState::Continue;
}

bool QvVexo_InputField::RunShortcut(KeyCode key) {
    switch (key) {
        case KeyCode::A: SelectAll(); break;
        case KeyCode::C: CopySelection(); break;
        case KeyCode::V: Append(ToUtf16(Clipboard::Text())); break;
        case KeyCode::X:
            // The copy must come first, since Delete removes the selection it reads.
            CopySelection();
            Delete();
            FinishEdit();
            break;
        default: return false;
    }
    return true;
}

void QvVexo_InputField::CopySelection() const {
    // In a password field a fixed string replaces the selected text, so copy and cut do not reveal
    // it.
    Clipboard::SetText(m_InputType == InputType::Password ? "" : ToUtf8(GetSelectedString()));
}

bool QvVexo_InputField::RunEditingKey(const KeyEvent& event) {
    const bool shift = event.shift, ctrl = HoldsControl(event);
    switch (event.keyCode) {
        case KeyCode::Backspace: Backspace(); break;
        case KeyCode::Delete: DeleteKey(); break;
        case KeyCode::Left: MoveLeft(shift, ctrl); break;
        case KeyCode::Right: MoveRight(shift, ctrl); break;
        case KeyCode::Up: MoveUp(shift); break;
        case KeyCode::Down: MoveDown(shift); break;
        case KeyCode::Home: MoveToStartOfLine(shift, ctrl); break;
        case KeyCode::End: MoveToEndOfLine(shift, ctrl); break;
        case KeyCode::PageUp: MovePageUp(shift); break;
        case KeyCode::PageDown: MovePageDown(shift); break;
        default: return false;
    }
    return true;
}

char16_t QvVexo_InputField::NormalizeLineEnd(char16_t ch) {
    constexpr char16_t EndOfText = 3;
    return ch == '\r' || ch == EndOfText ? u'\n' : ch;
}

void QvVexo_InputField::TypeCharacter(const KeyEvent& event) {
    char16_t ch = event.character;
    if (!MultiLine() && (ch == '\t' || ch == '\r' || ch == '\n')) return;
    ch = NormalizeLineEnd(ch);
    // This test must follow NormalizeLineEnd: with shift, '\r' first becomes '\n' and then '\v'.
    if (ch == '\n' && event.shift) ch = '\v';
    if (IsValidChar(ch)) Append(ch);
}

}  // namespace Morvane
