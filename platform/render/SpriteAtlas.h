// Sprites packed into one texture, so that they are drawn together. Its tag is its name.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/types/Callback.h"

namespace Orvid {

class SpriteAtlas final : public Asset {
public:
    using Answer = Callback<void(SpriteAtlas*)>;

    static void Describe(Class<SpriteAtlas>& type);

    // Packs copies of the sprites. Throws when they do not fit one texture.
    static Ref<SpriteAtlas> Pack(std::string tag, const std::vector<Ref<Sprite>>& sources);
    // Makes the sprite draw from its namesake in the atlas of that tag, whenever such an atlas is loaded. Until then it
    // draws from its own picture.
    static void BindLate(Sprite& sprite, const std::string& tag);

    // Raised before a frame's layout, once for each tag that sprites have begun to wait for.
    // Loading the atlas, then or later, answers it too.
    static inline Event<const std::string&, const Answer&> atlasRequested;

    const std::string& Tag() const { return Name(); }
    const std::vector<Ref<Sprite>>& Sprites() const { return sprites; }
    // Null for an unknown name.
    Sprite* GetSprite(std::string_view name) const;

private:
    friend class LateBinder;

    void TearDown() override;
    void Supply(Sprite& sprite) const;

    Ref<Texture2D> texture;
    std::vector<Ref<Sprite>> sprites;
};

}  // namespace Orvid
