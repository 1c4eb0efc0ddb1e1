// How pixels are coloured: a GLSL ES 3.0 function with a name, a blend mode and named properties.
//
//   #pragma name UI/Fade
//   #pragma blend alpha                 // Or additive, premultiplied, replace.
//   #pragma default _Amount 0.5         // One to four numbers.
//   uniform float _Amount;              // Floats, vectors, ints and 2D samplers are a material's properties.
//   vec4 Shade() { return texture(_MainTex, uv) * color * vec4(1, 1, 1, _Amount); }
//
// shaders/Prelude.shader lists what every shader can read. Clipping and masking are added around Shade.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "platform/assets/Asset.h"
#include "platform/base/Vector.h"

namespace Orvid {

class Program;

enum class BlendMode { Alpha, Additive, Premultiplied, Replace };

class Shader final : public Asset {
public:
    // Texture times vertex colour times "_Color", blended by alpha.
    static constexpr const char* DefaultName = "Sprites/Default";

    static void Describe(Class<Shader>& type);
    // Among the built-in shaders; null when there is none.
    static Shader* Find(std::string_view name);

    // Throws for a bad pragma. It is compiled on first use.
    explicit Shader(std::string_view source);
    ~Shader() override;

    // Throws with the compiler's message when it does not compile.
    Program& Compiled(bool cutsPixels = false);
    // Whether it compiles. The compiler's message is logged once.
    bool IsSupported();
    // Gives back to the driver, when `release` is set, each compiled program that drew nothing since the last call; the
    // next use compiles it again. True when it gave back any.
    bool ReleaseIdlePrograms(bool release);

    BlendMode Blend() const { return blend; }
    // Null for a property without a default.
    const Vector4* DefaultOf(std::string_view property) const;
    // Whether its source declares that uniform, or the prelude does ("_MainTex", "_Color").
    bool HasProperty(std::string_view property) const;

private:
    void TearDown() override;
    bool ReadPragma(std::string_view line);
    void NoteUniforms(std::string_view line);

    std::string body;
    BlendMode blend = BlendMode::Alpha;
    std::map<std::string, Vector4, std::less<>> defaults;
    std::set<std::string, std::less<>> properties;
    std::unique_ptr<Program> plain, cutting;
    bool hasFailed = false;
};

// Builds a shader into the application. At namespace scope:
//
//   const Orvid::BuiltInShader fade{
//   #include "ui/effects/Fade.shader.inc"
//   };
struct BuiltInShader {
    explicit BuiltInShader(const char* source);
};

}  // namespace Orvid
