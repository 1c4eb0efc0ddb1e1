/*
 * Turns the text of the settings file into an object through the fields that Describe lists; a key
 * that is missing there is refused. Load finds the text and gives null without one, Parse fills
 * the object, and the product name is tested last.
 */
#include "platform/assets/PlayerSettings.h"

#include "platform/assets/Resources.h"
#include "platform/base/Error.h"
#include "platform/scene/SceneFile.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(PlayerSettings, "PlayerSettings");

void PlayerSettings::Describe(Class<PlayerSettings>& type) {
    type.Field("productName", &PlayerSettings::productName, Stored)
        .Field("startScene", &PlayerSettings::startScene, Stored)
        .Field("layers", &PlayerSettings::layers, Stored)
        .Field("sortingLayers", &PlayerSettings::sortingLayers, Stored);
}

Ref<PlayerSettings> PlayerSettings::Parse(std::string_view text) {
    // Settings may be read before the engine starts, so the class descriptions that the filling
    // relies on are made here.
    ClassInfo::DescribeAll();
    const Ref<PlayerSettings> settings = New<PlayerSettings>();
    FillFromJson(*settings, {text, FileName}, UnknownKeys::Refuse);
    return settings;
}

Ref<PlayerSettings> PlayerSettings::Load(const std::string& dataPath) {
    const std::optional<std::string> text = Resources::ReadDataFile(FileName, dataPath);
    return text ? Parse(*text) : nullptr;
}

// The name becomes a folder's, so it must be one plain name.
void PlayerSettings::OnAfterDeserialize() {
    // The length of 3 keeps the zero character among the refused ones; without it the view would
    // end there. "a/b" and ".." fail, "a.b" passes.
    const bool isPlain = !productName.empty() && productName != "." && productName != ".." &&
                         productName.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    if (!isPlain) throw Error("productName \"{}\" cannot name a folder", productName);
}

}  // namespace Orvid
