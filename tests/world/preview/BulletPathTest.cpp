/*
 * Checks PlanBullet as plain geometry, without running frames: one effect step, two points, an
 * index and a random source go in, and a finished path with start, end, control point and flight
 * time comes out. The random source is passed in, so arcs that depend on chance can be checked
 * exactly.
 */
#include "tests/support/EngineTest.h"
#include "world/preview/BulletPath.h"

namespace Testing {
namespace {

using namespace Morvane;

EffectAction Bullet(int track, int target = 2) {
    EffectAction step;
    step.effType = 4;
    step.bulletTrack = track;
    step.effTarget = target;
    step.moveSpeed = 100;
    step.effOffsetStart = {0.5f, 0.5f};
    return step;
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f)
        << what << ": " << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(BulletPath, TracksGiveTheirArcsTurningAndGrowth) {
    // From (1.5, 1.5) to (4.5, 5.5): 5 units, which take 5 s at a speed of 100.
    const struct {
        int track;
        bool isJump;
        Vector3 control;
        bool turns, grows;
    } cases[] = {
        {0, false, {}, true, false},
        {1, true, {3.5f, 8.5f, 0}, true, false},
        {101, true, {3.5f, 8.5f, 0}, false, false},
        {4, true, {3, 1.5f, 0}, true, false},
        {104, true, {3, 1.5f, 0}, false, false},
        {3, false, {}, true, true},
        {103, false, {}, false, true},
    };
    // The start is {1, 1} plus the offset {0.5, 0.5}, with the depth of 5 dropped. Adding 100 to a
    // track keeps its path but stops the turning. None of these tracks draws a random number, so
    // the null source is never called.
    for (const auto& [track, isJump, control, turns, grows] : cases) {
        const BulletPath path = PlanBullet(Bullet(track), {1, 1, 5}, {4.5f, 5.5f, 0}, 0, nullptr);
        const std::string what = "track " + std::to_string(track);
        ExpectNear(path.start, {1.5f, 1.5f, 0}, what);
        ExpectNear(path.end, {4.5f, 5.5f, 0}, what);
        EXPECT_FLOAT_EQ(path.flightTime, 5) << what;
        EXPECT_EQ(path.isJump, isJump) << what;
        if (isJump) ExpectNear(path.control, control, what);
        EXPECT_EQ(path.turnsAlongPath, turns) << what;
        EXPECT_EQ(path.grows, grows) << what;
    }
}

TEST(BulletPath, NeighbouringBulletsArcOnOppositeSides) {
    std::vector<std::pair<int, int>> ranges;
    const RandomRange lowest = [&](int low, int high) {
        ranges.emplace_back(low, high);
        return low;
    };
    const BulletPath even = PlanBullet(Bullet(2), {1, 1, 0}, {4.5f, 5.5f, 0}, 0, lowest);
    const BulletPath odd = PlanBullet(Bullet(102), {1, 1, 0}, {4.5f, 5.5f, 0}, 1, lowest);
    EXPECT_THAT(ranges, ElementsAre(std::pair(-15, -1), std::pair(0, 14)));
    // The midpoint is (3, 3.5). The even index draws -15, and a tenth of it lowers the control to
    // 3.5 - 1.5 = 2; the odd one draws 0 and stays at 3.5.
    ExpectNear(even.control, {3.5f, 2, 0}, "even");
    ExpectNear(odd.control, {3.5f, 3.5f, 0}, "odd");
}

TEST(BulletPath, OffScreenBulletsFlyPastTheirEndInTheSameTime) {
    EffectAction step = Bullet(0, 6);
    step.effOffsetEnd = {1, 1};
    const BulletPath path = PlanBullet(step, {1, 1, 0}, {4.5f, 5.5f, 2}, 0, nullptr);
    // The end offset counts backwards in x: the aim is (4.5 - 1, 5.5 + 1, 2) = (3.5, 6.5, 2),
    // which is (2, 5, 2) from the start. 2.5 times that leads to (6.5, 14, 5), while the time
    // still comes from the aim's distance, the root of 4 + 25 + 4.
    ExpectNear(path.end, {6.5f, 14, 5}, "end");
    EXPECT_FLOAT_EQ(path.flightTime, std::sqrt(33.0f));

    // A speed of 0 gives an endless flight, not an error.
    step.moveSpeed = 0;
    EXPECT_TRUE(std::isinf(PlanBullet(step, {1, 1, 0}, {4.5f, 5.5f, 2}, 0, nullptr).flightTime));
}

}  // namespace
}  // namespace Testing
