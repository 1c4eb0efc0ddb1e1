/*
 * Runs the fog component through whole frames and checks what its queries, its copy of the grid
 * and the camera image then hold. The fixture puts the fog on a camera whose pixels match cells
 * and world units, so expected numbers can be read off the positions. Changes go into a working
 * grid while queries read the copy that a completed cycle leaves, which is why frames run between
 * a change and its check. A value of 0 is clear and 255 is full fog. Map settings take hold at
 * Reinitialize, so that call follows them.
 */
#include <filesystem>
#include <limits>

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "second/fog/FogOfWar.h"
#include "second/fog/FogOfWarEvents.h"
#include "second/fog/FogOfWarUnit.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Quilm;

// A 64 by 64 screen over a fog map of 64 cells across 64 world units, so that a cell is a pixel and a world unit.
class FogComponent : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        camera = &AddPixelCamera(White);
        fog = &camera->Owner().AddComponent<FogOfWar>();
        fog->plane = FogOfWarPlane::XY;
        fog->physics = FogOfWarPhysics::Physics2D;
        fog->mapResolution = {64, 64};
        fog->mapSize = 64;
        // The offset is the middle of the map, so 32 with a size of 64 spans 0 to 64 on both axes.
        fog->mapOffset = {32, 32};
        // Without drift a cleared cell stays clear, so values hold still over any number of
        // frames. Tests that need drift set a speed themselves.
        fog->fadeSpeed = 0;
        fog->Reinitialize();
    }

    // Team 0 is the team of the fixture's own fog, so a unit reveals there unless a test names
    // another team.
    FogOfWarUnit& AddUnit(Vector3 position, float radius, int team = 0) {
        SceneObject& object = SceneObject::Create("Unit");
        object.GetTransform().SetPosition(position);
        auto& unit = object.AddComponent<FogOfWarUnit>();
        unit.radius = radius;
        unit.team = team;
        return unit;
    }

    // Rows follow one another, so cell (3, 2) is entry 2 * 64 + 3 = 131. The row length is fixed
    // at 64 and fits the resolution chosen in SetUp.
    uint8_t Cell(int x, int y) const { return (*fog->fogValues())[y * 64 + x]; }

    Camera* camera = nullptr;
    FogOfWar* fog = nullptr;
};

TEST_F(FogComponent, UnitsOfItsTeamRevealAndQueriesReadTheCompletedCycle) {
    AddUnit({20, 20, 0}, 5);
    AddUnit({44, 44, 0}, 5, 1);
    EXPECT_EQ(fog->GetFogValue({20, 20, 0}), 255) << "nothing is drawn before the first frame";
    Frames(1);
    EXPECT_EQ(fog->GetFogValue({20, 20, 0}), 0);
    EXPECT_EQ(fog->GetFogValue({44, 44, 0}), 255) << "another team's unit";
    EXPECT_FALSE(fog->IsInPartialFog({20, 20, 0}));
    EXPECT_TRUE(fog->IsInCompleteFog({44, 44, 0}));
    // The position is clamped to the map: x = -500 reads the same cell as x = 0.
    EXPECT_EQ(fog->GetFogValue({-500, 20, 0}), fog->GetFogValue({0, 20, 0})) << "outside reads the edge";
    EXPECT_EQ(FogOfWar::GetFogOfWarTeam(0), fog);
    EXPECT_EQ(FogOfWar::GetFogOfWarTeam(1), nullptr);
}

TEST_F(FogComponent, AUnitWhoseShapeTheGridCannotDrawIsNamedAndTheOthersStillReveal) {
    for (float radius : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
        FogOfWarUnit& bad = AddUnit({20, 20, 0}, radius);
        bad.Owner().SetName("Bad");
        FogOfWarUnit& good = AddUnit({44, 44, 0}, 3);
        // The good unit of the previous pass left its cells clear, and nothing drifts back at fade
        // speed 0. Without this reset the check on (44, 44) would pass even if the good unit were
        // no longer drawn.
        fog->SetAll(255);
        Frames(3);
        EXPECT_EQ(fog->GetFogValue({44, 44, 0}), 0) << radius;
        EXPECT_EQ(fog->GetFogValue({20, 20, 0}), 255) << radius;
        const auto errors = TakeErrors();
        // Each accepts an empty list, so the list has to be shown to hold something first.
        ASSERT_THAT(errors, testing::Not(testing::IsEmpty())) << radius;
        EXPECT_THAT(errors, testing::Each(HasSubstr("the fog unit Bad: a fog shape of radius"))) << radius;
        // Both units go before the next radius is tried, or the earlier bad unit would go on
        // logging errors in later passes.
        Object::DestroyImmediate(&bad.Owner());
        Object::DestroyImmediate(&good.Owner());
    }
}

