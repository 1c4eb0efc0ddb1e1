/*
 * Finds sprites by index or by name, and sprite assets by name. The default asset is kept in the
 * current settings and made on first use; a lookup by asset name compares with it first and then
 * hands the question to the static callback.
 */
#include "platform/text/SpriteAsset.h"

#include "platform/base/Statics.h"
#include "platform/render/Sprite.h"
#include "platform/text/Fallbacks.h"
#include "platform/text/Settings.h"
#include "platform/types/Class.h"

namespace Vexo {

using namespace Orvid;

namespace {

// The callback is static, so without this it would keep its handler through a reset.
const OnReset forgetHandler([] { SpriteAsset::onRequest = nullptr; });

}  // namespace

ORVID_CLASS(SpriteAsset, "Vexo.SpriteAsset");

void SpriteAsset::Describe(Class<SpriteAsset>& type) {
    type.Base<Asset>()
        .Field("sprites", &SpriteAsset::sprites, Stored | Scripted)
        .Field("fallbackSpriteAssets", &SpriteAsset::fallbackSpriteAssets, Stored | Scripted);
}

SpriteAsset& SpriteAsset::Default() {
    // A reference, so that the asset made below is stored in the settings and the next call finds
    // it.
    Ref<SpriteAsset>& asset = Settings::Current().defaultSpriteAsset;
    if (!asset) {
        asset = New<SpriteAsset>();
        asset->SetName("Default Sprite Asset");
    }
    return *asset;
}

Ref<SpriteAsset> SpriteAsset::Named(const std::string& name) {
    if (Default().Name() == name) return Default();
    return onRequest(static_cast<int>(std::hash<std::string>()(name)), name);
}

Ref<Sprite> SpriteAsset::SpriteAt(int64_t index) const {
    return index >= 0 && index < std::ssize(sprites) ? sprites[index] : nullptr;
}

Ref<Sprite> SpriteAsset::FindSprite(std::string_view name) {
    Ref<Sprite> found;
    SearchFallbacks<SpriteAsset>({this}, &SpriteAsset::fallbackSpriteAssets, [&](const SpriteAsset& asset) {
        // Entries may be null and are passed over; of two sprites with one name in this list, the
        // earlier wins.
        const auto match =
            std::ranges::find_if(asset.sprites, [&](const auto& sprite) { return sprite && sprite->Name() == name; });
        if (match != asset.sprites.end()) found = *match;
        return bool(found);
    });
    return found;
}

void SpriteAsset::TearDown() {
    sprites.clear();
    fallbackSpriteAssets.clear();
    Asset::TearDown();
}

}  // namespace Vexo
