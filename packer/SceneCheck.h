// Reads each scene and template of a project as the player will, against the class descriptions, so that an unknown
// type, a misspelt field or a wrong reference fails the pack, with the file and the place, and not the run.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/scene/SceneObject.h"

namespace Packer {

class SceneCheck {
public:
    // The project's templates by the key under which assets are asked for, each with its path and content; and the
    // folders of its other assets, which are loaded where no stand-in will do.
    SceneCheck(std::map<std::string, std::pair<std::string, std::string>> templates,
               const std::vector<std::string>& assetFolders);
    SceneCheck(const SceneCheck&) = delete;
    SceneCheck& operator=(const SceneCheck&) = delete;
    // Destroys what was read.
    ~SceneCheck();

    // Throws an error that names the file and the place.
    void CheckScene(const std::string& path, const std::string& content);
    void CheckTemplate(const std::string& path, const std::string& content);

private:
    Orvid::Ref<Orvid::Object> Resolve(const std::string& path, const Orvid::ClassInfo& wanted);
    Orvid::SceneObject& ReadTemplateOf(const std::string& key);

    std::map<std::string, std::pair<std::string, std::string>> templates;
    std::map<std::string, Orvid::Handle<Orvid::SceneObject>> read;
    std::set<std::string> reading;
    std::vector<Orvid::Handle<Orvid::SceneObject>> made;
    std::vector<std::unique_ptr<Orvid::AssetLibrary>> libraries;
};

}  // namespace Packer
