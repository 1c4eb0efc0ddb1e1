// Gives characters their glyphs, breaks them into lines and places those in a rectangle.
#pragma once

#include "platform/text/FontAsset.h"
#include "platform/text/TextInfo.h"

namespace Vexo {

enum class HorizontalAlignment { Left, Center, Right };

// The last three put the first baseline, the middle of the ink, or the middle of the first line's capitals at the
// middle of the rectangle.
enum class VerticalAlignment { Top, Middle, Bottom, Baseline, Geometry, Capline };

// What becomes of text that does not fit. Scripts rely on the numbers.
enum class OverflowMode {
    Overflow,
    Ellipsis,
    Masking,  // It is cut off at the rectangle's edges, also in the midst of a character.
    Truncate,
    ScrollRect,  // It is left to the mask of a scroll view.
    Page,
    Linked,  // It goes on in another label.
};

struct LayoutOptions {
    Orvid::Rectangle area;
    bool wraps = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    OverflowMode overflow = OverflowMode::Overflow;
    int page = 1;
};

// A text whose characters have their glyphs and sizes, and that can be laid out in any rectangle.
class MeasuredText {
public:
    // The spacing multiplies the height that each line after the first adds; held within ±100, and 1 when it is
    // not finite.
    MeasuredText(StyledText text, FontAsset& font, float lineSpacing = 1);

    // Without wrapping.
    float Width() const;
    // When wrapped at that width.
    float HeightAt(float width) const;
    Orvid::Ref<TextInfo> LayOut(const LayoutOptions& options) const;

private:
    std::vector<LineInfo> BreakLines(float width) const;
    int EndOfLine(int first, float width) const;
    bool MayStartLine(int character) const;
    void FindLinks(const std::vector<std::string>& ids);

    void ChooseShown(TextInfo& info, const LayoutOptions& options) const;
    void AddEllipsis(TextInfo& info, float width) const;
    float VerticalShift(const TextInfo& info, const LayoutOptions& options) const;

    Orvid::Ref<FontAsset> font;
    float capHeight;
    float lineSpacing;
    // Each with its pen at the origin.
    std::vector<CharacterInfo> characters;
    std::vector<LinkInfo> links;
    mutable std::vector<bool> lineStarts;
};

}  // namespace Vexo
