/*
 * Checks the worker pool of the fog and the software drawer that it feeds. Most pool tests hold
 * workers inside actions with a gate, look at the pool while its state can't change, then open the
 * gate and wait for the end. The drawer tests compare a grid drawn by many threads with one drawn
 * by a single thread, and rebuild a grid during a draw. Waiting is done by polling a condition
 * with a deadline, so the outcome doesn't rest on how fast threads are scheduled.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "platform/base/Console.h"
#include "second/fog/FogOfWarDrawer.h"
#include "second/fog/FogOfWarThreadPool.h"

namespace Testing {
namespace {

using namespace Quilm;

// Waits for another thread; fails the test after a generous time.
template <class Condition>
void WaitFor(Condition condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        // A fatal assertion leaves just this function, which must return void for it. The calling
        // test goes on, with the failure recorded.
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the workers never got there";
        std::this_thread::yield();
    }
}

// Actions that hold their worker until the gate opens.
struct Gate {
    // Workers read and write these fields while the test does the same, so they are atomic.
    std::atomic<bool> open{false};
    std::atomic<int> started{0}, finished{0};

    // The action keeps a pointer to the gate. The tests declare the gate ahead of the pool, so
    // that the pool is destroyed first and no worker is left using a dead gate. The gate has to
    // open before the pool's destructor can finish.
    FogOfWarThreadPool::Action Action() {
        return [this] {
            ++started;
            while (!open.load()) std::this_thread::yield();
            ++finished;
        };
    }
};

TEST(FogThreadPool, ThreadedNewWorkersTakeActionsUpToTheLimitAndTheRestQueue) {
    Gate gate;
    FogOfWarThreadPool pool;
    pool.maxThreads = 2;
    for (int i = 0; i < 3; ++i) pool.Run(gate.Action());
    EXPECT_EQ(pool.ThreadCount(), 2);
    // Two workers are held and the third action waits in the queue, so the count stays at 2 until
    // the gate opens.
    WaitFor([&] { return gate.started == 2; });
    EXPECT_FALSE(pool.hasAllFinished());
    gate.open = true;
    pool.WaitUntilFinished();
    EXPECT_EQ(gate.finished, 3);
    EXPECT_TRUE(pool.hasAllFinished());
}

TEST(FogThreadPool, ThreadedAllFinishedWaitsForTheLastRunningAction) {
    Gate gate;
    FogOfWarThreadPool pool;
    pool.Run(gate.Action());
    // This action ends at once and frees its worker for the queued one, so that both gate actions
    // come to run together.
    pool.Run([] {});
    pool.Run(gate.Action());  // queued: taken by whichever worker is free first
    WaitFor([&] { return gate.started == 2; });
    // The queue is empty now, yet both workers are busy.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(pool.hasAllFinished());
    gate.open = true;
    WaitFor([&] { return pool.hasAllFinished(); });
    EXPECT_EQ(gate.finished, 2);
}

TEST(FogThreadPool, ThreadedCleanStopsWorkersBeyondTheLimitAndLaterRemovesThem) {
    Gate gate;
    FogOfWarThreadPool pool;
    pool.maxThreads = 4;
    for (int i = 0; i < 4; ++i) pool.Run(gate.Action());
    pool.maxThreads = 2;
    // Workers 2 and 3 lie beyond the new limit but are still inside their actions. They are marked
    // to stop and stay in the list, so the count remains 4.
    pool.Clean();
    ASSERT_EQ(pool.ThreadCount(), 4);
    EXPECT_EQ(pool.Thread(1).state(), FogOfWarThreadState::Running);
    EXPECT_EQ(pool.Thread(2).state(), FogOfWarThreadState::Stopping);
    EXPECT_EQ(pool.Thread(3).state(), FogOfWarThreadState::Stopping);
    gate.open = true;
    WaitFor([&] { return pool.Thread(3).state() == FogOfWarThreadState::Stopped; });
    // Both must have stopped before the next Clean, which removes the workers that have ended. If
    // one were still stopping, the count could stay above 2.
    WaitFor([&] { return pool.Thread(2).state() == FogOfWarThreadState::Stopped; });
    EXPECT_GE(gate.finished, 2);  // a stopping worker finishes its action first
    pool.Clean();
    EXPECT_EQ(pool.ThreadCount(), 2);
    pool.StopAllThreads();
    // The workers may still be on their way out when StopAllThreads returns, so their states are
    // polled.
    WaitFor([&] { return pool.Thread(0).state() == FogOfWarThreadState::Stopped; });
    WaitFor([&] { return pool.Thread(1).state() == FogOfWarThreadState::Stopped; });
}

TEST(FogThreadPool, ThreadedFailuresAreLoggedAndTheWorkerGoesOn) {
    Orvid::LogCapture capture;
    Gate gate;
    FogOfWarThreadPool pool;
    // With a single worker the second action has to run on the thread where the first one threw.
    pool.maxThreads = 1;
    pool.Run([] { throw std::runtime_error("no such unit"); });
    pool.Run([] {});
    pool.WaitUntilFinished();
    auto log = capture.Take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "no such unit");

    std::atomic<bool> dropped{false};
    pool.Run(gate.Action());
    WaitFor([&] { return gate.started == 1; });
    // This goes straight to the worker, past the queue. The worker is busy, so the action is
    // refused with a log entry and does not run later either.
    pool.Thread(0).Run([&] { dropped = true; });
    log = capture.Take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "FogOfWarThread is trying to start process before another ends!");
    gate.open = true;
    pool.WaitUntilFinished();
    EXPECT_FALSE(dropped);
}

TEST(FogThreadPool, ThreadedDestroyingThePoolJoinsItsWorkersAfterTheirActions) {
    Gate gate;
    auto pool = std::make_unique<FogOfWarThreadPool>();
    pool->maxThreads = 3;
    for (int i = 0; i < 3; ++i) pool->Run(gate.Action());
    WaitFor([&] { return gate.started == 3; });
    // The reset below blocks until the actions end, so another thread has to open the gate. If the
    // destructor didn't wait, fewer than three actions would be finished after it.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open = true;
    });
    pool.reset();
    EXPECT_EQ(gate.finished, 3);
    opener.join();
}

// Seeded circles and boxes, drawn through pools of 2 to 8 workers, leave the grid that one thread leaves.
TEST(FogThreadPool, ThreadedPoolDrawsTheSameGridAsOneThread) {
    FogOfWarMap map;
    map.resolution = {48, 40};
    map.size = 24;
    map.multithreaded = true;
    for (int threads : {2, 5, 8}) {
        FogOfWarDrawerSoftware single, pooled;
        single.Initialise(map);
        pooled.Initialise(map);
        single.Clear(255);
        pooled.Clear(255);
        FogOfWarThreadPool pool;
        pool.maxThreads = threads;
        // The seed is the thread count, so a failing sequence comes out the same on the next run.
        std::mt19937 random(threads);
        std::uniform_real_distribution<float> place(-12, 12), unit(0, 1);
        for (int cycle = 0; cycle < 1000; ++cycle) {
            // The value is drawn once and used for both grids; a call to the generator for each
            // would fade them differently.
            int fade = static_cast<int>(unit(random) * 40);
            single.Fade(255, fade);
            pooled.Fade(255, fade);
            for (int i = 0; i < 12; ++i) {
                std::shared_ptr<FogOfWarShape> shape;
                if (i % 3 == 0) {
                    shape = std::make_shared<FogOfWarShapeBox>();
                } else {
                    auto circle = std::make_shared<FogOfWarShapeCircle>();
                    circle->innerRadius = unit(random);
                    circle->angle = 45 + unit(random) * 135;
                    circle->falloff = static_cast<uint8_t>(unit(random) * 60);
                    shape = circle;
                }
                shape->eyePosition = {place(random), place(random), 0};
                float turn = unit(random) * 6.283f;
                shape->foward = {std::sin(turn), std::cos(turn)};
                shape->radius = 1 + unit(random) * 4;
                single.Draw(*shape);
                // The action shares ownership of the shape, which therefore lives until a worker
                // has drawn it. Nothing changes the shape after this point.
                pool.Run([&pooled, shape] { pooled.Draw(*shape); });
            }
            // This is the barrier between cycles: the next fade, like the read below, must not
            // overlap a draw that is still running.
            WaitFor([&] { return pool.hasAllFinished(); });
            std::vector<uint8_t> expected(map.resolution.x * map.resolution.y), actual(expected.size());
            single.GetValues(expected);
            pooled.GetValues(actual);
            ASSERT_EQ(actual, expected) << threads << " threads, cycle " << cycle;
        }
    }
}

// Re-initialising at the same size while a draw of the old map is under way: the draw finishes in the grid it began
// in, and none of the old map's cells turn up in the new grid.
TEST(FogThreadPool, ThreadedARebuiltGridIsLeftAloneByADrawOfTheOldMap) {
    FogOfWarMap map;
    map.resolution = {1024, 1024};
    map.size = 1024;
    map.multithreaded = true;
    FogOfWarDrawerSoftware drawer;
    drawer.Initialise(map);
    drawer.Clear(255);
    FogOfWarShapeBox box;
    box.radius = 2048;
    box.foward = {0, 1};
    // Rays that block nothing, so that every cell takes its time.
    box.lineOfSight = std::make_shared<const std::vector<float>>(256, 1.0f);
    std::vector<uint8_t> cells(1024 * 1024);
    std::thread draw([&] { drawer.Draw(box); });
    // The first cell turning clear shows that the draw has begun. Joining it before Initialise
    // would leave no overlap to test, so the join comes after the new grid is cleared.
    WaitFor([&] {
        drawer.GetValues(cells);
        return cells[0] == 0;
    });
    drawer.Initialise(map);
    drawer.Clear(255);
    draw.join();
    drawer.GetValues(cells);
    EXPECT_EQ(std::ranges::count(cells, 0), 0);
}

}  // namespace
}  // namespace Testing