TEST_F(FogComponent, ATimeBudgetSpreadsACycleOverFrames) {
    // A budget of 0 still lets the cycle advance: three units take three frames. After two frames
    // the queries still show the old copy, even for the unit at x = 10.
    fog->maxMillisecondsPerFrame = 0;
    for (float x : {10.0f, 30.0f, 50.0f}) AddUnit({x, 32, 0}, 3);
    Frames(2);
    EXPECT_EQ(fog->GetFogValue({10, 32, 0}), 255) << "the cycle is not complete";
    Frames(1);
    for (float x : {10.0f, 30.0f, 50.0f}) EXPECT_EQ(fog->GetFogValue({x, 32, 0}), 0) << x;
}

TEST_F(FogComponent, WorldPositionsRoundHalvesToEvenCells) {
    struct Case {
        float x;
        int cell;
    };
    // World and cell coordinates are equal here, so the cases show the rounding alone. 32.5 and
    // 30.5 are the telling ones: rounding halves up would give 33 and 31, while 33.5 and 31.5 give
    // 34 and 32 either way.
    for (const Case& c : {Case{32.5f, 32}, Case{33.5f, 34}, Case{31.5f, 32}, Case{30.5f, 30}, Case{32.6f, 33}}) {
        EXPECT_EQ(fog->WorldPositionToFogPosition({c.x, 32, 0}), Vector2i(c.cell, 32)) << c.x;
    }
    // One clear cell in the corner of a fogged map tells where the far positions land. Converting
    // such a float to int is undefined in C++, so infinity, NaN and -1e30 have to be brought into
    // range as floats; all three end at cell (0, 0).
    fog->Unfog(Rectangle{0, 0, 1, 1});
    Frames(1);
    for (float far : {-1e30f, -Infinity, NAN}) EXPECT_EQ(fog->GetFogValue({far, far, 0}), 0) << "the corner cell";
}

// Scripts get integer results from integers and float vectors from floats, with the integer vector on either side.
TEST_F(FogComponent, ScriptsComputeWithCellVectorsBothWays) {
    // Integer arithmetic would turn half of 3 into 1, so 1.5 shows that the result is a float
    // vector. Equals answers false for nil but raises an error for a string, hence the pcall. The
    // hash is the exclusive or of the components.
    RunLua(R"(
        local V2, V3 = Varnu.FindType("Quilm.Vector2i"), Varnu.FindType("Quilm.Vector3i")
        local v = V2(3, -4)
        assert(2 * v == V2(6, -8) and v * 2 == V2(6, -8) and v + 1 == V2(4, -3))
        local half = 0.5 * v
        assert(half.x == 1.5 and half.y == -2 and (v * 0.5).y == -2)
        local moved = v + Orvid.Vector2(0.25, 0)
        assert(moved.x == 3.25 and moved.y == -4)
        assert(v:Equals(V2(3, -4)) and not v:Equals(V2(3, 4)) and not v:Equals(nil))
        assert(not pcall(v.Equals, v, "text"))
        assert(v:GetHashCode() == bit.bxor(3, -4))
        local w = V3(1, 2, 3)
        assert(3 * w == V3(3, 6, 9) and (w * 0.5).z == 1.5 and (w + Orvid.Vector3(0, 0, 0.5)).z == 3.5)
        assert(w:Equals(V3(1, 2, 3)) and w:GetHashCode() == bit.bxor(1, 2, 3))
    )");
}

