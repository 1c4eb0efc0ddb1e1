// Animating and drawing 200 skeletons of 30 bones and 30 slots each, against a loop written by hand that samples the
// same rotation keys, poses the same bones through their parents, fills one vertex buffer with a quad for each slot and
// draws it with the same texture in one call.
#include <GLES3/gl3.h>

#include "bench/Pair.h"
#include "bench/PlainGl.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Orvid;
using namespace Bolra;

// Times whole frames of a grid of swinging skeletons, once through the engine's components and
// once through a direct loop. KeysOf, PlaceOf, ParentOf and MakePage feed both sides; the setup
// angles and start times are written out in each, so a change to one side has to be repeated in
// the other. The client gives all skeletons one SkeletonData and lets Engine run the frames; the
// floor samples, poses, fills the vertices and draws within its own loop.
constexpr int SkeletonCount = 200, BoneCount = 30, Columns = 20;
constexpr float BoneLength = 9, Side = 8, Step = 1.0f / 60, DegreesToRadians = 3.14159265358979f / 180;
constexpr Vector2 HalfScreen{320, 568};

// A bone's parent is the one at half its index, so the tree is five levels deep.
int ParentOf(int bone) {
    // Bones 1 and 2 hang from 0, and 29 from 14. A parent's index is lower than its child's, so
    // one pass in index order finds each parent posed already.
    return bone == 0 ? -1 : (bone - 1) / 2;
}

// Bone 5 swings by 15 degrees: 0, 15, -15 and 0 at 0, 0.5, 1 and 1.5 seconds. Equal first and last
// angles let the loop restart without a jump.
std::vector<AngleKey> KeysOf(int bone) {
    const float swing = 10.0f + static_cast<float>(bone);
    return {{0, 0}, {0.5f, swing}, {1, -swing}, {1.5f, 0}};
}

// Ten rows of 20, with the origin moved to the middle of the screen: skeleton 0 is at (-305, -528)
// and skeleton 199 at (284, 462).
Vector2 PlaceOf(int skeleton) {
    return Vector2(static_cast<float>(skeleton % Columns) * 31 + 15,
                   static_cast<float>(skeleton / Columns) * 110 + 40) -
           HalfScreen;
}

Ref<Texture2D> MakePage() {
    return New<Texture2D>(Picture(16, 16, Color32(240, 140, 40, 255)));
}

Ref<SkeletonData> MakeData(Texture2D& page) {
    const Ref<Material> material = New<Material>(Require(Shader::Find("Bolra/Skeleton")));
    material->SetTexture(Material::MainTextureName, &page);
    const Ref<SkeletonData> data = New<SkeletonData>();
    data->scale = 1;
    data->atlases.push_back(New<SkeletonAtlas>());
    data->atlases[0]->materials = NewArray<Ref<Material>>({material});
    data->atlases[0]->regions.push_back({"block", 0, {0, 0, 16, 16}});
    data->skins.push_back(New<Skin>());
    data->skins[0]->name = Skin::DefaultName;
    data->animations.push_back(New<Animation>());
    data->animations[0]->name = "swing";
    for (int i = 0; i < BoneCount; ++i) {
        const std::string name = "bone" + std::to_string(i);
        const Ref<BoneData> bone = New<BoneData>();
        bone->name = name;
        if (ParentOf(i) >= 0) bone->parent = "bone" + std::to_string(ParentOf(i));
        bone->x = i == 0 ? 0 : BoneLength;
        // The root points up, and the others turn 25 degrees either way from their parent. Floor
        // computes the same setup angles.
        bone->rotation = i == 0 ? 90 : static_cast<float>(i % 2 == 0 ? 25 : -25);
        data->bones.push_back(bone);

        const Ref<SlotData> slot = New<SlotData>();
        slot->name = slot->bone = slot->attachment = name;
        data->slots.push_back(slot);
        const Ref<SkinEntry> entry = New<SkinEntry>();
        entry->slot = entry->name = name;
        entry->attachment = New<Attachment>();
        entry->attachment->region = "block";
        entry->attachment->width = entry->attachment->height = Side;
        data->skins[0]->attachments.push_back(entry);

        const Ref<BoneTimeline> timeline = New<BoneTimeline>();
        timeline->bone = name;
        timeline->rotate = KeysOf(i);
        data->animations[0]->bones.push_back(timeline);
    }
    data->Resolve();
    return data;
}

void Client(benchmark::State& state) {
    Engine engine({.step = Step});
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.orthographicSize = HalfScreen.y;
    const Ref<Texture2D> page = MakePage();
    const Ref<SkeletonData> data = MakeData(*page);
    for (int i = 0; i < SkeletonCount; ++i) {
        SceneObject& object = SceneObject::Create("Skeleton");
        object.GetTransform().SetPosition(Vector3(PlaceOf(i)));
        auto& skeleton = object.AddComponent<SkeletonAnimation>();
        skeleton.skeletonDataAsset = data;
        skeleton.Initialize(true);
        // Start times 0.01 seconds apart put the skeletons in different poses; Floor starts from
        // the same times.
        skeleton.GetState()->SetAnimation(0, "swing", true).trackTime = static_cast<float>(i) * 0.01f;
    }
    // Keeps what the first frame sets up out of the timing.
    engine.RunFrame();

    for (auto _ : state) {
        engine.RunFrame();
        // Waits for the GPU, so the time includes the drawing and not just the issuing of
        // commands.
        glFinish();
    }
}

