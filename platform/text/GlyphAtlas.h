// The textures on which the glyphs of all fonts are kept, each drawn when it is first asked for.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/text/FontFace.h"

namespace Vexo {

class GlyphAtlas {
public:
    struct Entry {
        Orvid::Ref<Orvid::Texture2D> page;  // Empty for a glyph without ink.
        Orvid::Rectangle uv;
        Orvid::Rectangle area;  // In ems from the pen's place.
    };

    static Entry Find(const Glyph& glyph);
    // A spot that is all ink, for underlines.
    static Entry Solid();
    // Starts on new pages. The old ones last as long as meshes hold them.
    static void Clear();

    // A material that can draw from the pages.
    static Orvid::Ref<Orvid::Material> NewMaterial();
};

}  // namespace Vexo