TEST_F(FogComponent, LevelsAndAreasReadTheCopy) {
    // The comparison is strict. The level 0.2 becomes 0.2 * 255 = 51, so 52 counts as fog and 51
    // does not; a cell of 52 is likewise not in fog when asked about the level 52.
    fog->SetAll(52);
    Frames(1);
    EXPECT_TRUE(fog->IsInFog(Vector3{32, 32, 0}, 0.2f)) << "0.2 is the level 51";
    EXPECT_FALSE(fog->IsInFog(Vector3{32, 32, 0}, uint8_t{52}));
    fog->SetAll(51);
    Frames(1);
    EXPECT_FALSE(fog->IsInFog(Vector3{32, 32, 0}, 0.2f));

    fog->SetAll(0);
    Frames(1);
    // The figure expected for the argument 1 is twice the clear share of the map: 2 when all is
    // clear, 1 when half is.
    EXPECT_FLOAT_EQ(fog->ExploredArea(1), 2);
    fog->SetAll(255);
    fog->Unfog(Rectangle{0, 0, 32, 64});
    Frames(1);
    EXPECT_FLOAT_EQ(fog->ExploredArea(1), 1);
    // The result is the share of fog, not of clear cells. The left half was cleared, so the whole
    // map gives 0.5 and a box from x = 40 to 60 gives 1. A box with no width has no cells to
    // average and gives NaN, and bounds of 1e30 are cut to the map.
    EXPECT_FLOAT_EQ(fog->VisibilityOfArea(Bounds::FromMinMax({0, 0, 0}, {64, 64, 0})), 0.5f);
    EXPECT_FLOAT_EQ(fog->VisibilityOfArea(Bounds::FromMinMax({40, 0, 0}, {60, 64, 0})), 1);
    EXPECT_TRUE(std::isnan(fog->VisibilityOfArea(Bounds::FromMinMax({10, 10, 0}, {10, 20, 0})))) << "no cells";
    EXPECT_FLOAT_EQ(fog->VisibilityOfArea(Bounds::FromMinMax({-1e30f, -1e30f, 0}, {1e30f, 1e30f, 0})), 0.5f);
}

// The drift of one cycle of 1/60 s from clear cells: amount is trunc(fadeSpeed / 60 × 255), at most 255.
TEST_F(FogComponent, ExploredCellsDriftBackNoFartherThanThePartialLevel) {
    struct Case {
        float fadeSpeed, partial;
        uint8_t after;
        float remainder;
    };
    // At speed 30 a frame adds 30 / 60 = 0.5, and 0.5 * 255 = 127.5 moves the cells 127 levels.
    // The remainder is what those levels leave over, even where the partial level stops the cells
    // at 51. In the third case it is 0, not the 45 / 255 that taking off just 255 levels would
    // leave. The last case is worth 0.425 of a level, so nothing moves and the whole amount is
    // kept for later cycles.
    const Case cases[] = {
        {30, 0.5f, 127, 0.5f - 127 / 255.0f},
        {30, 0.2f, 51, 0.5f - 127 / 255.0f},
        // 300 levels would wrap to 44 as a byte: a slow cycle must not drift less than a fast one.
        {300 * 60 / 255.0f, 1, 255, 0},
        {0.1f, 1, 0, 0.1f / 60},
    };
    for (const Case& c : cases) {
        fog->fadeSpeed = c.fadeSpeed;
        fog->partialFogAmount = c.partial;
        // The remainder carries over from cycle to cycle, so one case would otherwise add to the
        // next.
        fog->_fadeAmount = 0;
        fog->SetAll(0);
        Frames(1);  // The copy is taken before the drift.
        EXPECT_EQ(fog->GetFogValue({32, 32, 0}), 0);
        // The next frame has to copy the drifted grid without adding to the remainder, which is
        // checked below.
        fog->fadeSpeed = 0;
        Frames(1);
        EXPECT_EQ(fog->GetFogValue({32, 32, 0}), c.after) << c.fadeSpeed;
        EXPECT_NEAR(fog->_fadeAmount, c.remainder, 1e-4f) << c.fadeSpeed;
    }
    fog->fadeSpeed = 30;
    fog->partialFogAmount = 0.5f;
    // 200 already lies above the partial level of 127, and drift must not pull it down to that.
    fog->SetAll(200);
    Frames(2);
    EXPECT_EQ(fog->GetFogValue({32, 32, 0}), 200) << "drift never clears fog";
}

TEST_F(FogComponent, ReinitializingStartsQueriesAndTheCopyAtFullFog) {
    AddUnit({32, 32, 0}, 10).SetEnabled(true);
    Frames(1);
    // The copy must hold a clear cell before the move, or finding it at 255 afterwards would prove
    // nothing.
    ASSERT_EQ(fog->GetFogValue({32, 32, 0}), 0);
    const Bytes copy = fog->fogValues();
    fog->mapOffset = {100, 100};
    fog->Reinitialize();
    EXPECT_EQ(fog->fogValues(), copy) << "the same array, refilled";
    EXPECT_THAT(*copy, testing::Each(255)) << "the old area's fog must not show under the new coordinates";
    // The array is resized in place, so a handle taken earlier sees 512 entries instead of keeping
    // the old 4096.
    fog->mapResolution = {32, 16};
    fog->Reinitialize();
    EXPECT_EQ(copy->size(), 32u * 16u);
    EXPECT_THAT(*copy, testing::Each(255));
}

