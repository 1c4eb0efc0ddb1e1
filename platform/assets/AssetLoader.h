// How a file becomes an asset. Each layer registers the loaders of its own kinds, at namespace scope:
//
//   const AssetLoader clips({".wav", ".ogg"}, classOf<AudioClip>, [](AssetSource& source) -> Ref<Object> { ... });
//
// A loader runs on the main thread and throws for a file that it cannot use. A file names other assets only in JSON, as
// { "asset": "ui/bag/icon.png" }: that is how the packer finds what a bundle depends on.
#pragma once

#include <initializer_list>

#include "platform/scene/SceneFile.h"

namespace Orvid {

struct AssetSource {
    // The file's project path, in the case in which it is written there.
    std::string path;
    // The file's content. A loader may move it away.
    std::string bytes;
    // The content of the file "<path>.json", which holds settings and travels with it; nothing when there is none.
    std::function<std::optional<std::string>()> readSettings;
    // Gives other assets, and this very file as another kind: a sprite asks for its texture so.
    AssetResolver assets;

    JsonSource AsJson() const { return {bytes, path, assets}; }
};

class AssetLoader {
public:
    using Load = Ref<Object> (*)(AssetSource& source);

    // Extensions are in lower case, with their dot. `kind` is classOf<T> of what it makes, or of a base of that.
    // Loaders that share an extension are registered in one file; the first makes what the file is unless asked
    // otherwise.
    AssetLoader(std::initializer_list<std::string_view> extensions, const ClassInfo* const& kind, Load load);

    // The loaders that can make the wanted class, or one derived from it, of such a file.
    static std::vector<const AssetLoader*> For(std::string_view path, const ClassInfo& wanted);

    // What it gives has the file's name, without folder and extension, unless the loader named it. An error names the
    // file.
    Ref<Object> Run(AssetSource& source) const;

private:
    const ClassInfo* const& kind;
    Load load;
};

// "ui/Icon.PNG" has the extension ".png", the file name "Icon.PNG" and the stem "Icon".
std::string ExtensionOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string_view StemOf(std::string_view path);
std::string_view WithoutExtension(std::string_view path);

}  // namespace Orvid
