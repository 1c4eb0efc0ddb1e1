// What "player.json" of a package says: the product's name, the start scene and the names of the layers. The player
// reads it before anything starts, and the packer checks it.
#pragma once

#include <map>
#include <vector>

#include "platform/types/Entity.h"

namespace Orvid {

class PlayerSettings : public Entity {
public:
    static constexpr const char* FileName = "player.json";

    static void Describe(Class<PlayerSettings>& type);

    // Throws an error that names the file and the place of a fault: an unknown key, a wrong type, a product name that
    // cannot name a folder.
    static Ref<PlayerSettings> Parse(std::string_view text);
    // From the file below the data path. Null when there is none.
    static Ref<PlayerSettings> Load(const std::string& dataPath);

    // The window's title, and the name of the per-user folders.
    std::string productName = "Lumo";
    std::string startScene = "Start";
    std::map<int, std::string> layers;
    std::vector<std::string> sortingLayers;

private:
    void OnAfterDeserialize() override;
};

}  // namespace Orvid
