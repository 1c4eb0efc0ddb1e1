// The label: a graphic that shows a text with markup. It is parsed, laid out and meshed only when asked for, and each
// of the three again only after a change that concerns it.
#pragma once

#include "platform/text/TextLayout.h"
#include "platform/text/TextMesh.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/TextDisplay.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace Vexo {

// Between the label's rectangle and its text.
struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;

    friend bool operator==(Margins, Margins) = default;
};

class Text : public Orvid::UI::MaskableGraphic, public Orvid::UI::LayoutSource, public Orvid::UI::TextDisplay {
public:
    static void Describe(Orvid::Class<Text>& type);

    // A label was laid out anew: raised before it is drawn, and by ForceLayout.
    static inline Orvid::Event<Text&> textChanged;

    std::string GetText() const;
    void SetText(std::string_view value);
    void SetText(std::u16string value);
    void ShowText(std::string_view value) override { SetText(value); }
    // Null for the settings' default font.
    FontAsset* Font() const { return font.Get(); }
    void SetFont(FontAsset* value) { SetContent(font, value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { SetContent(fontSize, UsableFontSize(value)); }
    // Multiplies the height of each line after the first.
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { SetContent(lineSpacing, value); }
    bool IsRichText() const { return isRichText; }
    void SetRichText(bool value) { SetContent(isRichText, value); }
    // Its own material, or else the one that it shares with every label of its font.
    Orvid::Material& FontSharedMaterial() const;

    bool WordWrapping() const { return options.wraps; }
    void SetWordWrapping(bool value) { SetPlacement(options.wraps, value); }
    HorizontalAlignment GetHorizontalAlignment() const { return options.horizontal; }
    void SetHorizontalAlignment(HorizontalAlignment value) { SetPlacement(options.horizontal, value); }
    VerticalAlignment GetVerticalAlignment() const { return options.vertical; }
    void SetVerticalAlignment(VerticalAlignment value) { SetPlacement(options.vertical, value); }
    Margins GetMargins() const { return margins; }
    void SetMargins(Margins value) { SetPlacement(margins, value); }
    OverflowMode GetOverflowMode() const { return options.overflow; }
    void SetOverflowMode(OverflowMode value) { SetPlacement(options.overflow, value); }
    // Which page the mode Page shows, from 1.
    int Page() const { return options.page; }
    void SetPage(int value) { SetPlacement(options.page, value); }
    // Where the mode Linked goes on. Throws when the labels would form a circle.
    Text* LinkedText() const { return linkedText.Get(); }
    void SetLinkedText(Text* value);

    // Always up to date, also while inactive. It runs no script.
    Orvid::Ref<TextInfo> Info();
    // Raises `textChanged` now, whether or not anything has changed.
    void ForceLayout();
    // With the margins. The height is that at the rectangle's present width.
    float PreferredWidth() override;
    float PreferredHeight() override;
    // The width of any text on one line, in this label's font, size and markup.
    float PreferredWidthOf(std::u16string_view source) const;

    // TextInfo's hit tests, for a point on the screen. The camera is null for an overlay canvas.
    CaretHit CaretNear(Orvid::Vector2 screenPoint, const Orvid::Camera* camera);
    int WordAt(Orvid::Vector2 screenPoint, const Orvid::Camera* camera);
    int LinkAt(Orvid::Vector2 screenPoint, const Orvid::Camera* camera);

    // What the last mesh building made.
    const TextMesh& Drawing() const { return textMesh; }

    void Rebuild(Orvid::UI::CanvasPhase phase) override;
    void Paint(Orvid::Painter& painter, const Orvid::Matrix& toSpace, Orvid::DrawState state,
               Orvid::Color fade) override;

protected:
    // What is drawn of a layout. A kind of label may hide characters in a copy of it; it must run no script.
    virtual Orvid::Ref<TextInfo> Drawn(Orvid::Ref<TextInfo> laidOut) { return laidOut; }

private:
    template <class T>
    void SetContent(T& field, const std::type_identity_t<T>& value) {
        if (!Orvid::UI::Change(field, value)) return;
        measured.reset();
        DropLayout();
    }
    template <class T>
    void SetPlacement(T& field, const std::type_identity_t<T>& value) {
        if (Orvid::UI::Change(field, value)) DropLayout();
    }

    FontAsset& UsedFont() const;
    Orvid::Rectangle TextArea() const;
    const MeasuredText& Measured();
    void DropLayout();
    void SetSource(std::u16string value, int skipped);
    std::optional<Orvid::Vector2> ToLocal(Orvid::Vector2 screenPoint, const Orvid::Camera* camera) const;
    void OnPopulateMesh(Orvid::MeshData& toFill) override;

    std::u16string text;
    int skippedCharacters = 0;  // Shown by the labels before it in a chain.
    Orvid::Ref<FontAsset> font;
    float fontSize = 36;
    bool isRichText = true;
    float lineSpacing = 1;
    Margins margins;
    LayoutOptions options;  // With the area of the last layout.
    Orvid::Handle<Text> linkedText;

    std::optional<MeasuredText> measured;
    Orvid::Ref<TextInfo> info;
    TextMesh textMesh;
    bool owesNotice = false;
};

}  // namespace Vexo
