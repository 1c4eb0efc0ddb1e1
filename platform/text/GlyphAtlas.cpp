/*
 * Packs glyph pictures into square textures and remembers where each one lies. A lookup tries the
 * map first; on a miss the face draws a distance field, which becomes a picture on the newest
 * page. All of this state sits in one global object, and clearing replaces it whole.
 */
#include "platform/text/GlyphAtlas.h"

#include <map>

#include "platform/base/Statics.h"

namespace Vexo {

using namespace Orvid;

namespace {

constexpr int PageSide = 1024;
constexpr int MostPages = 16;
constexpr int Gap = 1;
constexpr int SolidSide = 3;

const BuiltInShader glyphShader{
#include "platform/text/Glyph.shader.inc"
};

// The distance goes into alpha over plain white. One texel is written per value, so the field must
// hold exactly width times height values.
Picture ToPicture(const DistanceField& field) {
    Picture picture(field.width, field.height);
    std::ranges::transform(field.values, picture.Data(), [](uint8_t value) { return Color32(255, 255, 255, value); });
    return picture;
}

// Fills the newest page in rows, from the bottom up.
struct Pages {
    GlyphAtlas::Entry Add(Picture picture) {
        const int width = picture.Width(), height = picture.Height();
        // The row is settled before the page: at x = 1000 a picture 40 wide would end at 1040,
        // past 1024, so it moves up a row, and only then is the height left on the page checked.
        if (x + width > PageSide) StartRow(y + rowHeight + Gap);
        if (!newest || y + height > PageSide) StartPage();
        newest->SetPixels(x, y, std::move(picture));
        const auto share = [](int texels) { return static_cast<float>(texels) / PageSide; };
        const Rectangle uv{share(x), share(y), share(width), share(height)};
        x += width + Gap;
        rowHeight = std::max(rowHeight, height);
        return {newest, uv};
    }

    void StartRow(int bottom) {
        x = rowHeight = 0;
        y = bottom;
    }

    void StartPage() {
        // This resets the very object that is being filled, count included, so the page made next
        // is the first of a new set.
        if (count == MostPages) GlyphAtlas::Clear();
        newest = New<Texture2D>(PageSide, PageSide);
        newest->SetName("Glyph Atlas");
        ++count;
        StartRow(0);
    }

    // By the font's content, so that a font that is loaded again finds its glyphs.
    std::map<std::pair<size_t, unsigned>, GlyphAtlas::Entry> glyphs;
    GlyphAtlas::Entry solid;
    Ref<Texture2D> newest;
    int count = 0;
    int x = 0, y = 0, rowHeight = 0;
};

}  // namespace

GlyphAtlas::Entry GlyphAtlas::Find(const Glyph& glyph) {
    Pages& pages = Global<Pages>();
    const std::pair key(glyph.face->Identity(), glyph.shape.Key());
    if (const auto found = pages.glyphs.find(key); found != pages.glyphs.end()) return found->second;

    const DistanceField field = glyph.face->Draw(glyph.shape);
    Entry entry = field.values.empty() ? Entry() : pages.Add(ToPicture(field));
    entry.area = field.area;
    // Stored only after Add, which may have emptied the map. Glyphs without ink are stored too, so
    // they are not drawn again.
    return pages.glyphs[key] = entry;
}

GlyphAtlas::Entry GlyphAtlas::Solid() {
    Pages& pages = Global<Pages>();
    if (!pages.solid.page) {
        // The uv shrinks to the block's centre, which has solid texels all round, so filtering
        // takes in nothing from its neighbours.
        const Entry block = pages.Add(Picture(SolidSide, SolidSide, {255, 255, 255}));
        pages.solid = {block.page, Rectangle::FromMinMax(block.uv.Center(), block.uv.Center())};
    }
    return pages.solid;
}

void GlyphAtlas::Clear() {
    Global<Pages>() = Pages();
}

Ref<Material> GlyphAtlas::NewMaterial() {
    return New<Material>(Require(Shader::Find("Vexo/Glyph")));
}

}  // namespace Vexo
