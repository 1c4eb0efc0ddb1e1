// Shifting the label within the viewport: to show the caret, by the wheel, and by the scroll bar.
#include "ui/text/QvVexo_InputField.h"

namespace Morvane {
namespace {

// Moves the label behind the viewport so that the caret stays visible, or to a relative scroll
// position between 0 at the top and 1 at the bottom. Following the caret adds the missing room to
// the label's present place, while the wheel and the scroll bar compute its height anew from that
// relative position. The wheel also passes its result to the scroll bar.
constexpr float Negligible = 0.0001f;

// The relative scroll position at which a label so aligned lies unshifted.
float RestingPosition(Vexo::VerticalAlignment alignment) {
    using enum Vexo::VerticalAlignment;
    if (alignment == Top || alignment == Baseline) return 0;
    // The remaining alignments lie centred, with as much hidden above as below.
    return alignment == Bottom ? 1 : 0.5f;
}

}  // namespace

Rectangle QvVexo_InputField::ViewportRect() const {
    return m_TextViewport ? m_TextViewport->LocalRect() : Rectangle();
}

// Needs a label; it is the caller's part to make sure there is one.
void QvVexo_InputField::ShiftLabel(Vector2 offset) {
    UI::Rect& label = m_TextComponent->GetRect();
    label.SetAnchoredPosition(label.AnchoredPosition() + offset);
    AssignPositioningIfNeeded();
}

Vector2 QvVexo_InputField::InViewport(Vector2 pointOnLabel) const {
    // Adds the offset alone, so it holds while the label is neither turned nor scaled within the
    // viewport.
    return pointOnLabel + Vector2(m_TextComponent->GetRect().LocalPosition());
}

void QvVexo_InputField::AdjustRectTransformRelativeToViewport(Rectangle caret, bool isCharVisible) {
    if (!m_TextViewport) return;
    const Rectangle viewport = ViewportRect();
    const Vexo::Margins margins = m_TextComponent->GetMargins();
    const Vector2 min = InViewport(caret.Min()), max = InViewport(caret.Max());

    Vector2 shift;
    const float roomAtRight = viewport.XMax() - (max.x + margins.right);
    // With the viewport ending at 100, the caret at 110 and a margin of 5, the label goes 15 to
    // the left. With several lines an invisible character does not cause this.
    if (roomAtRight < 0 && (!MultiLine() || isCharVisible)) shift.x += roomAtRight;
    const float roomAtLeft = min.x - margins.left - viewport.x;
    if (roomAtLeft < 0) shift.x -= roomAtLeft;
    if (MultiLine()) {
        // The tolerance keeps a rounding difference from moving the label again and again.
        if (const float roomAbove = viewport.YMax() - max.y; roomAbove < -Negligible) shift.y += roomAbove;
        if (const float roomBelow = min.y - viewport.y; roomBelow < 0) shift.y -= roomBelow;
    }
    ShiftLabel(shift);
    // Comes after the shift, as PullLabelBack measures the label where it now lies. The exchange
    // makes each removal count once.
    if (std::exchange(m_isLastKeyBackspace, false)) PullLabelBack();
    m_forceRectTransformAdjustment = false;
}

// After a removal, leaves no empty room at one end while text is hidden at the other.
void QvVexo_InputField::PullLabelBack() {
    const Vexo::Margins margins = m_TextComponent->GetMargins();
    const float shifted = m_TextComponent->GetRect().AnchoredPosition().x;
    const float textEnd = CharacterAt(LastCaret()).left + margins.right + static_cast<float>(m_CaretWidth);
    const float gapAtLeft = InViewport({CharacterAt(0).left - margins.left, 0}).x - ViewportRect().x;
    const float gapAtRight = ViewportRect().XMax() - InViewport({textEnd, 0}).x;
    if (shifted > Negligible && gapAtLeft > 0) {
        ShiftLabel({-std::min(gapAtLeft, shifted), 0});
    } else if (shifted < -Negligible && gapAtRight > 0) {
        // Does not go past the unshifted place: a label at -30 with 12 empty at the right moves by
        // 12, and with 50 empty by 30.
        ShiftLabel({std::min(gapAtRight, -shifted), 0});
    }
}

void QvVexo_InputField::OnScroll(UI::PointerEventData& eventData) {
    if (!MultiLine()) {
        // A single line has nothing to scroll vertically, so a surrounding scroll handler gets the
        // event.
        if (m_IScrollHandlerParent) m_IScrollHandlerParent->OnScroll(eventData);
        return;
    }
    const int lineCount = LabelInfo()->LineCount();
    // Text that fits does not scroll. The line count is tested first, so a missing label, whose
    // info has no lines, is not touched.
    if (lineCount == 0 || m_TextComponent->PreferredHeight() < ViewportRect().height) return;
    // The more lines, the smaller the step: with 20 lines, a sensitivity of 1 and a delta of -1,
    // it is 0.05 towards the bottom.
    const float step = m_ScrollSensitivity * (1.0f / static_cast<float>(lineCount)) * -eventData.scrollDelta.y;
    if (std::isnan(step)) return;
    m_ScrollPosition = Clamp01(GetScrollPositionRelativeToViewport() + step);
    AdjustTextPositionRelativeToViewport(m_ScrollPosition);
    if (m_VerticalScrollbar) m_VerticalScrollbar->SetValue(m_ScrollPosition);
}

// To three decimals.
float QvVexo_InputField::GetScrollPositionRelativeToViewport() const {
    const Ref<Vexo::TextInfo> info = LabelInfo();
    if (!m_TextViewport || info->lines.empty()) return 0;
    const float hiddenHeight = m_TextComponent->PreferredHeight() - ViewportRect().height;
    // Text exactly as high as the viewport would divide by zero.
    if (hiddenHeight == 0) return 0;
    const float hiddenAbove =
        info->lines.front().ascender - ViewportRect().YMax() + m_TextComponent->GetRect().AnchoredPosition().y;
    // With 50 hidden above out of 150, this is 333.3 plus 0.5, cut to 333, so 0.333.
    return std::trunc(hiddenAbove / hiddenHeight * 1000 + 0.5f) / 1000;
}

void QvVexo_InputField::AdjustTextPositionRelativeToViewport(float relativePosition) {
    const Ref<Vexo::TextInfo> info = LabelInfo();
    if (!m_TextViewport || info->lines.empty()) return;
    const Vexo::VerticalAlignment alignment = m_TextComponent->GetVerticalAlignment();
    const float height =
        alignment == Vexo::VerticalAlignment::Geometry ? info->MeshBounds().height : m_TextComponent->PreferredHeight();
    UI::Rect& label = m_TextComponent->GetRect();
    // Sets the place outright, so repeated calls do not add up. With a text height of 300, a
    // viewport of 100 and a relative position of 0.5, y is 100 for Top, 0 for a centred label and
    // -100 for Bottom.
    label.SetAnchoredPosition({label.AnchoredPosition().x,
                               (relativePosition - RestingPosition(alignment)) * (height - ViewportRect().height)});
    AssignPositioningIfNeeded();
}

void QvVexo_InputField::OnScrollbarValueChange(float value) {
    // Phrased as a negation so that NaN is turned away too.
    if (!(value >= 0 && value <= 1)) return;
    AdjustTextPositionRelativeToViewport(value);
    m_ScrollPosition = value;
}

void QvVexo_InputField::UpdateScrollbar() {
    if (!m_VerticalScrollbar || !m_TextComponent) return;
    // The handle shows the visible share: a viewport of 100 over a text of 400 gives 0.25.
    m_VerticalScrollbar->SetSize(ViewportRect().height / m_TextComponent->PreferredHeight());
    m_VerticalScrollbar->SetValue(GetScrollPositionRelativeToViewport());
}

}  // namespace Morvane
