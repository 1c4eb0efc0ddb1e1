/*
 * Defines the font asset: how it is loaded and stored, and how a character finds a glyph through
 * other fonts. A face, a material and the built-in font are each supplied on demand, so an asset
 * without its own still works. FindGlyph relies on index 0 being a face's sign for a missing
 * character.
 */
#include "platform/text/FontAsset.h"

#include "platform/assets/AssetLoader.h"
#include "platform/base/Statics.h"
#include "platform/render/Material.h"
#include "platform/text/Fallbacks.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Settings.h"
#include "platform/types/Class.h"

namespace Vexo {

using namespace Orvid;

namespace {

// From the package fonts-wqy-microhei.
constexpr const char* BuiltInFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t Placeholder = U'□';

struct BuiltInFont {
    Ref<FontAsset> font;
};

const AssetLoader fontFiles({".ttf", ".ttc", ".otf"}, classOf<FontAsset>,
                            [](AssetSource& source) -> Ref<Object> { return New<FontAsset>(std::move(source.bytes)); });

}  // namespace

ORVID_CLASS(FontAsset, "Vexo.FontAsset");

void FontAsset::Describe(Class<FontAsset>& type) {
    type.Base<Asset>()
        .Property(
            "source", [](FontAsset& self) { return &self; },
            [](FontAsset& self, FontAsset* source) { self.face = source ? source->face : nullptr; }, Stored)
        .Field("fallbackFonts", &FontAsset::fallbackFonts, Stored | Scripted)
        .Property(
            "material", &FontAsset::SharedMaterial, [](FontAsset& self, Material* value) { self.material = value; },
            Stored | Scripted);
}

FontAsset& FontAsset::BuiltIn() {
    // A script may have destroyed it.
    Ref<FontAsset>& font = Global<BuiltInFont>().font;
    if (!font) {
        font = New<FontAsset>(std::filesystem::path(BuiltInFontFile));
        font->SetName("Default Font");
    }
    return *font;
}

FontAsset::FontAsset(std::string fileContent) : face(New<FontFace>(std::move(fileContent))) {}

FontAsset::FontAsset(const std::filesystem::path& file) : face(New<FontFace>(file)) {}

FontFace& FontAsset::Face() const {
    // The built-in font always gets a face when it is made, so this does not go round in circles.
    return *(face ? face : BuiltIn().face);
}

Glyph FontAsset::FindGlyph(char32_t character, bool isBold) const {
    const auto glyphIn = [&](const FontAsset& font) {
        return Glyph{font.Face(), {font.Face().IndexOf(character), isBold}};
    };
    if (Glyph own = glyphIn(*this); own.shape.index != 0) return own;

    std::vector<Ref<FontAsset>> others = fallbackFonts;
    // The settings' fonts go behind this font's own, and the search is depth first, so the
    // fallbacks of an own fallback still come before them.
    std::ranges::copy(Settings::Current().fallbackFonts, std::back_inserter(others));
    const FontAsset* other = SearchFallbacks(others, &FontAsset::fallbackFonts,
                                             [&](FontAsset& font) { return font.Face().IndexOf(character) != 0; });
    Glyph found = glyphIn(other ? *other : BuiltIn());
    // The placeholder is sought only in the built-in face. If that lacks it too, the index stays
    // 0, the face's own missing glyph.
    if (found.shape.index == 0) found.shape.index = found.face->IndexOf(Placeholder);
    return found;
}

Material& FontAsset::SharedMaterial() {
    // Setting the material to null makes the next call create a new one.
    if (!material) material = GlyphAtlas::NewMaterial();
    return *material;
}

void FontAsset::TearDown() {
    face = nullptr;
    material = nullptr;
    fallbackFonts.clear();
    Asset::TearDown();
}

}  // namespace Vexo
