// How pictures, atlases, shaders and materials are loaded. docs/formats.md describes their files.
#include "platform/assets/AssetLoader.h"
#include "platform/base/Error.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// Read by both LoadTexture and LoadSprite. Unknown keys are refused, so a key that just one of
// them uses must still be declared here, or the other would fail on the same file.
struct PictureSettings : Entity {
    static void Describe(Class<PictureSettings>& type) {
        type.Field("filterMode", &PictureSettings::filterMode, Stored)
            .Field("wrapMode", &PictureSettings::wrapMode, Stored)
            .Field("pivot", &PictureSettings::pivot, Stored)
            .Field("border", &PictureSettings::border, Stored)
            .Field("pixelsPerUnit", &PictureSettings::pixelsPerUnit, Stored)
            .Field("atlas", &PictureSettings::atlas, Stored);
    }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
    std::string atlas;
};

struct AtlasFile : Entity {
    static void Describe(Class<AtlasFile>& type) { type.Field("sprites", &AtlasFile::sprites, Stored); }

    std::vector<Ref<Sprite>> sprites;
};

struct MaterialFile : Entity {
    static void Describe(Class<MaterialFile>& type) {
        type.Field("shader", &MaterialFile::shader, Stored)
            .Field("shaderAsset", &MaterialFile::shaderAsset, Stored)
            .Field("floats", &MaterialFile::floats, Stored)
            .Field("vectors", &MaterialFile::vectors, Stored)
            .Field("textures", &MaterialFile::textures, Stored);
    }

    // Used while `shaderAsset` is unset; a file that gives neither gets the default shader.
    std::string shader = Shader::DefaultName;
    Ref<Shader> shaderAsset;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Ref<Texture>> textures;
};

ORVID_CLASS(PictureSettings, "Orvid.PictureSettings");
ORVID_CLASS(AtlasFile, "Orvid.AtlasFile");
ORVID_CLASS(MaterialFile, "Orvid.MaterialFile");

// Fields that the JSON leaves out keep the initial values of the record, which are thus the
// defaults of the format. A misspelt key is an error rather than ignored.
template <class Record>
Record Read(const JsonSource& source) {
    Record record;
    FillFromJson(record, source, UnknownKeys::Refuse);
    return record;
}

PictureSettings SettingsOf(const AssetSource& source) {
    // A picture without settings reads as an empty object and so gets all the defaults. For
    // "a.png" the source is named "a.png.json".
    return Read<PictureSettings>({source.readSettings().value_or("{}"), source.path + ".json"});
}

Ref<Object> LoadTexture(AssetSource& source) {
    const PictureSettings settings = SettingsOf(source);
    const Ref<Texture2D> texture = New<Texture2D>(Picture::Decode(source.bytes));
    texture->filterMode = settings.filterMode;
    texture->wrapMode = settings.wrapMode;
    return texture;
}

Ref<Object> LoadSprite(AssetSource& source) {
    const PictureSettings settings = SettingsOf(source);
    // Asked for by the same path but as a texture, which leads to LoadTexture: the picture is
    // decoded there, with its filter and wrap modes, and not here.
    const Ref<Texture2D> texture = source.assets(source.path, ClassOf<Texture2D>()).As<Texture2D>();
    const Ref<Sprite> sprite = New<Sprite>(*texture, Rectangle::FromMinMax({}, texture->Size()), settings.pivot,
                                           settings.pixelsPerUnit, settings.border);
    sprite->SetName(std::string(StemOf(source.path)));
    if (!settings.atlas.empty()) SpriteAtlas::BindLate(*sprite, settings.atlas);
    return sprite;
}

Ref<Object> LoadAtlas(AssetSource& source) {
    return SpriteAtlas::Pack(std::string(StemOf(source.path)), Read<AtlasFile>(source.AsJson()).sprites);
}

Ref<Object> LoadShader(AssetSource& source) {
    const Ref<Shader> shader = New<Shader>(source.bytes);
    // The result is dropped: the call is there to have the shader compiled while loading.
    shader->Compiled();
    return shader;
}

Ref<Object> LoadMaterial(AssetSource& source) {
    const auto file = Read<MaterialFile>(source.AsJson());
    // An asset wins over a name, which is then not looked up.
    Shader* shader = file.shaderAsset ? file.shaderAsset.Get() : Shader::Find(file.shader);
    if (!shader) throw Error("there is no built-in shader \"{}\"", file.shader);
    const Ref<Material> material = New<Material>(*shader);
    // Floats and vectors share one map in the material, so the order counts: with "_Glow" as 2 in
    // `floats` and as (1, 0, 0, 1) in `vectors`, the vector, set later, stays.
    for (const auto& [name, value] : file.floats) material->SetFloat(name, value);
    for (const auto& [name, value] : file.vectors) material->SetVector(name, value);
    for (const auto& [name, value] : file.textures) material->SetTexture(name, value.Get());
    return material;
}

// Nothing here uses these by name; constructing them ties file extensions and a class to a
// function. Pictures have two entries for the same extensions, told apart by the class.
const AssetLoader textures({".png", ".jpg", ".jpeg"}, classOf<Texture2D>, LoadTexture);
const AssetLoader sprites({".png", ".jpg", ".jpeg"}, classOf<Sprite>, LoadSprite);
const AssetLoader atlases({".atlas", ".spriteatlas"}, classOf<SpriteAtlas>, LoadAtlas);
const AssetLoader shaders({".shader"}, classOf<Shader>, LoadShader);
const AssetLoader materials({".mat"}, classOf<Material>, LoadMaterial);

}  // namespace
}  // namespace Orvid
