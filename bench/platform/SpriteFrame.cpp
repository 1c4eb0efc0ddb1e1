// Moving and drawing 10,000 sprites of one atlas, against doing the same by hand: the floor fills the client's vertices
// (position, tinted colour, uv) and the quads' indices each frame, uploads both, and draws them in one call with a
// program that tints the atlas. The painter uploads vertices as the floor does, but keeps the indices of quads that are
// drawn alone from one frame to the next.
#include <GLES3/gl3.h>

#include "bench/Pair.h"
#include "bench/PlainGl.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Orvid;

constexpr int SpriteCount = 10'000, Kinds = 16, Side = 8;
// The vertex stage of the floor divides by the same 320 and 568, written out as numbers there, so
// the two must change together.
constexpr Vector2 HalfScreen{320, 568};
const Color32 Tint(255, 200, 160, 255);

Ref<SpriteAtlas> MakeAtlas() {
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < Kinds; ++i) {
        // Red grows by 16 for each kind, from 0 to 240, so the sixteen pictures differ and the
        // value still fits in a byte.
        const Ref<Texture2D> texture = New<Texture2D>(Picture(Side, Side, Color32(i * 16, 128, 255, 200)));
        sprites.push_back(New<Sprite>(*texture, Rectangle{0, 0, Side, Side}, Vector2(), 1));
        sprites.back()->SetName(std::to_string(i));
    }
    return SpriteAtlas::Pack("units", sprites);
}

// Both sides take their positions from here, so they draw the same picture in the same frame.
// Sprite 20 in frame 0 gives 740 % 630 = 110 and 1820 % 1120 = 700, which is (-210, 132) once the
// half screen is taken off. Each frame adds one to both coordinates until they wrap.
Vector2 PositionOf(int sprite, int frame) {
    return Vector2((sprite * 37 + frame) % 630, (sprite * 91 + frame) % 1120) - HalfScreen;
}

void Client(benchmark::State& state) {
    Engine engine({.step = 1.0 / 60});
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.orthographicSize = HalfScreen.y;
    const Ref<SpriteAtlas> atlas = MakeAtlas();
    std::vector<Transform*> units;
    for (int i = 0; i < SpriteCount; ++i) {
        SceneObject& unit = SceneObject::Create("Unit");
        SpriteRenderer& renderer = unit.AddComponent<SpriteRenderer>();
        renderer.sprite = atlas->Sprites()[i % Kinds];
        renderer.color = Tint.ToColor();
        units.push_back(&unit.GetTransform());
    }
    // One frame runs before the timed loop, so that work done only on the first frame is not
    // measured.
    engine.RunFrame();

    for (int frame = 0; auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) units[i]->SetLocalPosition(Vector3(PositionOf(i, frame)));
        engine.RunFrame();
        // Waits until the GPU has finished. Without it the time would cover little more than
        // handing over the commands, and the floor waits in the same way.
        glFinish();
        ++frame;
    }
}

// GLSL ES wants the version on the very first line, so the text starts right after the bracket. A
// corner at (160, -284) ends up at (0.5, -0.5) in clip space.
constexpr const char* VertexStage = R"(#version 300 es
            layout(location = 0) in vec3 corner;
            layout(location = 1) in vec4 tint;
            layout(location = 2) in vec2 cornerUv;
            out vec2 uv;
            out vec4 color;
            void main() { uv = cornerUv; color = tint; gl_Position = vec4(corner.xy / vec2(320, 568), 0, 1); })";
constexpr const char* FragmentStage = R"(#version 300 es
            precision highp float;
            in vec2 uv;
            in vec4 color;
            uniform sampler2D atlas;
            out vec4 shade;
            void main() { shade = texture(atlas, uv) * color; })";

void SetAttribute(GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Whatever is not a float is normalised, so a colour byte of 255 arrives in the shader as 1.0.
    // The call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex buffer
    // has to be bound first.
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

void Floor(benchmark::State& state) {
    const Engine engine;
    const Ref<SpriteAtlas> atlas = MakeAtlas();
    const GpuObject program = Bench::UsePlainProgram(VertexStage, FragmentStage), vertices(GpuObject::Kind::Buffer),
                    indices(GpuObject::Kind::Buffer);
    RenderTexture::ScreenBuffer().BindAsTarget();
    glActiveTexture(GL_TEXTURE0);
    // One bind serves all the quads, which holds as long as the atlas puts its sprites on a single
    // texture.
    atlas->Sprites()[0]->GetTexture()->Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Id());
    SetAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    SetAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<Rectangle> uvs;
    for (const Ref<Sprite>& sprite : atlas->Sprites()) uvs.push_back(sprite->Uv());
    MeshData quads;

    for (int frame = 0; auto _ : state) {
        quads.Clear();
        for (int i = 0; i < SpriteCount; ++i) {
            const Vector2 at = PositionOf(i, frame);
            quads.AddQuad(Rectangle{at.x, at.y, Side, Side}, uvs[i % Kinds], Tint);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        // This gives the same buffer object a new store, so the attributes set up before the loop
        // stay valid although the data changes each frame.
        glBufferData(GL_ARRAY_BUFFER, std::ssize(quads.vertices) * sizeof(Vertex), quads.vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(quads.indices) * sizeof(uint32_t), quads.indices.data(),
                     GL_STREAM_DRAW);
        // Two triangles for each quad make 60,000 indices. The null pointer means offset 0 in the
        // bound index buffer.
        glDrawElements(GL_TRIANGLES, SpriteCount * 6, GL_UNSIGNED_INT, nullptr);
        glFinish();
        ++frame;
    }
}

const Bench::Pair pair("SpriteFrame", 1.2, Client, Floor);

}  // namespace
