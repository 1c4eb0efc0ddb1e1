// FrameUpdate: a frame of 10,000 updating components among 100,000 idle ones, against a plain loop of virtual calls.
// FrameUpdateScale: the same frame against one of the 10,000 updating components alone, so that what the idle ones
// cost the walk shows.
#include "bench/Pair.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"

namespace {

using namespace Orvid;

constexpr int Updating = 10'000, IdleForEach = 10;

struct Idle : Behaviour {
    static void Describe(Class<Idle>& type) { type.Base<Behaviour>(); }
};

struct Counting : Behaviour {
    static void Describe(Class<Counting>& type) { type.Base<Behaviour>(); }
    void Update() override { ++count; }

    int count = 0;
};

ORVID_CLASS(Idle, "Bench.Idle");
ORVID_CLASS(Counting, "Bench.Counting");

// Frames without drawing, which the floor does not do either.
void RunFrames(benchmark::State& state, int idleForEach) {
    Engine engine({.step = 1.0 / 60, .drawsFrames = false});
    for (int i = 0; i < Updating; ++i) {
        SceneObject& object = SceneObject::Create("Unit");
        object.AddComponent<Counting>();
        for (int j = 0; j < idleForEach; ++j) object.AddComponent<Idle>();
    }
    for (auto _ : state) engine.RunFrame();
}

void Client(benchmark::State& state) {
    RunFrames(state, IdleForEach);
}

void Alone(benchmark::State& state) {
    RunFrames(state, 0);
}

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
};

struct PlainCounting : Plain {
    [[gnu::noinline]] void Update() override { ++count; }

    int count = 0;
};

void Floor(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < Updating; ++i) objects.push_back(std::make_unique<PlainCounting>());
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (const auto& object : objects) object->Update();
    }
}

const Bench::Pair pair("FrameUpdate", 1.5, Client, Floor);
const Bench::Pair scale("FrameUpdateScale", 1.2, Client, Alone);

}  // namespace
