/*
 * Turns the shown characters of a laid-out text into textured quads, grouped by texture so that
 * each group is one draw. The constructor does all the building: characters and underlines both
 * end in AddQuad, which applies the clip and picks the part. Paint only draws what is there, so
 * the mesh must be built anew once HasMovedSprites reports a change.
 */
#include "platform/text/TextMesh.h"

#include "platform/render/Sprite.h"

namespace Vexo {

using namespace Orvid;

namespace {

// In ems. A thinner line than one unit could fall between the rows of pixels.
constexpr float UnderlineDepth = 0.12f, UnderlineThickness = 0.06f;
constexpr float ThinnestUnderline = 1;

// Cuts the quad, and its texture coordinates with it. False when nothing is left.
bool Cut(Rectangle& area, Rectangle& uv, Rectangle clip) {
    if (!area.Overlaps(clip)) return false;
    const Vector2 min = Vector2::Max(area.Min(), clip.Min()), max = Vector2::Min(area.Max(), clip.Max());
    const auto uvAt = [&](Vector2 point) {
        const Vector2 share(InverseLerp(area.x, area.XMax(), point.x), InverseLerp(area.y, area.YMax(), point.y));
        return uv.Min() + Vector2::Scale(uv.Size(), share);
    };
    // Both corners are worked out from the uncut area, so the area may change only after this. An
    // area from 0 to 10 with coordinates from 0 to 0.5, cut at 4, now starts at 0.5 × 0.4 = 0.2.
    uv = Rectangle::FromMinMax(uvAt(min), uvAt(max));
    area = Rectangle::FromMinMax(min, max);
    return true;
}

}  // namespace

TextMesh::TextMesh(const TextInfo& text, Color color, std::optional<Rectangle> clip) : clip(clip) {
    text.ForEachShown([&](const CharacterInfo& character) {
        const std::optional<Color32>& own = character.style.color;
        // The text's alpha multiplies that of the character's own colour, so fading the text fades
        // it too.
        const Color tint = own ? own->ToColor() * Color::White().WithAlpha(color.a) : color;
        if (character.isVisible) AddCharacter(character, tint);
        if (character.style.isUnderlined && character.right > character.left) AddUnderline(character, tint);
    });
}

bool TextMesh::HasMovedSprites() const {
    return std::ranges::any_of(spriteTextures, [](const auto& used) {
        const auto& [sprite, texture] = used;
        return !sprite || sprite->GetTexture() != texture;
    });
}

void TextMesh::Paint(Painter& painter, const Matrix& toSpace, DrawState state, Material& glyphMaterial,
                     Color fade) const {
    for (const Part& part : parts) {
        state.material = part.holdsSprites ? nullptr : &glyphMaterial;
        state.texture = part.texture.Get();
        painter.Draw(part.mesh, toSpace, state, fade);
    }
}

void TextMesh::AddCharacter(const CharacterInfo& character, Color color) {
    if (const Sprite* sprite = character.sprite.Get()) {
        // Noted before any clipping, and even without a texture, so that HasMovedSprites also
        // notices one that arrives later.
        spriteTextures.emplace_back(character.sprite, sprite->GetTexture());
        AddQuad(sprite->GetTexture(), true, character.Ink(), sprite->Uv(), Color::White().WithAlpha(color.a));
    } else if (character.glyph.face) {
        const GlyphAtlas::Entry entry = GlyphAtlas::Find(character.glyph);
        AddQuad(entry.page.Get(), false, character.Place(entry.area), entry.uv, color);
    }
}

void TextMesh::AddUnderline(const CharacterInfo& character, Color color) {
    // At size 10 the thickness of 0.6 is raised to 1; at size 50 it is 3, with its top 6 below the
    // baseline.
    const float thickness = std::max(character.style.size * UnderlineThickness, ThinnestUnderline);
    const float top = character.baseline - character.style.size * UnderlineDepth;
    const GlyphAtlas::Entry solid = GlyphAtlas::Solid();
    AddQuad(solid.page.Get(), false, Rectangle::FromMinMax({character.left, top - thickness}, {character.right, top}),
            solid.uv, color);
}

void TextMesh::AddQuad(Texture2D* texture, bool isSprite, Rectangle area, Rectangle uv, Color color) {
    if (!texture || (clip && !Cut(area, uv, *clip))) return;
    auto part = std::ranges::find_if(parts, [&](const Part& candidate) { return candidate.texture == texture; });
    // Appended, so parts are drawn in the order in which their textures first occur.
    if (part == parts.end()) part = parts.insert(part, {texture, isSprite});
    part->mesh.AddQuad(area, uv, Color32(color));
}

}  // namespace Vexo
