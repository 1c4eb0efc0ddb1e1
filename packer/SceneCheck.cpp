#include "packer/SceneCheck.h"

#include "platform/scene/SceneFile.h"
#include "platform/types/ClassInfo.h"

namespace Packer {
namespace {

using namespace Orvid;

// An asset that the file may name where it wants one of that class: the packer has checked that the file exists.
Ref<Object> StandIn(const ClassInfo& wanted) {
    for (const ClassInfo* info : ClassInfo::All()) {
        if (info->create && info->IsA(wanted)) return info->Create().As<Object>();
    }
    return nullptr;
}

}  // namespace

SceneCheck::SceneCheck(std::map<std::string, std::pair<std::string, std::string>> templates,
                       const std::vector<std::string>& assetFolders)
    : templates(std::move(templates)) {
    for (const std::string& folder : assetFolders)
        libraries.push_back(std::make_unique<AssetLibrary>(FileTree::OfFolder(folder)));
}

SceneCheck::~SceneCheck() {
    for (const auto& library : libraries) library->DestroyLoaded();
    for (const Handle<SceneObject>& object : made) {
        if (object) Object::DestroyImmediate(object.Get());
    }
}

void SceneCheck::CheckScene(const std::string& path, const std::string& content) {
    for (const Handle<SceneObject>& root : ReadScene({content, path, [this](auto&... a) { return Resolve(a...); }}))
        made.push_back(root);
}

void SceneCheck::CheckTemplate(const std::string& path, const std::string& content) {
    made.emplace_back(ReadTemplate({content, path, [this](auto&... a) { return Resolve(a...); }}));
}

Ref<Object> SceneCheck::Resolve(const std::string& path, const ClassInfo& wanted) {
    const std::string key = AssetLibrary::KeyOf(path);
    if (templates.contains(key) && ClassOf<SceneObject>().IsA(wanted)) return &ReadTemplateOf(key);
    if (Ref<Object> standIn = StandIn(wanted)) return standIn;
    for (const auto& library : libraries) {
        if (Ref<Object> asset = library->Load(path, AssetLibrary::Naming::Path, wanted)) return asset;
    }
    return nullptr;
}

// Once for each, also when several files refer to it. One that refers to itself, through others or not, gets itself
// as it is so far.
SceneObject& SceneCheck::ReadTemplateOf(const std::string& key) {
    if (const auto found = read.find(key); found != read.end() && found->second) return *found->second;
    if (reading.contains(key)) return SceneObject::CreateTemplate("");
    reading.insert(key);
    const auto& [path, content] = templates.at(key);
    SceneObject& object = ReadTemplate({content, path, [this](auto&... a) { return Resolve(a...); }});
    reading.erase(key);
    made.emplace_back(object);
    read[key] = object;
    return object;
}

}  // namespace Packer
