// The outlines of one font file, measured in ems and drawn as distance fields, so that one picture of a glyph serves
// every size and can carry an outline.
#pragma once

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/types/Entity.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StreamRec_;

namespace Vexo {

class FontEngine {
public:
    // Drops the glyph pictures and starts the engine anew. Fonts stay usable, and labels keep what they show.
    static void Restart();
};

struct GlyphShape {
    unsigned index = 0;  // 0 is the face's own sign for a missing glyph.
    bool isBold = false;

    unsigned Key() const { return index * 2 + isBold; }
};

struct GlyphMetrics {
    float advance = 0;
    Orvid::Rectangle ink;  // From the pen's place on the baseline.
};

// Each byte is 128 on the glyph's edge and rises inwards. Rows go from the bottom up.
struct DistanceField {
    int width = 0, height = 0;
    std::vector<uint8_t> values;
    Orvid::Rectangle area;  // What it covers, in ems from the pen's place.
};

class FontFace final : public Orvid::Entity {
public:
    // Takes the first face of a collection. Throws when the bytes are no outline font.
    explicit FontFace(std::string fileContent);
    // Opened from the file itself, which the font engine reads from as it needs: only the parts in use are read, and
    // they are not kept, which matters for a large collection. Throws when the file cannot be read or is no outline
    // font.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace() override;

    // The same for every face made from the same bytes, or from the same file.
    size_t Identity() const { return identity; }
    float Ascender() const { return ascender; }
    // Below zero.
    float Descender() const { return descender; }
    float CapHeight();

    // 0 when the face lacks the character.
    unsigned IndexOf(char32_t character);
    GlyphMetrics Measure(GlyphShape shape);
    // Empty for a glyph without ink.
    DistanceField Draw(GlyphShape shape);

private:
    FT_FaceRec_& Face();
    void MeasureLines();
    void Close();
    bool LoadOutline(GlyphShape shape);

    std::string content;
    std::filesystem::path file;  // Empty when the face is opened from its content.
    size_t identity;
    std::shared_ptr<FT_LibraryRec_> library;
    FT_FaceRec_* face = nullptr;
    // What the face reads the file through; it closes the file with the face.
    std::unique_ptr<FT_StreamRec_> stream;
    float ascender, descender;
    std::unordered_map<unsigned, GlyphMetrics> measured;
};

struct Glyph {
    Orvid::Ref<FontFace> face;
    GlyphShape shape;
};

}  // namespace Vexo
