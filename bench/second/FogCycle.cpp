// One fog cycle of 200 units on a 512 by 512 grid, drawn through a pool of 4 workers that are already running,
// against the same draws made one after another on one thread.
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "bench/Pair.h"
#include "second/fog/FogOfWarDrawer.h"
#include "second/fog/FogOfWarThreadPool.h"

namespace {

using namespace Quilm;

constexpr int Units = 200;
constexpr int Rays = 64;

struct Cycle {
    // Both sides build their cycle here from the same seed, so they draw the same 200 circles. The
    // map has one cell for each unit of its size, 512 over 512.
    Cycle() {
        FogOfWarMap map;
        map.resolution = {512, 512};
        map.size = 512;
        map.filterMode = Orvid::FilterMode::Bilinear;
        map.multithreaded = true;
        drawer.Initialise(map);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-230, 230), ray(0.4f, 1);
        for (int i = 0; i < Units; ++i) {
            auto circle = std::make_shared<FogOfWarShapeCircle>();
            circle->radius = 32;
            circle->innerRadius = 0.4f;
            circle->eyePosition = {place(random), place(random), 0};
            circle->foward = {0, 1};
            // Each circle has its own 64 distances, from 0.4 up to 1, so none lies below the inner
            // radius.
            auto rays = std::make_shared<std::vector<float>>(Rays);
            for (float& distance : *rays) distance = ray(random);
            circle->lineOfSight = rays;
            shapes.push_back(circle);
        }
    }

    FogOfWarDrawerSoftware drawer;
    std::vector<std::shared_ptr<const FogOfWarShapeCircle>> shapes;
};

void Client(benchmark::State& state) {
    Cycle cycle;
    FogOfWarThreadPool pool;
    pool.maxThreads = 4;
    // Empty jobs make the pool start its workers now, which keeps the cost of creating threads out
    // of the timed loop.
    for (int i = 0; i < pool.maxThreads; ++i) pool.Run([] {});
    pool.WaitUntilFinished();
    for (auto _ : state) {
        cycle.drawer.Clear(255);
        // The job holds its own pointer to the shape but only a reference to the cycle. The cycle
        // is declared before the pool and so outlives it. The wait below keeps the next Clear from
        // meeting draws of this round.
        for (const auto& shape : cycle.shapes) pool.Run([&cycle, shape] { cycle.drawer.Draw(*shape); });
        while (!pool.hasAllFinished()) std::this_thread::yield();
    }
}

void Floor(benchmark::State& state) {
    Cycle cycle;
    for (auto _ : state) {
        cycle.drawer.Clear(255);
        for (const auto& shape : cycle.shapes) cycle.drawer.Draw(*shape);
    }
}

const Bench::Pair fogCycle("FogCycle", 0.6, Client, Floor);

}  // namespace
