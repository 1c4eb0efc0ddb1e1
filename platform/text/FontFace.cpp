#include "platform/text/FontFace.h"

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftoutln.h>

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/base/Statics.h"
#include "platform/text/GlyphAtlas.h"

namespace Vexo {

using namespace Orvid;

namespace {

constexpr int PixelsPerEm = 48;
constexpr int SpreadInPixels = 6;
// Outlines come in 64ths of a pixel.
constexpr float UnitsPerEm = PixelsPerEm * 64;
constexpr FT_Pos BoldGrowth = PixelsPerEm * 64 / 24;
// A glyph beyond this many ems comes from a damaged file, and would not fit on a page of the atlas.
constexpr float LargestGlyph = 8;

struct Library {
    Library() {
        FT_Library started = nullptr;
        if (FT_Init_FreeType(&started) != 0) throw Error("the font engine cannot be started");
        handle.reset(started, FT_Done_FreeType);
        FT_Property_Set(started, "bsdf", "spread", &SpreadInPixels);
    }

    // Shared with the faces that it opened, which may outlive it.
    std::shared_ptr<FT_LibraryRec_> handle;
};

DistanceField CopyField(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& bitmap = slot.bitmap;
    DistanceField field{.width = static_cast<int>(bitmap.width), .height = static_cast<int>(bitmap.rows)};
    for (ptrdiff_t row = field.height - 1; row >= 0; --row) {
        const uint8_t* first = bitmap.buffer + row * bitmap.pitch;
        field.values.insert(field.values.end(), first, first + field.width);
    }
    const auto inEms = [](int pixels) { return static_cast<float>(pixels) / PixelsPerEm; };
    field.area = {inEms(slot.bitmap_left), inEms(slot.bitmap_top - field.height), inEms(field.width),
                  inEms(field.height)};
    return field;
}

}  // namespace

void FontEngine::Restart() {
    Global<Library>() = Library();
    GlyphAtlas::Clear();
}

FontFace::FontFace(std::string fileContent)
    : content(std::move(fileContent)), identity(std::hash<std::string>()(content)) {
    MeasureLines();
}

FontFace::FontFace(const std::filesystem::path& file) : file(file), identity(std::hash<std::string>()(file.string())) {
    if (!IsFile(file)) throw Error("cannot read \"{}\": there is no such file", file.string());
    MeasureLines();
}

void FontFace::MeasureLines() {
    const FT_FaceRec& opened = Face();
    ascender = static_cast<float>(opened.ascender) / opened.units_per_EM;
    descender = static_cast<float>(opened.descender) / opened.units_per_EM;
}

FontFace::~FontFace() {
    Close();
}

void FontFace::Close() {
    if (face) FT_Done_Face(std::exchange(face, nullptr));
}

// Opens it with the engine that is running now.
FT_FaceRec& FontFace::Face() {
    const auto& current = Global<Library>().handle;
    if (face && library == current) return *face;
    Close();
    library = current;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(content.data());
    const FT_Error failed =
        file.empty() ? FT_New_Memory_Face(library.get(), bytes, static_cast<FT_Long>(content.size()), 0, &face)
                     : FT_New_Face(library.get(), file.c_str(), 0, &face);
    if (failed != 0 || !FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, PixelsPerEm) != 0) {
        Close();
        throw Error("the file is no outline font");
    }
    return *face;
}

float FontFace::CapHeight() {
    const unsigned capital = IndexOf('H');
    return capital != 0 ? Measure({capital}).ink.YMax() : ascender;
}

unsigned FontFace::IndexOf(char32_t character) {
    return FT_Get_Char_Index(&Face(), character);
}

bool FontFace::LoadOutline(GlyphShape shape) {
    if (FT_Load_Glyph(&Face(), shape.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlotRec& slot = *face->glyph;
    if (slot.format != FT_GLYPH_FORMAT_OUTLINE) return false;
    if (shape.isBold) {
        FT_Outline_Embolden(&slot.outline, BoldGrowth);
        FT_Outline_Translate(&slot.outline, 0, -BoldGrowth / 2);
        if (slot.advance.x != 0) slot.advance.x += BoldGrowth;
    }
    return true;
}

GlyphMetrics FontFace::Measure(GlyphShape shape) {
    const auto [entry, isNew] = measured.try_emplace(shape.Key());
    if (isNew && LoadOutline(shape)) {
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        const auto inEms = [](FT_Pos units) { return static_cast<float>(units) / UnitsPerEm; };
        entry->second = {inEms(face->glyph->advance.x),
                         Rectangle::FromMinMax({inEms(box.xMin), inEms(box.yMin)}, {inEms(box.xMax), inEms(box.yMax)})};
    }
    return entry->second;
}

DistanceField FontFace::Draw(GlyphShape shape) {
    const Rectangle ink = Measure(shape).ink;
    if (ink.width <= 0 || std::max(ink.width, ink.height) > LargestGlyph || !LoadOutline(shape)) return {};
    // By way of a plain picture: that is many times quicker than from the outline, and copes with crossing strokes.
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};
    return CopyField(*face->glyph);
}

}  // namespace Vexo
