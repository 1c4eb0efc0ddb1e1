/*
 * Holds a material's values and answers for those that were not set. Floats, ints, colours,
 * vectors and texture offsets all live in one map of four-component vectors, so their setters
 * overwrite each other under the same name; textures have a map of their own. The shader is null
 * after TearDown, and reads then go on without its defaults.
 */
#include "platform/render/Material.h"

#include "platform/render/Lasting.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

std::string OffsetNameOf(std::string_view texture) {
    return std::string(texture) + "_Offset";
}

}  // namespace

ORVID_CLASS(Material, "Orvid.Material");

void Material::Describe(Class<Material>& type) {
    type.Base<Asset>()
        .Factory([](Shader& shader) { return New<Material>(shader); })
        .Factory([](Material& original) { return original.Copy(); })
        .Field("shader", &Material::shader)
        .Property(
            "color", [](Material& self) { return self.GetColor(ColorName); },
            [](Material& self, Color value) { self.SetColor(ColorName, value); })
        .Property("mainTexture", &Material::MainTexture,
                  [](Material& self, Texture* value) { self.SetTexture(MainTextureName, value); })
        .Method("HasProperty", &Material::HasProperty)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetInt", &Material::GetInt)
        .Method("SetInt", &Material::SetInt)
        .Method("GetColor", &Material::GetColor)
        .Method("SetColor", &Material::SetColor)
        .Method("GetVector", &Material::GetVector)
        .Method("SetVector", &Material::SetVector)
        .Method("GetTexture", &Material::GetTexture)
        .Method("SetTexture", &Material::SetTexture)
        .Method("GetTextureOffset", &Material::GetTextureOffset)
        .Method("SetTextureOffset", &Material::SetTextureOffset);
}

// Fetch it anew rather than keep the reference: once the material has been destroyed, the next
// call makes another one.
Material& Material::Default() {
    return Lasting([] { return New<Material>(Require(Shader::Find(Shader::DefaultName))); });
}

Ref<Material> Material::Copy() const {
    // The constructor needs a shader, but this material may have lost its own, so the copy starts
    // from the default one and SetValuesOf replaces it, with null if need be.
    const Ref<Material> copy = New<Material>(Require(Shader::Find(Shader::DefaultName)));
    copy->SetName(Name());
    copy->SetValuesOf(*this);
    return copy;
}

// Replaces rather than merges: a value set here and not in the other is gone. Textures are shared,
// not duplicated.
void Material::SetValuesOf(const Material& other) {
    shader = other.shader;
    vectors = other.vectors;
    textures = other.textures;
}

Vector4 Material::GetVector(std::string_view name) const {
    if (const auto found = vectors.find(name); found != vectors.end()) return found->second;
    // A default that the shader declares for "_Color" comes before white.
    if (const Vector4* fallback = shader ? shader->DefaultOf(name) : nullptr) return *fallback;
    return name == ColorName ? Vector4::One() : Vector4();
}

void Material::SetVector(std::string_view name, Vector4 value) {
    vectors[std::string(name)] = value;
}

Color Material::GetColor(std::string_view name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Texture* Material::GetTexture(std::string_view name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second.Get();
}

void Material::SetTexture(std::string_view name, Texture* value) {
    textures[std::string(name)] = value;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 value = GetVector(OffsetNameOf(name));
    return {value.x, value.y};
}

void Material::SetTextureOffset(std::string_view name, Vector2 value) {
    // Kept among the vectors, for "_MainTex" under "_MainTex_Offset", so SetValuesOf carries it
    // along.
    SetVector(OffsetNameOf(name), {value.x, value.y, 0, 0});
}

void Material::TearDown() {
    shader = nullptr;
    textures.clear();
    Asset::TearDown();
}

// A material has no place in the scene, so the parent is ignored.
Ref<Object> Material::Clone(Transform*, bool) {
    return Copy();
}

}  // namespace Orvid
