/*
 * Keeps a label in stages, each made from the one before: measured text, layout and mesh. A change
 * of text, font, size, markup or line spacing discards the measured text and the layout, a change
 * of placement the layout alone, and both mark the graphic dirty. Measured() and Info() build what
 * is absent when they are asked. Info() raises no event but sets owesNotice, which Rebuild settles
 * through ForceLayout, and that also hands the text on to a linked label.
 */
#include "platform/text/Text.h"

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/render/Camera.h"
#include "platform/text/Settings.h"
#include "platform/types/Class.h"
#include "platform/ui/RectUtility.h"

namespace Vexo {

using namespace Orvid;

ORVID_CLASS_WITH(Margins, "Vexo.Margins", [](Class<Margins>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Constructor<float, float, float, float>()
        .Field("left", &Margins::left, Both)
        .Field("top", &Margins::top, Both)
        .Field("right", &Margins::right, Both)
        .Field("bottom", &Margins::bottom, Both);
});
ORVID_CLASS(Text, "Vexo.Text");

void Text::Describe(Class<Text>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<UI::MaskableGraphic>()
        .StaticField("textChanged", &Text::textChanged, Scripted | ReadOnly)
        .Property("text", &Text::GetText, Overload<std::u16string>(&Text::SetText), Both)
        .Property("font", &Text::Font, &Text::SetFont, Both)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize, Both)
        .Property("richText", &Text::IsRichText, &Text::SetRichText, Both)
        .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing, Both)
        .Property("wordWrapping", &Text::WordWrapping, &Text::SetWordWrapping, Both)
        .Property("horizontalAlignment", &Text::GetHorizontalAlignment, &Text::SetHorizontalAlignment, Both)
        .Property("verticalAlignment", &Text::GetVerticalAlignment, &Text::SetVerticalAlignment, Both)
        .Property("margins", &Text::GetMargins, &Text::SetMargins, Both)
        .Property("overflowMode", &Text::GetOverflowMode, &Text::SetOverflowMode, Both)
        .Property("page", &Text::Page, &Text::SetPage, Both)
        .Property("linkedText", &Text::LinkedText, &Text::SetLinkedText, Both)
        .Property("fontSharedMaterial", &Text::FontSharedMaterial)
        .Property("textInfo", &Text::Info)
        .Method("ForceLayout", &Text::ForceLayout)
        .Method("WordAt", &Text::WordAt, Defaults(nullptr))
        .Method("LinkAt", &Text::LinkAt, Defaults(nullptr));
    UI::DescribeLayoutSource(type);
}

std::string Text::GetText() const {
    return ToUtf8(text);
}

void Text::SetText(std::string_view value) {
    SetText(ToUtf16(value));
}

void Text::SetText(std::u16string value) {
    SetSource(std::move(value), 0);
}

void Text::SetSource(std::u16string value, int skipped) {
    // An equal source changes nothing, so ForceLayout can hand the text on each time without
    // setting off new layouts down the chain.
    if (value == text && skipped == skippedCharacters) return;
    text = std::move(value);
    skippedCharacters = skipped;
    measured.reset();
    DropLayout();
}

void Text::SetLinkedText(Text* value) {
    // Follows the chain that begins at the new value. Linking a label to itself fails at the first
    // step, null ends the loop at once, and a throw leaves the old link in place.
    for (const Text* next = value; next; next = next->LinkedText()) {
        if (next == this) throw Error("linked labels must not form a circle");
    }
    SetPlacement(linkedText, value);
}

void Text::DropLayout() {
    info = nullptr;
    SetLayoutDirty();
    SetVerticesDirty();
}

FontAsset& Text::UsedFont() const {
    return font ? *font : Settings::DefaultFont();
}

Material& Text::FontSharedMaterial() const {
    return GetMaterial() ? *GetMaterial() : UsedFont().SharedMaterial();
}

Rectangle Text::TextArea() const {
    const Rectangle whole = GetRect().LocalRect();
    // With y up, the bottom margin goes to the minimum and the top one to the maximum: a rectangle
    // of 200 by 50 with margins of 10 at the sides and 5 above and below leaves 180 by 40.
    return Rectangle::FromMinMax(whole.Min() + Vector2(margins.left, margins.bottom),
                                 whole.Max() - Vector2(margins.right, margins.top));
}

