// A shader and values for its properties. A property that was never set has the shader's default, or else zero; an
// unset texture or "_Color" is white.
#pragma once

#include "platform/base/Color.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace Orvid {

class Material final : public Asset {
public:
    static constexpr const char* MainTextureName = "_MainTex";
    static constexpr const char* ColorName = "_Color";

    static void Describe(Class<Material>& type);
    // With the default shader, shared by everything that has no material of its own.
    static Material& Default();

    explicit Material(Shader& shader) : shader(shader) {}
    Ref<Material> Copy() const;

    Shader* GetShader() const { return shader.Get(); }
    // Whether its shader declares a property of that name.
    bool HasProperty(std::string_view name) const { return shader && shader->HasProperty(name); }
    // Takes the other's shader and all its values.
    void SetValuesOf(const Material& other);

    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    int GetInt(std::string_view name) const { return TruncateToInt(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    Texture* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* value);
    Texture* MainTexture() const { return GetTexture(MainTextureName); }
    // A shader reads it as the vector "<name>_Offset". That of the main texture is added to `uv`.
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 value);

private:
    void TearDown() override;
    Ref<Object> Clone(Transform* parent, bool worldPositionStays) override;

    Ref<Shader> shader;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, Ref<Texture>, std::less<>> textures;
};

}  // namespace Orvid
