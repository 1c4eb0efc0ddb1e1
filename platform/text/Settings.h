// What holds for all labels. A change shows in every text that is laid out afterwards.
#pragma once

#include "platform/text/FontAsset.h"
#include "platform/text/SpriteAsset.h"

namespace Vexo {

class Settings final : public Orvid::Asset {
public:
    static void Describe(Orvid::Class<Settings>& type);

    // Those that were installed, or else, and once they are destroyed, empty ones.
    static Settings& Current();
    static void Install(Settings* settings);
    // The font of labels that have none of their own.
    static FontAsset& DefaultFont();

    Orvid::Ref<FontAsset> defaultFont;
    std::vector<Orvid::Ref<FontAsset>> fallbackFonts;
    // SpriteAsset::Default gives it, and makes one where there is none.
    Orvid::Ref<SpriteAsset> defaultSpriteAsset;
};

}  // namespace Vexo
