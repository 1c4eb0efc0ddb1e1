// Moving the caret. With shift only the focus moves, so that the selection grows or shrinks.
#include "ui/text/QvVexo_InputField.h"

namespace Morvane {
namespace {

using Vexo::TextInfo;

// Moves the caret or the selection's focus, keeping the positions in the text and those on the
// label in step. Steps and word jumps start from the text and derive the caret from it, while
// vertical and line moves pick a caret on the label and derive the text position. With shift the
// anchor stays; without it both ends land on the target. Page moves also shift the label after the
// caret has moved.
constexpr int Upwards = -1, Downwards = 1;
// Also a limit: a character this far or farther from x is not taken as nearest, which leaves the
// line's last character.
constexpr float FarthestGoal = 32767;

// The caret on the line that is nearest to x. A character without width gives NaN or an infinity, which is meant.
int CaretUnder(const TextInfo& info, const Vexo::LineInfo& line, float x) {
    int nearest = line.lastCharacter;
    float nearestDistance = FarthestGoal;
    // The last character is left out because no caret of this line lies behind it. It is the
    // starting value of nearest, so a line with a single character returns it.
    for (int at = line.firstCharacter; at < line.lastCharacter; ++at) {
        const Vexo::CharacterInfo& character = info.characters[at];
        const float offset = x - character.left;
        const float share = offset / (character.right - character.left);
        // The right half of a character belongs to the next caret. With edges 10 and 20, x = 14
        // gives share 0.4 and at, while x = 16 gives 0.6 and at + 1.
        const int caret = share >= 0.5f ? at + 1 : at;
        if (share >= 0 && share <= 1) return caret;
        if (std::abs(offset) < nearestDistance) {
            nearestDistance = std::abs(offset);
            nearest = caret;
        }
    }
    return nearest;
}

// On the first line in that direction that is more than `distance` away, or else on the outermost one.
int CaretOnOtherLine(const TextInfo& info, int caret, int direction, float distance, bool goToEnd) {
    if (info.characters.empty()) return 0;
    const Vexo::CharacterInfo& start = info.characters[caret];
    const int outermost = direction == Upwards ? 0 : info.LineCount() - 1;
    // On the outermost line the caret stays put unless goToEnd asks for the very first or last
    // character.
    if (start.line == outermost) return !goToEnd ? caret : direction == Upwards ? 0 : info.CharacterCount() - 1;
    // The adjacent line is the least step. With baselines 30 apart and a distance of 100, the
    // lines at 30, 60 and 90 are passed and the one at 120 is taken; a distance of minus infinity
    // passes none.
    int line = start.line + direction;
    while (line != outermost && std::abs(info.lines[line].baseline - start.baseline) <= distance) line += direction;
    return CaretUnder(info, info.lines[line], start.left);
}

}  // namespace

void QvVexo_InputField::MoveFromString(int target, bool shift) {
    MoveInString(target, shift);
    // Reads the stored focus instead of target, because clamping may have moved it.
    MoveCaret(CaretOf(m_StringSelectPosition), shift);
}

void QvVexo_InputField::MoveFromCaret(int target, bool shift) {
    MoveCaret(target, shift);
    MoveInString(StringBefore(target), shift);
}

void QvVexo_InputField::MoveLeft(bool shift, bool ctrl) {
    // Without shift a selection collapses to its left end, with no further step.
    if (HasSelection() && !shift) return MoveFromString(std::min(m_StringPosition, m_StringSelectPosition), false);
    // Take "a<b>c" with the tag hidden and the focus before c, at 4: rich-text editing steps to 3,
    // inside the tag, while otherwise the step goes to 0, before a.
    int target = m_isRichTextEditingAllowed ? m_StringSelectPosition - 1 : StringBefore(m_CaretSelectPosition - 1);
    if (ctrl) target = FindPrevWordBegin();
    if (shift) return MoveFromString(target, true);
    MoveInString(target);
    // Within markup the caret stays where it is.
    if (m_CaretPosition > 0 && StringBefore(m_CaretPosition - 1) >= m_StringPosition) SetCaretsFromString();
}

void QvVexo_InputField::MoveRight(bool shift, bool ctrl) {
    if (HasSelection() && !shift) return MoveFromString(std::max(m_StringPosition, m_StringSelectPosition), false);
    int target =
        m_isRichTextEditingAllowed ? ClampStringEnd(m_StringSelectPosition + 1) : StringAfter(m_CaretSelectPosition);
    if (ctrl) target = FindNextWordBegin();
    if (shift) return MoveFromString(target, true);
    MoveInString(target);
    // The carets follow once the text position has reached the end of the character at the caret;
    // until then it is still within markup.
    if (m_StringPosition >= StringAfter(m_CaretPosition)) SetCaretsFromString();
}

int QvVexo_InputField::FindNextWordBegin() const {
    // With a space among the separators, "ab cd ef" takes the focus from 0 to 3, then to 6, then
    // to the end at 8.
    const size_t separator = m_Text.find_first_of(kSeparators, m_StringSelectPosition + 1);
    return separator == std::u16string::npos ? TextLength() : static_cast<int>(separator) + 1;
}

int QvVexo_InputField::FindPrevWordBegin() const {
    // Below 2 the subtraction in the next search would turn negative and, as a size_t, search the
    // whole text.
    if (m_StringSelectPosition < 2) return 0;
    // Starting two back skips the separator right before the focus. In "ab cd ef" the focus goes
    // from 6 to 3 instead of staying at 6.
    const size_t separator = m_Text.find_last_of(kSeparators, m_StringSelectPosition - 2);
    return separator == std::u16string::npos ? 0 : static_cast<int>(separator) + 1;
}

void QvVexo_InputField::MoveUp(bool shift, bool goToFirstChar) {
    MoveVertically(Upwards, -Infinity, shift, goToFirstChar);
}

void QvVexo_InputField::MoveDown(bool shift, bool goToLastChar) {
    MoveVertically(Downwards, -Infinity, shift, goToLastChar);
}

void QvVexo_InputField::MovePageUp(bool shift, bool goToFirstChar) {
    MoveVertically(Upwards, ViewportRect().height, shift, goToFirstChar);
    TurnPage(&Rectangle::Max);
}

void QvVexo_InputField::MovePageDown(bool shift, bool goToLastChar) {
    MoveVertically(Downwards, ViewportRect().height, shift, goToLastChar);
    TurnPage(&Rectangle::Min);
}

void QvVexo_InputField::MoveVertically(int direction, float distance, bool shift, bool goToEnd) {
    const bool goesUp = direction == Upwards;
    // A single line has nothing above or below, so up goes to its start and down to its end.
    if (!MultiLine()) return MoveFromCaret(goesUp ? 0 : LastCaret(), shift);
    const auto [first, last] = std::minmax(m_CaretPosition, m_CaretSelectPosition);
    // Without shift a selection is left from the end that faces the direction of the move; with
    // shift the focus moves on.
    const int start = !HasSelection() || shift ? m_CaretSelectPosition : goesUp ? first : last;
    MoveFromCaret(CaretOnOtherLine(*LabelInfo(), ClampCaret(start), direction, distance, goToEnd), shift);
}

// Brings the text's edge to the viewport's, but raises the label by no more than a page.
void QvVexo_InputField::TurnPage(Vector2 (Rectangle::*edge)() const) {
    if (!MultiLine() || !m_TextViewport || !m_TextComponent) return;
    const Vector3 textEdge =
        m_TextComponent->GetTransform().TransformPoint(Vector3((LabelInfo()->TextBounds().*edge)()));
    const float gap = (ViewportRect().*edge)().y - m_TextViewport->InverseTransformPoint(textEdge).y;
    // With a viewport 100 high, a gap of 300 raises the label by 100, while a gap of -300 is
    // applied in full.
    ShiftLabel({0, std::min(gap, ViewportRect().height)});
}

Vexo::CharacterSpan QvVexo_InputField::AnchorLine() const {
    const Ref<TextInfo> info = LabelInfo();
    if (info->lines.empty()) return {};
    // Uses the anchor's line, so with shift Home and End go by the line where the selection began.
    return info->lines[CharacterAt(m_CaretPosition).line];
}

void QvVexo_InputField::MoveToEndOfLine(bool shift, bool ctrl) {
    MoveFromCaret(ctrl ? LastCaret() : AnchorLine().lastCharacter, shift);
    UpdateLabel();
}

void QvVexo_InputField::MoveToStartOfLine(bool shift, bool ctrl) {
    const int target = ctrl ? 0 : AnchorLine().firstCharacter;
    MoveCaret(target, shift);
    // Placing the text position behind the previous character keeps markup that opens the line to
    // the right of the caret. The first caret has no previous character and takes 0.
    MoveInString(target == 0 ? 0 : StringAfter(target - 1), shift);
    UpdateLabel();
}

void QvVexo_InputField::MoveTextStart(bool shift) {
    MoveToEdge(0, 0, shift);
}

void QvVexo_InputField::MoveTextEnd(bool shift) {
    MoveToEdge(TextLength(), LastCaret(), shift);
}

// Rich-text editing must reach the true ends of the text, markup included; otherwise the label's
// outermost carets decide.
void QvVexo_InputField::MoveToEdge(int position, int caret, bool shift) {
    if (m_isRichTextEditingAllowed) {
        MoveFromString(position, shift);
    } else {
        MoveFromCaret(caret, shift);
    }
    UpdateLabel();
}

}  // namespace Morvane
