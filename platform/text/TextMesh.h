// The quads of a laid-out text, in one part for each texture that they draw from.
#pragma once

#include "platform/render/Painter.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextInfo.h"

namespace Vexo {

class TextMesh {
public:
    struct Part {
        Orvid::Ref<Orvid::Texture2D> texture;
        // Sprites take the default material, glyphs the font's.
        bool holdsSprites = false;
        Orvid::MeshData mesh;
    };

    TextMesh() = default;
    // The colour is that of characters without one of their own; its alpha fades all. What lies outside `clip` is cut.
    TextMesh(const TextInfo& text, Orvid::Color color, std::optional<Orvid::Rectangle> clip = {});

    // A sprite's atlas has come or gone since this was built.
    bool HasMovedSprites() const;
    void Paint(Orvid::Painter& painter, const Orvid::Matrix& toSpace, Orvid::DrawState state,
               Orvid::Material& glyphMaterial, Orvid::Color fade) const;

    std::vector<Part> parts;

private:
    void AddCharacter(const CharacterInfo& character, Orvid::Color color);
    void AddUnderline(const CharacterInfo& character, Orvid::Color color);
    void AddQuad(Orvid::Texture2D* texture, bool isSprite, Orvid::Rectangle area, Orvid::Rectangle uv,
                 Orvid::Color color);

    std::optional<Orvid::Rectangle> clip;
    std::vector<std::pair<Orvid::Ref<Orvid::Sprite>, const Orvid::Texture2D*>> spriteTextures;
};

}  // namespace Vexo
