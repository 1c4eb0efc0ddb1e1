/*
 * Publishes the two facades to scripts and forwards their properties to the label beside them.
 * Both classes find their target through Label(), and Rich() narrows its result to a rich text, so
 * a missing label raises Label()'s error and a label of another kind raises Rich()'s. No reference
 * is kept between calls, so a label that is replaced while the game runs is picked up by the next
 * access.
 */
#include "second/widgets/TextHelper.h"

#include "platform/types/Class.h"
#include "second/widgets/RichText.h"

namespace Zelkin {

ORVID_CLASS(TextHelper, "Zelkin.TextHelper");
ORVID_CLASS(RichTextHelper, "Zelkin.RichTextHelper");

void TextHelper::Describe(Class<TextHelper>& type) {
    type.Base<Behaviour>()
        .Property("text", &TextHelper::GetTextValue, &TextHelper::SetTextValue)
        .Property("preferredWidth", &TextHelper::PreferredWidth)
        .Property("preferredHeight", &TextHelper::PreferredHeight)
        .Property("fontSize", &TextHelper::FontSize, &TextHelper::SetFontSize)
        .Property("color", &TextHelper::GetColor, &TextHelper::SetColor)
        .Property("raycastTarget", &TextHelper::RaycastTarget, &TextHelper::SetRaycastTarget)
        .Property("supportRichText", &TextHelper::SupportRichText, &TextHelper::SetSupportRichText)
        .Property("lineSpacing", &TextHelper::LineSpacing, &TextHelper::SetLineSpacing)
        .Property("rectTransform", &TextHelper::RectTransform)
        .Method("GetText", &TextHelper::GetText);
}

Vexo::Text& TextHelper::Label() const {
    Vexo::Text* label = GetComponent<Vexo::Text>();
    // The error carries the owning object's name, since a script that calls the facade has no
    // other hint of which object lacks its label.
    if (!label) throw Error("\"{}\" has no text beside its text helper", Owner().Name());
    return *label;
}

std::string TextHelper::GetTextValue() const {
    return Label().GetText();
}

void TextHelper::SetTextValue(const std::string& value) {
    Vexo::Text& label = Label();
    // The cast gives null for any other label, which then takes the plain SetText below. Without
    // this branch the call would be made through the base type.
    if (auto* rich = dynamic_cast<Utility::RichText*>(&label)) return rich->SetText(value);
    label.SetText(value);
}

float TextHelper::PreferredWidth() const {
    return Label().PreferredWidth();
}

float TextHelper::PreferredHeight() const {
    return Label().PreferredHeight();
}

// The cast drops the fraction, so a label set to 24.9 reads as 24, and writing that value back
// would shrink it.
int TextHelper::FontSize() const {
    // A label's size is never negative, NaN or beyond an int.
    return static_cast<int>(Label().FontSize());
}

void TextHelper::SetFontSize(int value) {
    Label().SetFontSize(static_cast<float>(value));
}

Color TextHelper::GetColor() const {
    return Label().GetColor();
}

void TextHelper::SetColor(Color value) {
    Label().SetColor(value);
}

bool TextHelper::RaycastTarget() const {
    return Label().raycastTarget;
}

void TextHelper::SetRaycastTarget(bool value) {
    Label().raycastTarget = value;
}

bool TextHelper::SupportRichText() const {
    return Label().IsRichText();
}

void TextHelper::SetSupportRichText(bool value) {
    Label().SetRichText(value);
}

float TextHelper::LineSpacing() const {
    return Label().LineSpacing();
}

void TextHelper::SetLineSpacing(float value) {
    Label().SetLineSpacing(value);
}

UI::Rect& TextHelper::RectTransform() const {
    return Label().GetRect();
}

// Never null: Label() throws first, so callers need no check of their own.
Vexo::Text* TextHelper::GetText() const {
    return &Label();
}

void RichTextHelper::Describe(Class<RichTextHelper>& type) {
    type.Base<TextHelper>()
        .Property("briefMode", &RichTextHelper::BriefMode, &RichTextHelper::SetBriefMode)
        .Property("imgWidth", &RichTextHelper::ImgWidth, &RichTextHelper::SetImgWidth)
        .Method("SetHrefCallFunc", &RichTextHelper::SetHrefCallFunc);
}

Utility::RichText& RichTextHelper::Rich() const {
    // Label() has already thrown if there is no label at all, so a null here means that the label
    // exists but is not a rich text.
    auto* rich = dynamic_cast<Utility::RichText*>(&Label());
    if (!rich) throw Error("\"{}\" has no rich text beside its rich text helper", Owner().Name());
    return *rich;
}

bool RichTextHelper::BriefMode() const {
    return Rich().BriefMode();
}

void RichTextHelper::SetBriefMode(bool value) {
    Rich().SetBriefMode(value);
}

float RichTextHelper::ImgWidth() const {
    return Rich().imgWidth;
}

void RichTextHelper::SetImgWidth(float value) {
    Rich().imgWidth = value;
}

void RichTextHelper::SetHrefCallFunc(Varnu::LuaFunction f) {
    Rich().SetHrefCallFunc(std::move(f));
}

}  // namespace Zelkin
