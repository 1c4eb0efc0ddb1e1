// A font for labels: a face, the fonts that supply what it lacks, and the material that its labels share.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/text/FontFace.h"

namespace Orvid {
class Material;
}

namespace Vexo {

class FontAsset final : public Orvid::Asset {
public:
    static void Describe(Orvid::Class<FontAsset>& type);

    // The font that is always there. It covers Latin and Chinese.
    static FontAsset& BuiltIn();

    FontAsset() = default;
    // From the content of a font file.
    explicit FontAsset(std::string fileContent);
    explicit FontAsset(const std::filesystem::path& file);

    // The built-in font's when it has none of its own.
    FontFace& Face() const;
    // Looks in this font and its fallbacks, the settings' fallback fonts, and the built-in font, in that order. Where
    // none has the character, it gives a placeholder.
    Glyph FindGlyph(char32_t character, bool isBold) const;

    // Made on first use, unless one was given. Its outline is "_OutlineColor" and "_OutlineWidth", from 0 to 1.
    Orvid::Material& SharedMaterial();

    std::vector<Orvid::Ref<FontAsset>> fallbackFonts;

private:
    void TearDown() override;

    Orvid::Ref<FontFace> face;
    Orvid::Ref<Orvid::Material> material;
};

}  // namespace Vexo
