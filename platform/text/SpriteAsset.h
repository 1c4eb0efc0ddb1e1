// A set of pictures that markup can put into a text, by index or by name.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/types/Callback.h"

namespace Orvid {
class Sprite;
}

namespace Vexo {

class SpriteAsset final : public Orvid::Asset {
public:
    static void Describe(Orvid::Class<SpriteAsset>& type);

    // The current settings' default sprite asset, which is made, empty, when they have none.
    static SpriteAsset& Default();
    // The default one if that is its name, else what `onRequest` answers; null when nobody knows it.
    static Orvid::Ref<SpriteAsset> Named(const std::string& name);

    // Asked when a text names a sprite asset that is not known.
    static inline Orvid::Callback<Orvid::Ref<SpriteAsset>(int hashCode, const std::string& name)> onRequest;

    // Null for an index out of range.
    Orvid::Ref<Orvid::Sprite> SpriteAt(int64_t index) const;
    // By the sprite's own name, here and then in the fallbacks.
    Orvid::Ref<Orvid::Sprite> FindSprite(std::string_view name);

    std::vector<Orvid::Ref<Orvid::Sprite>> sprites;
    std::vector<Orvid::Ref<SpriteAsset>> fallbackSpriteAssets;

private:
    void TearDown() override;
};

}  // namespace Vexo