// Maps the 640 by 1136 area around the origin to clip space: x 320 becomes 1, y -568 becomes -1.
// The locations match the attribute numbers that Floor enables.
constexpr const char* VertexStage = R"(#version 300 es
            layout(location = 0) in vec3 position;
            layout(location = 1) in vec4 tint;
            layout(location = 2) in vec2 corner;
            out vec2 uv;
            out vec4 color;
            void main() { uv = corner; color = tint; gl_Position = vec4(position.xy / vec2(320, 568), 0, 1); })";
constexpr const char* FragmentStage = R"(#version 300 es
            precision highp float;
            in vec2 uv;
            in vec4 color;
            uniform sampler2D page;
            out vec4 shaded;
            void main() { shaded = texture(page, uv) * color; })";

// A bone's rotation and origin: a point (u, v) in the bone lands at (a u + b v + x, c u + d v +
// y).
struct Pose {
    float a, b, c, d, x, y;
};

// The rotation at that time, linear between the keys around it.
float Sample(const std::vector<AngleKey>& keys, float time) {
    // The first key later than time, given keys in order of time. Since from is at or before time
    // and to is after it, the divisor below stays above zero. Bone 0 at 0.75 lies halfway from 10
    // to -10, which gives 0.
    const auto after = std::ranges::upper_bound(keys, time, {}, &AngleKey::time);
    if (after == keys.begin()) return keys.front().angle;
    if (after == keys.end()) return keys.back().angle;
    const AngleKey &from = after[-1], &to = *after;
    return from.angle + (to.angle - from.angle) * (time - from.time) / (to.time - from.time);
}

void Floor(benchmark::State& state) {
    // Runs no frame here. Declared first, it outlives the texture, program and buffers below.
    const Engine engine;
    const Ref<Texture2D> page = MakePage();
    const GpuObject program = Bench::UsePlainProgram(VertexStage, FragmentStage),
                    indices = Bench::BindQuadIndices(SkeletonCount * BoneCount), buffer(GpuObject::Kind::Buffer);
    RenderTexture::ScreenBuffer().BindAsTarget();
    glActiveTexture(GL_TEXTURE0);
    page->Bind();
    // Bound before the attribute pointers are set, since each glVertexAttribPointer call records
    // the buffer bound at that time.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, false, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, false, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    std::vector<std::vector<AngleKey>> keys;
    for (int bone = 0; bone < BoneCount; ++bone) keys.push_back(KeysOf(bone));
    constexpr float Half = Side / 2;
    constexpr std::array<Vector2, 4> Corners = {Vector2(-Half, -Half), Vector2(-Half, Half), Vector2(Half, Half),
                                                Vector2(Half, -Half)};
    constexpr std::array<Vector2, 4> Uvs = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    std::vector<Vertex> vertices(SkeletonCount * BoneCount * 4);
    std::vector<float> times(SkeletonCount);
    for (int i = 0; i < SkeletonCount; ++i) times[i] = static_cast<float>(i) * 0.01f;
    std::array<Pose, BoneCount> poses{};

    for (auto _ : state) {
        Vertex* out = vertices.data();
        for (int skeleton = 0; skeleton < SkeletonCount; ++skeleton) {
            times[skeleton] += Step;
            // The keys end at 1.5 seconds, so the time wraps there: skeleton 199 reaches about
            // 2.007 in the first frame and samples at 0.507.
            const float time = std::fmod(times[skeleton], 1.5f);
            const Vector2 place = PlaceOf(skeleton);
            for (int bone = 0; bone < BoneCount; ++bone) {
                const float setup = bone == 0 ? 90 : static_cast<float>(bone % 2 == 0 ? 25 : -25);
                const float angle = (setup + Sample(keys[bone], time)) * DegreesToRadians;
                const float cosine = std::cos(angle), sine = std::sin(angle);
                const int parent = ParentOf(bone);
                if (parent < 0) {
                    // The root stays at the origin; the skeleton's place is added when the corners
                    // are written.
                    poses[bone] = {cosine, -sine, sine, cosine, 0, 0};
                    continue;
                }
                const Pose& p = poses[parent];
                // The parent's rotation times the bone's own, with the origin BoneLength along the
                // parent's x axis. Under a root at 90 degrees, a is 0 and c is 1, so bones 1 and 2
                // start at (0, 9).
                poses[bone] = {p.a * cosine + p.b * sine,  -p.a * sine + p.b * cosine, p.c * cosine + p.d * sine,
                               -p.c * sine + p.d * cosine, p.a * BoneLength + p.x,     p.c * BoneLength + p.y};
            }
            for (const Pose& pose : poses) {
                for (size_t corner = 0; corner < 4; ++corner) {
                    const Vector2 c = Corners[corner];
                    *out++ = {{pose.a * c.x + pose.b * c.y + pose.x + place.x,
                               pose.c * c.x + pose.d * c.y + pose.y + place.y, 0},
                              Color32(255, 255, 255, 255),
                              Uvs[corner]};
                }
            }
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STREAM_DRAW);
        // 6,000 quads of two triangles make 36,000 indices, read from the start of the bound index
        // buffer.
        glDrawElements(GL_TRIANGLES, SkeletonCount * BoneCount * 6, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
}

const Bench::Pair pair("SkeletonFrame", 1.5, Client, Floor);

}  // namespace
