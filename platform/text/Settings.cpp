/*
 * Keeps one global settings object, made with its defaults when first asked for unless another has
 * been installed.
 */
#include "platform/text/Settings.h"

#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Vexo {

using namespace Orvid;

namespace {

struct Installed {
    Ref<Settings> settings;
};

}  // namespace

ORVID_CLASS(Settings, "Vexo.Settings");

void Settings::Describe(Class<Settings>& type) {
    type.Base<Asset>()
        .StaticProperty("instance", &Settings::Current)
        .Field("defaultFont", &Settings::defaultFont, Stored | Scripted)
        .Field("fallbackFonts", &Settings::fallbackFonts, Stored | Scripted)
        .Field("defaultSpriteAsset", &Settings::defaultSpriteAsset, Stored | Scripted);
}

Settings& Settings::Current() {
    Ref<Settings>& settings = Global<Installed>().settings;
    // Installing null therefore returns to fresh defaults at the next call.
    if (!settings) settings = New<Settings>();
    return *settings;
}

void Settings::Install(Settings* settings) {
    // References obtained from Current before this may no longer be valid.
    Global<Installed>().settings = settings;
}

FontAsset& Settings::DefaultFont() {
    const Ref<FontAsset>& font = Current().defaultFont;
    // The built-in font is not written into the settings, so defaultFont stays empty.
    return font ? *font : FontAsset::BuiltIn();
}

}  // namespace Vexo
