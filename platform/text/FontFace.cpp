/*
 * Opens fonts with FreeType, measures their glyphs in ems and draws them as distance fields.
 * Face() is the gate to the engine: it opens the font when needed, and again after
 * FontEngine::Restart has put a new library in place. LoadOutline leaves its result in the face's
 * single glyph slot, which Measure and Draw must use before the next load. Measures are kept per
 * shape, while a drawing is made anew at each call.
 */
#include "platform/text/FontFace.h"

#include <fcntl.h>
#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftoutln.h>
#include <freetype/ftsystem.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
// 3072 / 24 = 128 units, which is 2 pixels.
constexpr FT_Pos BoldGrowth = PixelsPerEm * 64 / 24;
// A glyph beyond this many ems comes from a damaged file, and would not fit on a page of the atlas.
constexpr float LargestGlyph = 8;

struct Library {
    Library() {
        FT_Library started = nullptr;
        if (FT_Init_FreeType(&started) != 0) throw Error("the font engine cannot be started");
        handle.reset(started, FT_Done_FreeType);
        // "bsdf" is the renderer that makes fields from bitmaps, the way Draw takes.
        FT_Property_Set(started, "bsdf", "spread", &SpreadInPixels);
    }

    // Shared with the faces that it opened, which may outlive it.
    std::shared_ptr<FT_LibraryRec_> handle;
};

DistanceField CopyField(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& bitmap = slot.bitmap;
    DistanceField field{.width = static_cast<int>(bitmap.width), .height = static_cast<int>(bitmap.rows)};
    // Rows are copied from the last to the first, so the field starts at its bottom row. The
    // area's y is the bottom edge too: a top of 48 and a height of 60 give -12 pixels, or -0.25
    // em.
    for (ptrdiff_t row = field.height - 1; row >= 0; --row) {
        const uint8_t* first = bitmap.buffer + row * bitmap.pitch;
        field.values.insert(field.values.end(), first, first + field.width);
    }
    const auto inEms = [](int pixels) { return static_cast<float>(pixels) / PixelsPerEm; };
    field.area = {inEms(slot.bitmap_left), inEms(slot.bitmap_top - field.height), inEms(field.width),
                  inEms(field.height)};
    return field;
}

// For a count of 0 it only moves, and answers 0 when it could.
unsigned long ReadPart(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;
    unsigned long done = 0;
    // pread may deliver less than was asked for, so it is repeated until the count is reached, the
    // file ends or an error comes.
    while (done < count) {
        const ssize_t read = pread(static_cast<int>(stream->descriptor.value), buffer + done, count - done,
                                   static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        done += static_cast<unsigned long>(read);
    }
    return done;
}

void ClosePart(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
}

// Read through calls rather than mapped, so that the pages of glyphs once drawn do not stay with the process.
std::unique_ptr<FT_StreamRec> OpenStream(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_size <= 0) {
        close(descriptor);
        return nullptr;
    }
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(status.st_size);
    stream->descriptor.value = descriptor;
    stream->read = ReadPart;
    stream->close = ClosePart;
    return stream;
}

}  // namespace

void FontEngine::Restart() {
    // Faces that are already open keep the old library alive through their own handle and change
    // over at their next Face().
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
    // This opens the font during construction, so an unusable file throws there and not at the
    // first glyph.
    const FT_FaceRec& opened = Face();
    ascender = static_cast<float>(opened.ascender) / opened.units_per_EM;
    descender = static_cast<float>(opened.descender) / opened.units_per_EM;
}

FontFace::~FontFace() {
    Close();
}

void FontFace::Close() {
    // FreeType still calls ClosePart through the stream here, so the stream may be freed only
    // afterwards.
    if (face) FT_Done_Face(std::exchange(face, nullptr));
    stream.reset();
}

// Opens it with the engine that is running now.
FT_FaceRec& FontFace::Face() {
    const auto& current = Global<Library>().handle;
    if (face && library == current) return *face;
    // The old face must go before the handle is replaced: that may be the last hold on its
    // library, whose end would free the face as well.
    Close();
    library = current;
    FT_Open_Args arguments{};
    if (file.empty()) {
        arguments.flags = FT_OPEN_MEMORY;
        // FreeType reads from this memory without copying it, so `content` must not change while
        // the face is open.
        arguments.memory_base = reinterpret_cast<const FT_Byte*>(content.data());
        arguments.memory_size = static_cast<FT_Long>(content.size());
    } else {
        stream = OpenStream(file);
        if (!stream) throw Error("cannot read \"{}\"", file.string());
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = stream.get();
    }
    // Index 0 picks the first font of a collection.
    const FT_Error failed = FT_Open_Face(library.get(), &arguments, 0, &face);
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
        // Emboldening grows the outline upwards from its lower edge. Moving it down by 64 units
        // spreads the growth evenly, one pixel above and one below.
        FT_Outline_Translate(&slot.outline, 0, -BoldGrowth / 2);
        // A glyph without an advance, such as a combining mark, must keep none.
        if (slot.advance.x != 0) slot.advance.x += BoldGrowth;
    }
    return true;
}

GlyphMetrics FontFace::Measure(GlyphShape shape) {
    const auto [entry, isNew] = measured.try_emplace(shape.Key());
    // A glyph that fails to load keeps its empty entry and is not tried again.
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
    // The outline is loaded again because Measure may have answered from its store, with another
    // glyph in the slot. A blank such as a space has no ink and gives an empty field.
    if (ink.width <= 0 || std::max(ink.width, ink.height) > LargestGlyph || !LoadOutline(shape)) return {};
    // By way of a plain picture: that is many times quicker than from the outline, and copes with crossing strokes.
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
    // The slot now holds a bitmap, which this turns into a field with 6 more pixels on each side:
    // 30 pixels of width become 42.
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};
    return CopyField(*face->glyph);
}

}  // namespace Vexo