TEST_F(FogComponent, ChangesBeforeItWakesFailAsErrors) {
    SceneObject& object = SceneObject::Create("Asleep");
    // The object is made inactive before the component is added, so the component exists without
    // having woken and has no grid yet.
    object.SetActive(false);
    auto& asleep = object.AddComponent<FogOfWar>();
    asleep.plane = FogOfWarPlane::XY;
    EXPECT_THROW(asleep.SetAll(0), Error);
    EXPECT_THROW(asleep.Unfog(Vector3{0, 0, 0}, 3, 0, false), Error);
    EXPECT_THROW(asleep.Unfog(Rectangle{0, 0, 4, 4}), Error);
    EXPECT_THROW(asleep.SetFogValues(NewArray<uint8_t>({1})), Error);
    EXPECT_THROW(asleep.GetFogValue({0, 0, 0}), Error);
    asleep.SetRecord(true);  // nothing to record yet
    object.SetActive(true);
    asleep.SetAll(0);
    Frames(1);
    EXPECT_EQ(asleep.GetFogValue({0, 0, 0}), 0);

    // A fog woken with a resolution that makes no grid logs errors each frame, drawing its units or not, and
    // works once it is given a sound one.
    SceneObject& broken = SceneObject::Create("Broken");
    broken.SetActive(false);
    auto& unmade = broken.AddComponent<FogOfWar>();
    unmade.plane = FogOfWarPlane::XY;
    unmade.mapResolution = {-4, 4};
    // With a unit present the frames also go through drawing, not just through the upkeep of the
    // missing grid. The same unit later shows that the repaired fog works.
    AddUnit({0, 0, 0}, 3);
    broken.SetActive(true);
    Frames(2);
    EXPECT_FALSE(TakeErrors().empty());
    unmade.mapResolution = {64, 64};
    unmade.Reinitialize();
    Frames(1);
    EXPECT_EQ(unmade.GetFogValue({0, 0, 0}), 0);
}

TEST_F(FogComponent, AForcedCircleRestoresTheRecordedSnapshot) {
    fog->SetAll(100);
    // The snapshot is the grid as it stands at this call, so it holds 100 and must be taken before
    // the next SetAll. A forced circle then writes those values back instead of clearing.
    fog->SetRecord(true);
    fog->SetAll(0);
    fog->Unfog(Vector3{32, 32, 0}, 5, 0, true);
    fog->Unfog(Vector3{10, 10, 0}, 3, 0, false);
    Frames(1);
    EXPECT_EQ(fog->GetFogValue({32, 32, 0}), 100);
    EXPECT_EQ(fog->GetFogValue({34, 32, 0}), 100);
    EXPECT_EQ(fog->GetFogValue({32, 40, 0}), 0) << "outside the circle";
    EXPECT_EQ(fog->GetFogValue({10, 10, 0}), 0);
}

TEST_F(FogComponent, UnfogOfABoxClearsItsCells) {
    fog->Unfog(Bounds::FromMinMax({10, 10, -5}, {20, 14, 5}));
    Frames(1);
    EXPECT_EQ(fog->GetFogValue({15, 12, 0}), 0);
    // The box ends at y = 14, two cells below this one.
    EXPECT_EQ(fog->GetFogValue({15, 16, 0}), 255);
}

