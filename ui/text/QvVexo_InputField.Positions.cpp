// The two systems of positions, and the ways between them.
#include "ui/text/QvVexo_InputField.h"
#include "platform/base/Text.h"

namespace Morvane {

// Converts between positions in the text, counted in UTF-16 units, and carets, counted in label
// characters; hidden markup sets the two apart. Each system has an anchor and a focus, stored
// through clamping setters. The conversions read the label, so they are as current as its last
// update. Scripts write one system and mark the other dirty, and SettleDirtyPositions catches up
// later. Without a label an empty info stands in, so callers need no null test.
Ref<Vexo::TextInfo> QvVexo_InputField::LabelInfo() const {
    return m_TextComponent ? m_TextComponent->Info() : New<Vexo::TextInfo>();
}

int QvVexo_InputField::LastCaret() const {
    // Not below 0, or ClampCaret would get a range whose end lies before its start.
    return std::max(LabelInfo()->CharacterCount() - 1, 0);
}

int QvVexo_InputField::ClampCaret(int caret) const {
    return Clamp(caret, 0, LastCaret());
}

bool QvVexo_InputField::SplitsPair(std::u16string_view text, int position) {
    // The range is tested before the text is read, so a position at either end or outside gives
    // false.
    return position > 0 && position < std::ssize(text) && IsHighSurrogate(text[position - 1]) &&
           IsLowSurrogate(text[position]);
}

int QvVexo_InputField::ClampString(int position) const {
    // With a surrogate pair at 3 and 4, position 4 moves back to 3; ClampStringEnd moves it on to
    // 5.
    return SplitsPair(m_Text, position) ? position - 1 : Clamp(position, 0, TextLength());
}

int QvVexo_InputField::ClampStringEnd(int position) const {
    return ClampString(SplitsPair(m_Text, position) ? position + 1 : position);
}

Vexo::CharacterInfo QvVexo_InputField::CharacterAt(int caret) const {
    const Ref<Vexo::TextInfo> info = LabelInfo();
    return info->characters.empty() ? Vexo::CharacterInfo() : info->characters[ClampCaret(caret)];
}

int QvVexo_InputField::StringBefore(int caret) const {
    return ClampString(CharacterAt(caret).index);
}

int QvVexo_InputField::StringAfter(int caret) const {
    return ClampStringEnd(CharacterAt(caret).End());
}

int QvVexo_InputField::CaretOf(int position) const {
    const Ref<Vexo::TextInfo> info = LabelInfo();
    // The binary search needs ascending indices. In "a<b>c", position 2 within the tag finds c,
    // caret 1. Behind the last character it gives the character count, which SelectCarets clamps.
    const auto found = std::ranges::lower_bound(info->characters, position, {}, &Vexo::CharacterInfo::index);
    return static_cast<int>(found - info->characters.begin());
}

// The input method serves only the field that has the focus.
int QvVexo_InputField::CompositionLength() const {
    return m_AllowInput && !m_ReadOnly ? static_cast<int>(Input::CompositionString().size()) : 0;
}

// The anchor may lie behind the focus; code that needs the order sorts the two itself.
void QvVexo_InputField::SelectInString(int anchor, int focus) {
    m_StringPosition = ClampString(anchor);
    m_StringSelectPosition = ClampString(focus);
}

void QvVexo_InputField::SelectCarets(int anchor, int focus) {
    m_CaretPosition = ClampCaret(anchor);
    m_CaretSelectPosition = ClampCaret(focus);
}

void QvVexo_InputField::MoveInString(int target, bool shift) {
    SelectInString(shift ? m_StringPosition : target, target);
}

void QvVexo_InputField::MoveCaret(int target, bool shift) {
    SelectCarets(shift ? m_CaretPosition : target, target);
}

void QvVexo_InputField::SetCaretsFromString() {
    SelectCarets(CaretOf(m_StringPosition), CaretOf(m_StringSelectPosition));
}

void QvVexo_InputField::SetStringFromCarets() {
    SelectInString(StringBefore(m_CaretPosition), StringBefore(m_CaretSelectPosition));
}

void QvVexo_InputField::SettleDirtyPositions() {
    // If both flags are set, the carets win: the text positions are taken from them first, and
    // then converted back.
    if (std::exchange(m_IsStringPositionDirty, false)) SetStringFromCarets();
    if (std::exchange(m_IsCaretPositionDirty, false)) SetCaretsFromString();
}

void QvVexo_InputField::SetCaretByScript(int& caret, int value) {
    // During a composition the positions stay as they are and the script's value is dropped.
    if (CompositionLength() > 0) return;
    caret = ClampCaret(value);
    m_IsStringPositionDirty = true;
    MarkGeometryAsDirty();
}

void QvVexo_InputField::SetStringByScript(int& position, int value) {
    if (CompositionLength() > 0) return;
    position = ClampString(value);
    m_IsCaretPositionDirty = true;
    MarkGeometryAsDirty();
}

void QvVexo_InputField::SetCaretPosition(int value) {
    SetSelectionAnchorPosition(value);
    SetSelectionFocusPosition(value);
}

void QvVexo_InputField::SetStringPosition(int value) {
    SetSelectionStringAnchorPosition(value);
    SetSelectionStringFocusPosition(value);
}

void QvVexo_InputField::SelectAll() {
    m_isSelectAll = true;
    // The focus goes to the start, so that is the end which shift and an arrow key move next.
    SelectInString(TextLength(), 0);
}

}  // namespace Morvane
