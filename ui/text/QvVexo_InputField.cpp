// The field's settings, and the size that it asks of a layout.
#include "ui/text/QvVexo_InputField.h"

#include "ui/SetPropertyUtility.h"

namespace Morvane {
namespace {

using ContentType = QvVexo_InputField::ContentType;
using InputType = QvVexo_InputField::InputType;
using Validation = QvVexo_InputField::CharacterValidation;

struct ContentRule {
    ContentType content;
    InputType input;
    KeyboardType keyboard;
    Validation validation;
};

constexpr ContentRule ContentRules[] = {
    {ContentType::Standard, InputType::Standard, KeyboardType::Default, Validation::None},
    {ContentType::Autocorrected, InputType::AutoCorrect, KeyboardType::Default, Validation::None},
    {ContentType::IntegerNumber, InputType::Standard, KeyboardType::NumberPad, Validation::Integer},
    {ContentType::DecimalNumber, InputType::Standard, KeyboardType::NumbersAndPunctuation, Validation::Decimal},
    {ContentType::Alphanumeric, InputType::Standard, KeyboardType::ASCIICapable, Validation::Alphanumeric},
    {ContentType::Name, InputType::Standard, KeyboardType::Default, Validation::Name},
    {ContentType::EmailAddress, InputType::Standard, KeyboardType::EmailAddress, Validation::EmailAddress},
    {ContentType::Password, InputType::Password, KeyboardType::Default, Validation::None},
    {ContentType::Pin, InputType::Password, KeyboardType::NumberPad, Validation::Digit},
};

// Custom gives false here, yet it is not held to one line: it has no row in the table, and
// EnforceContentType asks this only after finding one.
bool AllowsAnyLineType(ContentType content) {
    return content == ContentType::Standard || content == ContentType::Autocorrected;
}

}  // namespace

void QvVexo_InputField::SetTextComponent(Vexo::Text* value) {
    if (SetPropertyUtility::SetClass(m_TextComponent, value)) ApplyWrapping();
}

// The listener is taken off the old bar before the member is overwritten, since afterwards the
// field could no longer reach that bar. A null value only detaches.
void QvVexo_InputField::SetVerticalScrollbar(UI::Scrollbar* value) {
    if (m_VerticalScrollbar) m_VerticalScrollbar->onValueChanged.RemoveOwnedBy(*this);
    m_VerticalScrollbar = value;
    ListenToScrollbar();
}

void QvVexo_InputField::ListenToScrollbar() {
    if (!m_VerticalScrollbar) return;
    // A bar that was set while the field was disabled has the listener already.
    m_VerticalScrollbar->onValueChanged.RemoveOwnedBy(*this);
    m_VerticalScrollbar->onValueChanged.Add(*this, [this](float value) { OnScrollbarValueChange(value); });
}

void QvVexo_InputField::SetContentType(ContentType value) {
    if (SetPropertyUtility::SetStruct(m_ContentType, value)) EnforceContentType();
}

// Custom has no rule, so a change to it keeps the line type, input type, keyboard and validation
// that the previous type left behind.
void QvVexo_InputField::EnforceContentType() {
    const auto* rule = std::ranges::find(ContentRules, m_ContentType, &ContentRule::content);
    if (rule != std::end(ContentRules)) {
        // Written directly, because SetLineType would turn a content type that demands a single
        // line into Custom.
        if (!AllowsAnyLineType(m_ContentType)) m_LineType = LineType::SingleLine;
        m_InputType = rule->input;
        m_KeyboardType = rule->keyboard;
        m_CharacterValidation = rule->validation;
    }
    ApplyWrapping();
}

// A new line type releases the field from a content type that demands a single line. A Pin field
// set to MultiLineNewline becomes Custom, yet keeps its Password input, number pad and Digit
// validation, since no rule is applied on this path.
void QvVexo_InputField::SetLineType(LineType value) {
    if (!SetPropertyUtility::SetStruct(m_LineType, value)) return;
    if (!AllowsAnyLineType(m_ContentType)) m_ContentType = ContentType::Custom;
    ApplyWrapping();
}

void QvVexo_InputField::ApplyWrapping() {
    if (m_TextComponent) m_TextComponent->SetWordWrapping(MultiLine());
}

// A single-line field stores 1 whatever is asked. A 5 given then is lost, and does not come back
// when the field later gets several lines.
void QvVexo_InputField::SetLineLimit(int value) {
    m_LineLimit = MultiLine() ? value : 1;
}

void QvVexo_InputField::SetCharacterLimit(int value) {
    // Negative values are stored as 0, which means no limit. Passing -3 to a field without a limit
    // therefore counts as no change and ends here.
    if (!SetPropertyUtility::SetStruct(m_CharacterLimit, std::max(0, value))) return;
    UpdateLabel();
    if (m_SoftKeyboard) m_SoftKeyboard->SetCharacterLimit(value);
}

void QvVexo_InputField::SetAsteriskChar(char16_t value) {
    if (SetPropertyUtility::SetStruct(m_AsteriskChar, value)) UpdateLabel();
}

// There is no comparison with the old value, so each call reaches the label, even one that repeats
// the setting.
void QvVexo_InputField::SetRichText(bool value) {
    m_RichText = value;
    if (m_TextComponent) m_TextComponent->SetRichText(value);
}

void QvVexo_InputField::SetCaretBlinkRate(float value) {
    if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, value) && m_AllowInput) SetCaretActive();
}

void QvVexo_InputField::SetPointSize(float value) {
    if (!SetPropertyUtility::SetStruct(m_GlobalPointSize, std::max(0.0f, value))) return;
    SetGlobalPointSize(m_GlobalPointSize);
    UpdateLabel();
}

void QvVexo_InputField::SetFontAsset(Vexo::FontAsset* value) {
    if (!SetPropertyUtility::SetClass(m_GlobalFontAsset, value)) return;
    SetGlobalFontAsset(value);
    UpdateLabel();
}

// The label, and the placeholder if that is one too.
std::vector<Handle<Vexo::Text>> QvVexo_InputField::Labels() const {
    // Either entry may be empty, so the loops below test each one before using it.
    return {m_TextComponent, m_Placeholder.As<Vexo::Text>()};
}

void QvVexo_InputField::SetGlobalPointSize(float pointSize) {
    for (const Handle<Vexo::Text>& label : Labels()) {
        if (label) label->SetFontSize(pointSize);
    }
}

void QvVexo_InputField::SetGlobalFontAsset(Vexo::FontAsset* fontAsset) {
    const Ref<Vexo::FontAsset> font = fontAsset;
    for (const Handle<Vexo::Text>& label : Labels()) {
        if (label) label->SetFont(font.Get());
    }
}

// Adds the layout group's padding and the viewport's insets to the size of the text. With a text
// width of 100, no layout group, and horizontal viewport offsets of 10 and -10, the insets add 10
// - (-10) = 20 and the result is 120. Without a text component it is 0, whatever the padding.
float QvVexo_InputField::PreferredSize(int axis) const {
    if (!m_TextComponent) return 0;
    float size = axis == UI::HorizontalAxis ? m_TextComponent->PreferredWidth() : m_TextComponent->PreferredHeight();
    if (m_LayoutGroup) size += m_LayoutGroup->GetPadding()->Along(axis);
    if (m_TextViewport) size += m_TextViewport->OffsetMin()[axis] - m_TextViewport->OffsetMax()[axis];
    return size;
}

}  // namespace Morvane
