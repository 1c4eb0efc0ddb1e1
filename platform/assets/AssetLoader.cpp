#include "platform/assets/AssetLoader.h"

#include <map>

#include "platform/assets/TextAsset.h"
#include "platform/base/Error.h"
#include "platform/base/Text.h"

namespace Orvid {
namespace {

constexpr std::string_view AnyOtherExtension = "*";

std::map<std::string, std::vector<const AssetLoader*>, std::less<>>& LoadersByExtension() {
    static std::map<std::string, std::vector<const AssetLoader*>, std::less<>> loaders;
    return loaders;
}

const AssetLoader texts({AnyOtherExtension}, classOf<TextAsset>,
                        [](AssetSource& source) -> Ref<Object> { return New<TextAsset>(std::move(source.bytes)); });

const AssetLoader templates({".prefab"}, classOf<SceneObject>,
                            [](AssetSource& source) -> Ref<Object> { return ReadTemplate(source.AsJson()); });

const AssetLoader records({".asset"}, classOf<Asset>, [](AssetSource& source) -> Ref<Object> {
    const Ref<Entity> record = ReadRecord(source.AsJson());
    if (!record.As<Asset>()) throw Error("{} is no asset", record->GetClass().name);
    return record.As<Asset>();
});

}  // namespace

AssetLoader::AssetLoader(std::initializer_list<std::string_view> extensions, const ClassInfo* const& kind, Load load)
    : kind(kind), load(load) {
    for (const std::string_view extension : extensions) LoadersByExtension()[std::string(extension)].push_back(this);
}

std::vector<const AssetLoader*> AssetLoader::For(std::string_view path, const ClassInfo& wanted) {
    auto found = LoadersByExtension().find(ExtensionOf(path));
    if (found == LoadersByExtension().end()) found = LoadersByExtension().find(AnyOtherExtension);
    std::vector<const AssetLoader*> fitting = found->second;
    std::erase_if(fitting,
                  [&](const AssetLoader* loader) { return !loader->kind->IsA(wanted) && !wanted.IsA(*loader->kind); });
    return fitting;
}

Ref<Object> AssetLoader::Run(AssetSource& source) const {
    try {
        Ref<Object> asset = load(source);
        if (asset->Name().empty()) asset->SetName(std::string(StemOf(source.path)));
        return asset;
    } catch (const std::exception& error) {
        if (std::string_view(error.what()).starts_with(source.path)) throw;
        throw Error("{}: {}", source.path, error.what());
    }
}

std::string ExtensionOf(std::string_view path) {
    return ToLower(path.substr(WithoutExtension(path).size()));
}

std::string_view FileNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string_view StemOf(std::string_view path) {
    return FileNameOf(WithoutExtension(path));
}

std::string_view WithoutExtension(std::string_view path) {
    const size_t last = path.find_last_of("./");
    return last != std::string_view::npos && path[last] == '.' ? path.substr(0, last) : path;
}

}  // namespace Orvid
