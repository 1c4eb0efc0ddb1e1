// Moving and drawing 10,000 sprites of one atlas, against filling one vertex buffer by hand and drawing that.
#include <GLES3/gl3.h>

#include "bench/Pair.h"
#include "bench/PlainGl.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Orvid;

constexpr int SpriteCount = 10'000, Kinds = 16, Side = 8;
constexpr Vector2 HalfScreen{320, 568};

Ref<SpriteAtlas> MakeAtlas() {
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < Kinds; ++i) {
        const Ref<Texture2D> texture = New<Texture2D>(Picture(Side, Side, Color32(i * 16, 128, 255, 200)));
        sprites.push_back(New<Sprite>(*texture, Rectangle{0, 0, Side, Side}, Vector2(), 1));
        sprites.back()->SetName(std::to_string(i));
    }
    return SpriteAtlas::Pack("units", sprites);
}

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
        unit.AddComponent<SpriteRenderer>().sprite = atlas->Sprites()[i % Kinds];
        units.push_back(&unit.GetTransform());
    }
    engine.RunFrame();

    for (int frame = 0; auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) units[i]->SetLocalPosition(Vector3(PositionOf(i, frame)));
        engine.RunFrame();
        glFinish();
        ++frame;
    }
}

constexpr const char* VertexStage = R"(#version 300 es
            layout(location = 0) in vec4 corner;
            out vec2 uv;
            void main() { uv = corner.zw; gl_Position = vec4(corner.xy / vec2(320, 568), 0, 1); })";
constexpr const char* FragmentStage = R"(#version 300 es
            precision highp float;
            in vec2 uv;
            uniform sampler2D atlas;
            out vec4 color;
            void main() { color = texture(atlas, uv); })";

void Floor(benchmark::State& state) {
    const Engine engine;
    const Ref<SpriteAtlas> atlas = MakeAtlas();
    const GpuObject program = Bench::UsePlainProgram(VertexStage, FragmentStage),
                    indices = Bench::BindQuadIndices(SpriteCount), vertices(GpuObject::Kind::Buffer);
    RenderTexture::ScreenBuffer().BindAsTarget();
    glActiveTexture(GL_TEXTURE0);
    atlas->Sprites()[0]->GetTexture()->Bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Id());
    glEnableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glVertexAttribPointer(0, 4, GL_FLOAT, false, 0, nullptr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<Rectangle> uvs;
    for (const Ref<Sprite>& sprite : atlas->Sprites()) uvs.push_back(sprite->Uv());
    std::vector<Vector4> corners(SpriteCount * 4);

    for (int frame = 0; auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) {
            const Vector2 at = PositionOf(i, frame);
            const Rectangle uv = uvs[i % Kinds];
            corners[i * 4] = {at.x, at.y, uv.x, uv.y};
            corners[i * 4 + 1] = {at.x, at.y + Side, uv.x, uv.YMax()};
            corners[i * 4 + 2] = {at.x + Side, at.y + Side, uv.XMax(), uv.YMax()};
            corners[i * 4 + 3] = {at.x + Side, at.y, uv.XMax(), uv.y};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, corners.size() * sizeof(Vector4), corners.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, SpriteCount * 6, GL_UNSIGNED_INT, nullptr);
        glFinish();
        ++frame;
    }
}

const Bench::Pair pair("SpriteFrame", 1.5, Client, Floor);

}  // namespace
