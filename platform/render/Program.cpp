/*
 * Builds a shader program from a fixed vertex stage and a given fragment body, lists its uniforms
 * once, and sends their values for each draw. Uniforms fall into two groups: the inputs, whose
 * locations are kept in members, and the properties, which are looked up in the material by name.
 * Use leaves the program current and its textures bound for the draw call that follows. All of it
 * needs a current OpenGL context.
 */
#include "platform/render/Program.h"

#include <GLES3/gl3.h>

#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Text.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

namespace Orvid {
namespace {

constexpr const char* Version = "#version 300 es\n";
constexpr const char* VertexStage =
#include "platform/render/shaders/Vertex.shader.inc"
    ;
constexpr const char* Prelude =
#include "platform/render/shaders/Prelude.shader.inc"
    ;

constexpr int MaxMessageLength = 2048, MaxNameLength = 256;

// For the stage and for the program, whose queries have the same form.
void CheckStatus(GLuint object, GLenum status, decltype(glGetShaderiv)* query, decltype(glGetShaderInfoLog)* readLog) {
    GLint succeeded = false;
    query(object, status, &succeeded);
    if (succeeded) return;
    char message[MaxMessageLength] = {};
    readLog(object, MaxMessageLength, nullptr, message);
    throw Error("the shader does not compile: {}", Trim(message));
}

void SetNumbers(GLint location, GLenum type, Vector4 value) {
    // OpenGL rejects a call that does not match the uniform's type, so the type chooses how many
    // of the four numbers are sent.
    switch (type) {
        case GL_FLOAT: return glUniform1f(location, value.x);
        case GL_FLOAT_VEC2: return glUniform2f(location, value.x, value.y);
        case GL_FLOAT_VEC3: return glUniform3f(location, value.x, value.y, value.z);
        case GL_FLOAT_VEC4: return glUniform4f(location, value.x, value.y, value.z, value.w);
        case GL_INT:
        case GL_BOOL: return glUniform1i(location, ClampToInt(value.x, INT32_MIN, INT32_MAX));
        // Other types, such as matrices, are not sent and keep the zeros that linking gave them.
        default: return;
    }
}

}  // namespace

Program::Program(const std::string& body, bool cutsPixels) {
    Attach(GL_VERTEX_SHADER, std::array{Version, VertexStage});
    // The version must be the first line of a shader. The define follows it, ahead of the prelude
    // and the body, so that both can test it.
    Attach(GL_FRAGMENT_SHADER, std::array{Version, cutsPixels ? "#define CUTS_PIXELS\n" : "", Prelude, body.c_str()});
    glLinkProgram(program.Id());
    CheckStatus(program.Id(), GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    FindProperties();
}

void Program::Attach(unsigned stage, std::span<const char* const> sources) {
    const GLuint shader = glCreateShader(stage);
    // Once attached, it lasts as long as the program.
    const ScopeExit deleting([&] { glDeleteShader(shader); });
    // Null for the lengths means that each string ends at its zero byte.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    CheckStatus(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    glAttachShader(program.Id(), shader);
}

void Program::FindProperties() {
    // OpenGL names an array by its first element, hence "taps[0]". An input that the shader does
    // not use is not listed, and its location stays -1, which the glUniform calls silently ignore.
    const std::map<std::string_view, int*> inputs = {{"spaceToWorld", &spaceToWorld}, {"spaceToClip", &spaceToClip},
                                                     {"clipEdges", &clipEdges},       {"taps[0]", &taps},
                                                     {"tapCount", &tapCount},         {"alphaCutoff", &alphaCutoff}};
    GLint count = 0;
    glGetProgramiv(program.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[MaxNameLength] = {};
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(program.Id(), i, MaxNameLength, nullptr, &elements, &type, name);
        const GLint location = glGetUniformLocation(program.Id(), name);
        if (const auto input = inputs.find(name); input != inputs.end()) {
            *input->second = location;
            // An input must not become a property too: properties are set last, so a material's
            // value would replace it.
            continue;
        }
        properties.push_back({name, location, type});
        // The elements of an array are properties "name[0]", "name[1]" and so on.
        const std::string_view first = name;
        // An array "weights" of 3 is reported once, as "weights[0]", which was added above. The
        // loop adds "weights[1]" and "weights[2]".
        if (elements < 2 || !first.ends_with("[0]")) continue;
        const std::string_view base = first.substr(0, first.size() - 3);
        for (GLint element = 1; element < elements; ++element) {
            const std::string elementName = fmt::format("{}[{}]", base, element);
            properties.push_back({elementName, glGetUniformLocation(program.Id(), elementName.c_str()), type});
        }
    }
}

void Program::Use(const Material& material, const Inputs& inputs) const {
    // Without a clip rectangle the edges move out as far as a float reaches, so the shader needs
    // no separate case for it.
    constexpr float Far = std::numeric_limits<float>::max();
    const Vector2 clipMin = inputs.clip ? inputs.clip->Min() : Vector2(-Far, -Far);
    const Vector2 clipMax = inputs.clip ? inputs.clip->Max() : Vector2(Far, Far);
    const auto count = static_cast<GLsizei>(inputs.taps.size());

    hasDrawn = true;
    // The glUniform calls write to the current program, so this must come before them.
    glUseProgram(program.Id());
    glUniformMatrix4fv(spaceToWorld, 1, false, inputs.spaceToWorld.m);
    // The right-hand matrix applies first: from the space to the world, then to clip space.
    glUniformMatrix4fv(spaceToClip, 1, false, (inputs.worldToClip * inputs.spaceToWorld).m);
    glUniform4f(clipEdges, clipMin.x, clipMin.y, clipMax.x, clipMax.y);
    glUniform1f(alphaCutoff, inputs.alphaCutoff);
    glUniform1i(tapCount, count);
    // Vector2 is read as two adjacent floats. With no taps the old values stay, and the count of
    // zero sent above tells the shader so.
    if (count > 0) glUniform2fv(taps, count, reinterpret_cast<const float*>(inputs.taps.data()));
    SetProperties(material, inputs.mainTexture);
}

void Program::SetProperties(const Material& material, Texture* mainTexture) const {
    // Only samplers take up a unit: with a number between two samplers, these still get units 0
    // and 1.
    GLint unit = 0;
    for (const Property& property : properties) {
        if (property.type != GL_SAMPLER_2D) {
            SetNumbers(property.location, property.type, material.GetVector(property.name));
            continue;
        }
        // The given texture replaces only the main one. Without it the material's is used, and
        // white if that is null, so no sampler keeps a texture from an earlier draw.
        const bool isGiven = mainTexture && property.name == Material::MainTextureName;
        Texture* texture = isGiven ? mainTexture : material.GetTexture(property.name);
        // Chooses the unit that Bind then acts on, so it must come first.
        glActiveTexture(GL_TEXTURE0 + unit);
        (texture ? *texture : Texture2D::White()).Bind();
        // A sampler is given the number of its unit, not the texture's id.
        glUniform1i(property.location, unit++);
    }
}

}  // namespace Orvid