int ThreadsOfThisProcess() {
    // Linux lists one entry here for each live thread of the process. The empty braces make the
    // end iterator.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

TEST_F(FogComponent, ThreadedPoolFollowsTheWantedWorkersAndIsJoinedWithTheFog) {
    // Threads that the first frames may start are counted in beforehand, so that a later
    // difference comes from the pool.
    Frames(2);
    const int before = ThreadsOfThisProcess();
    fog->multithreaded = true;
    // The count is brought into the range 2 to 8 when a frame runs, not when it is assigned: 12
    // becomes 8, and 1 becomes 2 below.
    fog->threads = 12;
    for (int i = 0; i < 12; ++i) AddUnit({5.0f + i * 5, 32, 0}, 3);
    Frames(1);
    EXPECT_EQ(fog->threads, 8);
    // The workers finish at a time of their own, so the frame that completes the cycle can't be
    // known in advance. The last unit stands at 5 + 11 * 5 = 60.
    FramesUntil([&] { return fog->GetFogValue({60, 32, 0}) == 0; });
    EXPECT_EQ(fog->GetFogValue({5, 32, 0}), 0);
    EXPECT_GT(ThreadsOfThisProcess(), before);
    fog->threads = 1;
    Frames(1);
    EXPECT_EQ(fog->threads, 2);

    // The fog sits on the camera's object, so both go here, and neither pointer of the fixture may
    // be used afterwards.
    Object::DestroyImmediate(&fog->Owner());
    EXPECT_EQ(ThreadsOfThisProcess(), before) << "every worker is stopped and joined";
}

// Two fog components of two teams whose units stand alike, one drawing on the pool and one on this thread.
TEST_F(FogComponent, ThreadedDrawsLeaveTheGridThatOneThreadLeaves) {
    auto& single = SceneObject::Create("Single").AddComponent<FogOfWar>();
    single.plane = FogOfWarPlane::XY;
    single.physics = FogOfWarPhysics::Physics2D;
    single.mapResolution = {64, 64};
    single.mapSize = 64;
    single.mapOffset = {32, 32};
    single.team = 1;
    single.fadeSpeed = 0;
    single.Reinitialize();
    fog->multithreaded = true;
    fog->threads = 4;
    // With a budget this large no cycle is split by time, so the two components differ just in
    // where they draw.
    fog->maxMillisecondsPerFrame = single.maxMillisecondsPerFrame = 1e9;
    std::vector<FogOfWarUnit*> units;
    for (int i = 0; i < 16; ++i) {
        // Units come in pairs, team 0 at an even index and its twin of team 1 right after it. The
        // moves below rely on that order. Radii run from 2 to 6.
        for (int team : {0, 1}) units.push_back(&AddUnit({4.0f * i, 2.0f * i, 0}, 2.0f + i % 5, team));
    }
    // A cycle completes on the frame after its workers are done; by the third one a cycle that began after the last
    // change has completed.
    const auto settle = [&] {
        for (int cycle = 0; cycle < 3; ++cycle) {
            // The pool doesn't exist until a threaded frame has made it, so the pointer is tested
            // first.
            FramesUntil([&] { return fog->threadPool() && fog->threadPool()->hasAllFinished(); });
            Frames(1);
        }
    };
    for (int round = 0; round < 40; ++round) {
        // Nothing drifts back, so the clear area can only grow. Going back to full fog every ten
        // rounds keeps enough fogged cells for a difference to show.
        if (round % 10 == 0) {
            fog->SetAll(255);
            single.SetAll(255);
            settle();
        }
        for (size_t i = 0; i < units.size(); i += 2) {
            // The remainders keep positions within 0 to 63 and scatter them without a random
            // source: in round 1 the pair at index 2 goes to (33, 5).
            const Vector3 to{static_cast<float>((round * 7 + i * 13) % 64), static_cast<float>((round * 3 + i) % 64),
                             0};
            units[i]->GetTransform().SetPosition(to);
            units[i + 1]->GetTransform().SetPosition(to);
        }
        settle();
        ASSERT_EQ(*fog->fogValues(), *single.fogValues()) << "round " << round;
    }
}

TEST_F(FogComponent, ShowsItsFogOverTheCameraImage) {
    AddUnit({16, 16, 0}, 8);
    Frames(2);
    EXPECT_THAT(Pixel(16, 16), IsColor(White));
    EXPECT_THAT(Pixel(48, 48), IsColor(Black));
    fog->fogColor = Color(0, 0, 1);
    fog->outsideFogStrength = 0.5f;
    // The map now spans 16 to 48 around its unchanged middle, so (32, 32) is on it and (2, 60) is
    // not. Half of blue over white gives (127, 127, 255).
    fog->mapSize = 32;
    fog->Reinitialize();
    Frames(2);
    EXPECT_THAT(Pixel(32, 32), IsColor(Blue)) << "the middle, still on the map";
    EXPECT_THAT(Pixel(2, 60), IsColor({127, 127, 255}, 3)) << "outside the map, at half strength";
}

// Whatever the plane and projection, the clear circle of a unit shows where the camera sees it.
TEST_F(FogComponent, ShowsTheFogPlaneInEveryOrientation) {
    struct Case {
        FogOfWarPlane plane;
        Vector3 cameraAt, cameraAngles, unitAt;
        int clearX, clearY;
        bool perspective;
    };
    // At this distance, about 55.4, a view of 60 degrees is 64 units high, so a perspective camera
    // also shows one world unit per pixel on the fog plane.
    const float away = 32 / std::tan(30 * DegreesToRadians);
    // In the last case the camera looks along +x, and its right side points to -z. The unit at z =
    // 16 therefore shows at 32 + (32 - 16) = 48.
    const Case cases[] = {
        {FogOfWarPlane::XY, {32, 32, -10}, {0, 0, 0}, {16, 16, 0}, 16, 16, false},
        {FogOfWarPlane::XY, {32, 32, -away}, {0, 0, 0}, {16, 48, 0}, 16, 48, true},
        {FogOfWarPlane::XZ, {32, 20, 32}, {90, 0, 0}, {48, 0, 16}, 48, 16, false},
        {FogOfWarPlane::XZ, {32, away, 32}, {90, 0, 0}, {16, 0, 16}, 16, 16, true},
        {FogOfWarPlane::YZ, {-10, 32, 32}, {0, 90, 0}, {0, 16, 16}, 48, 16, false},
    };
    for (const Case& c : cases) {
        camera->GetTransform().SetPosition(c.cameraAt);
        camera->GetTransform().SetEulerAngles(c.cameraAngles);
        camera->orthographic = !c.perspective;
        camera->fieldOfView = 60;
        fog->plane = c.plane;
        fog->Reinitialize();
        auto& unit = AddUnit(c.unitAt, 6);
        Frames(2);
        EXPECT_THAT(Pixel(c.clearX, c.clearY), IsColor(White)) << static_cast<int>(c.plane) << c.perspective;
        EXPECT_THAT(Pixel(64 - c.clearX, 64 - c.clearY), IsColor(Black)) << static_cast<int>(c.plane);
        // The circle of this unit would otherwise also be drawn in the next case.
        Object::DestroyImmediate(&unit.Owner());
    }
}

TEST_F(FogComponent, BlursOnTheGpuAndLetsTheSkyThroughWhenAsked) {
    AddBox({0, 0, 64, 64}, Red);
    AddUnit({32, 32, 0}, 20);
    Frames(2);
    // Before blurring, the pixels are pure red or pure black, apart from any on the edge.
    // Softening turns edge pixels into mixtures, which fall out of both counts. The circle is
    // about 126 pixels round, so a drop of 40 leaves room.
    const int sharp = CountPixels(Red) + CountPixels(Black);
    fog->blurAmount = 2;
    fog->blurIterations = 3;
    fog->blurType = FogOfWarBlurType::Gaussian5;
    Frames(2);
    EXPECT_LT(CountPixels(Red) + CountPixels(Black), sharp - 40) << "the edge is soft";
    EXPECT_THAT(Pixel(32, 32), IsColor(Red));
    EXPECT_THAT(Pixel(2, 2), IsColor(Black));

    fog->clearFog = true;
    Frames(1);
    EXPECT_THAT(Pixel(2, 2), IsColor(Red)) << "what the sky camera sees shows through the fog";
    EXPECT_THAT(Pixel(32, 32), IsColor(Red));
    EXPECT_EQ(SceneObject::Find("TempSkyboxFogCamera"), nullptr);
}

TEST_F(FogComponent, ASecondCameraShowsTheFogOfItsTeam) {
    AddUnit({16, 16, 0}, 8);
    SceneObject& object = SceneObject::Create("Second");
    object.GetTransform().SetPosition({32, 32, -10});
    auto& second = object.AddComponent<Camera>();
    // This is half the height of the view, so the camera at (32, 32) sees 0 to 64, as the first
    // one does.
    second.orthographicSize = 32;
    second.backgroundColor = Color(0, 1, 0);
    second.targetTexture = New<RenderTexture>(64, 64);
    auto& secondary = object.AddComponent<FogOfWarSecondary>();
    Frames(2);
    const Picture image = second.targetTexture->Read();
    EXPECT_THAT(image.At(16, 16), IsColor(Green));
    EXPECT_THAT(image.At(48, 48), IsColor(Black));

    // No fog component has team 2. That must be logged, while the picture still reaches the
    // texture, without fog.
    secondary.team = 2;
    Frames(1);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("team 2")));
    EXPECT_THAT(second.targetTexture->Read().At(48, 48), IsColor(Green)) << "the image passes unchanged";
}

}  // namespace
}  // namespace Testing
