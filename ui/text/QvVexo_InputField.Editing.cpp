// Changes of the text, and showing it on the label.
#include "ui/text/QvVexo_InputField.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "platform/ui/layout/Layout.h"

namespace Morvane {

void QvVexo_InputField::SetText(std::u16string value, bool sendCallback) {
    if (value == m_Text) return;
    std::erase(value, u'\0');
    m_Text = std::move(value);
    if (m_SoftKeyboard) m_SoftKeyboard->SetText(m_Text);
    // A selection survives if m_StringPosition still fits. With position 8 and a new text of 5
    // units, the other end is moved to 5 rather than kept.
    SelectInString(m_StringPosition, m_StringPosition > TextLength() ? TextLength() : m_StringSelectPosition);

    m_forceRectTransformAdjustment = true;
    // Must be set before UpdateLabel, which uses it up to lay out the label at once.
    m_IsTextComponentUpdateRequired = true;
    UpdateLabel();
    if (sendCallback) Raise(m_OnValueChanged);
}

// With a copy, as a listener may change the text under the next one.
void QvVexo_InputField::Raise(const TextEvent& event) const {
    event(std::u16string(m_Text));
}

void QvVexo_InputField::FinishEdit() {
    UpdateInPlaceKeyboard();
    UpdateLabel();
    Raise(m_OnValueChanged);
}

void QvVexo_InputField::Append(std::u16string_view input) {
    for (const char16_t ch : input) {
        // Drops control characters except tab, line feed and carriage return.
        if (ch >= ' ' || ch == '\t' || ch == '\n' || ch == '\r') Append(ch);
    }
}

void QvVexo_InputField::Append(char16_t input) {
    if (m_ReadOnly || !InPlaceEditing()) return;
    // The validator judges a copy from which the selection is already gone. A refused character
    // thus leaves m_Text and the selected text as they were.
    std::u16string remaining = m_Text;
    if (m_CaretPosition != m_CaretSelectPosition || m_isSelectAll) {
        const auto [begin, end] = SelectedUnits();
        // Moves the string positions onto the removed range, so that the position below falls in
        // the gap: removing units 2 to 4 of "abcdef" leaves "abef" and position 2.
        if (!EditsByUnits()) SelectInString(begin, end);
        remaining.erase(begin, end - begin);
    }
    const int position = std::min({m_StringPosition, m_StringSelectPosition, static_cast<int>(remaining.size())});
    const bool validatorEdits = !m_OnValidateInput && m_CharacterValidation == CharacterValidation::CustomValidator;

    const char16_t accepted = ValidateInput(remaining, position, input);
    if (accepted == 0) return;
    // A custom validator puts the character into the text itself, so inserting it here would
    // double it. Only the event and the refresh remain to be done.
    if (!validatorEdits) return Insert(accepted);
    Raise(m_OnValueChanged);
    UpdateLabel();
}

// A surrogate pair goes in whole or not at all.
bool QvVexo_InputField::HasRoomFor(char16_t unit) const {
    const int position = ClampString(m_StringPosition);
    // A low surrogate may only follow its high one. If that was refused, this one is refused as
    // well.
    if (IsLowSurrogate(unit) && (position == 0 || !IsHighSurrogate(m_Text[position - 1]))) return false;
    // A high surrogate claims room for both halves. With a limit of 10 and 9 units present it
    // needs 11 and is refused, while with 8 present both halves fit. A limit of 0 or less means
    // none.
    return m_CharacterLimit <= 0 || TextLength() + (IsHighSurrogate(unit) ? 2 : 1) <= m_CharacterLimit;
}

void QvVexo_InputField::Insert(char16_t unit) {
    if (m_ReadOnly) return;
    const int lengthBefore = TextLength();
    // The selection goes first, so its units make room under the limit: a full field still accepts
    // a character typed over a selection.
    Delete();
    if (HasRoomFor(unit)) {
        const int position = ClampString(m_StringPosition);
        m_Text.insert(position, 1, unit);
        MoveInString(position + 1);
        // A pair is one rendered character, so the caret moves and listeners hear of it only with
        // the second half.
        if (!IsHighSurrogate(unit)) MoveCaret(m_CaretPosition + 1);
        UpdateInPlaceKeyboard();
        if (!IsHighSurrogate(unit)) Raise(m_OnValueChanged);
    } else if (TextLength() != lengthBefore) {
        // Nothing was inserted, but the selection was removed, and that is a change to be shown
        // and reported.
        FinishEdit();
    }
}

// What an edit of the selection removes. By rendered characters, the markup around them stays.
QvVexo_InputField::UnitRange QvVexo_InputField::SelectedUnits() const {
    if (EditsByUnits()) {
        const auto [first, last] = std::minmax(m_StringPosition, m_StringSelectPosition);
        return {ClampString(first), ClampString(last)};
    }
    const auto [first, last] = std::minmax(m_CaretPosition, m_CaretSelectPosition);
    const int begin = StringBefore(first);
    // Equal positions give an empty range, and the maximum keeps the length from going negative.
    return {begin, last > first ? std::max(begin, StringAfter(last - 1)) : begin};
}

void QvVexo_InputField::Erase(UnitRange range) {
    m_Text.erase(range.begin, range.end - range.begin);
}

// Raises no event and refreshes no label: that is left to the callers. The range is worked out
// before the erasure, while the label still matches the text, and m_isSelectAll is cleared last.
void QvVexo_InputField::Delete() {
    if (m_ReadOnly || !HasSelection()) return;
    const UnitRange range = SelectedUnits();
    Erase(range);
    MoveInString(range.begin);
    MoveCaret(CaretOf(range.begin));
    m_isSelectAll = false;
}

void QvVexo_InputField::Backspace() {
    if (m_ReadOnly) return;
    if (HasSelection()) {
        Delete();
    } else if (m_isRichTextEditingAllowed) {
        if (m_StringPosition == 0) return;
        EraseBeforeCaret({ClampString(m_StringPosition - 1), ClampString(m_StringPosition)});
    } else if (m_CaretPosition > 0 && m_CaretPosition <= LastCaret()) {
        EraseBeforeCaret({StringBefore(m_CaretPosition - 1), StringAfter(m_CaretPosition - 1)});
    }
    // Makes the next caret drawing bring the caret into view even if its corner has not moved.
    m_isLastKeyBackspace = true;
    FinishEdit();
}

void QvVexo_InputField::EraseBeforeCaret(UnitRange range) {
    Erase(range);
    MoveInString(range.begin);
    MoveCaret(m_CaretPosition - 1);
}

void QvVexo_InputField::DeleteKey() {
    if (m_ReadOnly) return;
    if (HasSelection()) return Backspace();
    if (m_isRichTextEditingAllowed) {
        if (m_StringPosition >= TextLength()) return;
        Erase({ClampString(m_StringPosition), ClampStringEnd(m_StringPosition + 1)});
    } else {
        if (m_CaretPosition >= LastCaret()) return;
        Erase({StringBefore(m_CaretPosition), StringAfter(m_CaretPosition)});
    }
    // Nothing before the caret was removed, so the position holds, and setting it anew brings both
    // ends together.
    MoveInString(m_StringPosition);
    FinishEdit();
}

std::u16string QvVexo_InputField::GetSelectedString() const {
    const int begin = ClampString(std::min(SelectionStringAnchorPosition(), SelectionStringFocusPosition()));
    const int end = ClampString(std::max(SelectionStringAnchorPosition(), SelectionStringFocusPosition()));
    return m_Text.substr(begin, end - begin);
}

// The text with the composition in it, masked for a password.
std::u16string QvVexo_InputField::ShownText() const {
    const bool isPassword = m_InputType == InputType::Password;
    std::u16string shown = m_Text;
    if (CompositionLength() > 0) {
        const std::u16string& composition = Input::CompositionString();
        // The tags underline the composition. A password goes without them, as the mask below
        // would turn their 7 units into asterisks too.
        shown.insert(ClampString(m_StringPosition),
                     m_RichText && !isPassword ? u"<u>" + composition + u"</u>" : composition);
    }
    // One mask character for each unit, so string positions mean the same in the masked text.
    return isPassword ? std::u16string(shown.size(), m_AsteriskChar) : shown;
}

void QvVexo_InputField::UpdateLabel() {
    // Setting the label's text can dirty its vertices, which calls this method again through the
    // listener from OnEnable. The flag stops that loop.
    if (!m_TextComponent || m_PreventCallback) return;
    // A composition takes the selection's place, and the text stays without it even if nothing is committed.
    const bool losesSelection = CompositionLength() > 0 && HasSelection();
    RefreshLabel();
    // Raised only after the refresh has ended, so that a listener's SetText can refresh the label
    // in its turn.
    if (losesSelection) Raise(m_OnValueChanged);
}

void QvVexo_InputField::RefreshLabel() {
    m_PreventCallback = true;
    // Lifts the block even if a listener throws during the line limit's event. Otherwise the label
    // would never be refreshed again.
    const ScopeExit allowCallbacks([this] { m_PreventCallback = false; });

    m_IsCompositionActive = CompositionLength() > 0;
    if (m_IsCompositionActive) {
        Delete();
    } else {
        m_ShouldUpdateIMEWindowPosition = true;
    }
    if (m_Placeholder) m_Placeholder->SetEnabled(m_Text.empty() && !m_AllowInput);
    if (!ShownText().empty() && !m_ReadOnly) SetCaretVisible();
    ShowOnLabel();
    if (m_IsDrivenByLayoutComponents) UI::Layout::MarkForRebuild(GetRect());
    if (m_LineLimit > 0) EnforceLineLimit();
    // The exchange stands first so that the flag is cleared even when a scrollbar forces the
    // layout anyway.
    if (std::exchange(m_IsTextComponentUpdateRequired, false) || m_VerticalScrollbar) LayOutLabel();
    MarkGeometryAsDirty();
}

// The zero-width space gives the end of the text a rendered character for the caret to stand at.
void QvVexo_InputField::ShowOnLabel() {
    if (m_TextComponent) m_TextComponent->SetText(ShownText() + Vexo::ZeroWidthSpace);
}

void QvVexo_InputField::LayOutLabel() {
    if (m_TextComponent) m_TextComponent->ForceLayout();
}

void QvVexo_InputField::EnforceLineLimit() {
    const int limit = m_LineLimit;
    // Lines can be counted only once the new text has been laid out.
    LayOutLabel();
    const Ref<Vexo::TextInfo> info = LabelInfo();
    if (info->LineCount() <= limit) return;

    int cut = info->characters[info->lines[limit - 1].lastCharacter].End();
    // The composition is on the label but not in the text.
    const int composed = static_cast<int>(ShownText().size()) - TextLength();
    // Turns a place on the label into one in the text. With 3 composed units at position 4, a cut
    // at 9 becomes 6, and a cut at 6, inside the composition, becomes 4.
    if (cut > m_StringPosition) cut = std::max(cut - composed, m_StringPosition);
    // Only the composition or the closing space runs over, so there is no text to cut.
    if (ClampString(cut) == TextLength()) return;
    SetText(m_Text.substr(0, ClampString(cut)), false);
    // No other refresh runs within this one, so the label is told here: of the cut, and of what a listener makes of it.
    ShowOnLabel();
    Raise(m_OnValueChanged);
    ShowOnLabel();
}

}  // namespace Morvane