const MeasuredText& Text::Measured() {
    if (!measured) {
        StyledText styled = ParseMarkup(text, fontSize, isRichText);
        const auto first = styled.characters.begin();
        // The count is of parsed characters, not of source units. The whole text is therefore
        // parsed first, and tags opened in an earlier label still style what remains here. If
        // there are fewer characters than are to be skipped, none remain.
        styled.characters.erase(first, first + std::min<ptrdiff_t>(skippedCharacters, std::ssize(styled.characters)));
        measured.emplace(std::move(styled), UsedFont(), lineSpacing);
    }
    return *measured;
}

// Change comes first in the condition because it also stores the new area, which LayOut reads.
// With the test of info in front, a label without a layout would be laid out in its old area.
Ref<TextInfo> Text::Info() {
    // A rectangle tells of no change while it is inactive.
    if (UI::Change(options.area, TextArea()) || !info) {
        info = Measured().LayOut(options);
        owesNotice = true;
    }
    return info;
}

void Text::ForceLayout() {
    const Ref<TextInfo> laidOut = Info();
    // Cleared after Info(), which may set it, and before the event: a handler that changes the
    // label and asks for its layout sets it again, and that notice must not be lost.
    owesNotice = false;
    if (options.overflow == OverflowMode::Linked && linkedText) {
        // Skips add up along the chain: if this label skips 10 characters and shows 25, the next
        // one goes on after 35.
        linkedText->SetSource(text, skippedCharacters + laidOut->shownEnd);
    }
    textChanged.RaiseGuarded(*this);
}

float Text::PreferredWidth() {
    return Measured().Width() + margins.left + margins.right;
}

float Text::PreferredHeight() {
    // At an infinite width nothing wraps, and the line breaks in the text alone decide the height.
    return Measured().HeightAt(options.wraps ? TextArea().width : Infinity) + margins.top + margins.bottom;
}

// Measures a temporary text, so that the label's own source and its cached stages stay as they
// are.
float Text::PreferredWidthOf(std::u16string_view source) const {
    return MeasuredText(ParseMarkup(source, fontSize, isRichText), UsedFont(), lineSpacing).Width();
}

// Where this gives no point, the hit tests answer as for a miss, without laying out the text.
std::optional<Vector2> Text::ToLocal(Vector2 screenPoint, const Camera* camera) const {
    return UI::RectUtility::ScreenToLocal(GetRect(), screenPoint, camera);
}

CaretHit Text::CaretNear(Vector2 screenPoint, const Camera* camera) {
    const std::optional<Vector2> point = ToLocal(screenPoint, camera);
    return point ? Info()->CaretNear(*point) : CaretHit();
}

int Text::WordAt(Vector2 screenPoint, const Camera* camera) {
    const std::optional<Vector2> point = ToLocal(screenPoint, camera);
    return point ? Info()->WordAt(*point) : NoIndex;
}

int Text::LinkAt(Vector2 screenPoint, const Camera* camera) {
    const std::optional<Vector2> point = ToLocal(screenPoint, camera);
    return point ? Info()->LinkAt(*point) : NoIndex;
}

void Text::Rebuild(UI::CanvasPhase phase) {
    MaskableGraphic::Rebuild(phase);
    // Tells of a layout that an Info() call has made since the last notice.
    if (owesNotice) ForceLayout();
}

// A label draws from several textures, so it keeps meshes of its own in place of the graphic's one.
void Text::OnPopulateMesh(MeshData&) {
    // What Drawn returns affects the mesh alone; hit tests and linked labels go on using the
    // layout in info.
    const Ref<TextInfo> laidOut = Drawn(Info());
    const bool isCut = options.overflow == OverflowMode::Masking;
    textMesh = TextMesh(*laidOut, GetColor(), isCut ? std::optional(options.area) : std::nullopt);
}

void Text::Paint(Painter& painter, const Matrix& toSpace, DrawState state, Color fade) {
    if (textMesh.HasMovedSprites()) BuildMesh();
    textMesh.Paint(painter, toSpace, state, FontSharedMaterial(), fade);
}

}  // namespace Vexo
