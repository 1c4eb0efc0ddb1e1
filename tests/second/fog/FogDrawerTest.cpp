/*
 * Checks the software fog drawer on a small grid, along with the vector and plane conversions it
 * builds on. A fixture starts with the whole grid at 255, full fog; a test draws shapes, fades or
 * sets values, then reads the cells back through Grid, At or ClearColumns. Expected numbers follow
 * from the world origin lying at 7.9984 rather than 8, which makes shapes slightly lopsided and
 * keeps cells off exact borders. Map settings such as the filter take effect only through
 * Initialise, so tests that change them call it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "second/fog/FogOfWarConversion.h"
#include "second/fog/FogOfWarDrawer.h"

namespace Testing {
namespace {

using namespace Quilm;
using Orvid::Vector2;
using Orvid::Vector3;

// A 16 by 16 grid over 16 world units around the origin: the world origin lies in cell (8, 8), at 7.9984.
class FogDrawer : public ::testing::Test {
protected:
    void SetUp() override { Initialise(); }

    // Reads the filter member, so that must be set before the call. The closing Clear gives the
    // full fog the tests start from.
    void Initialise(Vector2i resolution = {16, 16}, float size = 16, bool multithreaded = false) {
        FogOfWarMap map;
        map.resolution = resolution;
        map.size = size;
        map.filterMode = filter;
        map.multithreaded = multithreaded;
        drawer.Initialise(map);
        drawer.Clear(255);
    }

    std::vector<uint8_t> Grid() {
        // Sized to the whole grid, since GetValues throws on an array that is too short.
        std::vector<uint8_t> cells(drawer.Map().pixelCount);
        drawer.GetValues(cells);
        return cells;
    }
    // Cells are stored row by row, so (x, y) is found at y × width + x.
    uint8_t At(int x, int y) { return Grid()[y * drawer.Map().resolution.x + x]; }
    // The columns of one row that are below full fog.
    std::vector<int> ClearColumns(int y) {
        std::vector<int> columns;
        auto cells = Grid();
        int width = drawer.Map().resolution.x;
        for (int x = 0; x < width; ++x) {
            if (cells[y * width + x] < 255) columns.push_back(x);
        }
        return columns;
    }

    // The angle is measured to either side of the facing, so 180 is a full circle and 90 the half
    // in front. The shape faces up the grid.
    static FogOfWarShapeCircle Circle(float radius, float angle = 180) {
        FogOfWarShapeCircle circle;
        circle.radius = radius;
        circle.angle = angle;
        circle.foward = {0, 1};
        return circle;
    }

    Orvid::FilterMode filter = Orvid::FilterMode::Point;
    FogOfWarDrawerSoftware drawer;
    Orvid::LogCapture capture;
};

TEST_F(FogDrawer, AFullCircleRampsFromClearAtItsCentreToFogAtItsEdge) {
    drawer.Draw(Circle(3));
    struct Case {
        int x, y, value;
    } cases[] = {
        {8, 8, 0},                    // 0.0023 of the radius
        {10, 8, 170},                 // 2.0016 / 3 × 255 = 170.1
        {5, 8, 254},   {8, 5, 254},   // 2.9984 from the centre: just inside
        {11, 8, 255},  {8, 11, 255},  // 3.0016: just outside
        {10, 10, 240},                // 2.8307 / 3 × 255 = 240.6
    };
    for (auto [x, y, value] : cases) EXPECT_EQ(At(x, y), value) << x << ", " << y;
    // Column 5 is 2.9984 from the centre and column 11 is 3.0016, so three columns clear to the
    // left of column 8 but only two to its right.
    EXPECT_EQ(ClearColumns(8), (std::vector<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(FogDrawer, AnInnerRadiusClearsToTheFalloffAndAClearerCellKeepsItsValue) {
    std::vector<uint8_t> cells(256, 255);
    // Cell (11, 8), already clearer than the circle would make it.
    cells[8 * 16 + 11] = 50;
    drawer.SetValues(cells);
    auto circle = Circle(4);
    // Beyond the inner radius the fog rises over what is left: at 0.7496 of the radius k = (0.7496
    // - 0.5) / 0.5 = 0.4992, and 0.4992 × 255 is cut to 127.
    circle.innerRadius = 0.5f;
    drawer.Draw(circle);
    EXPECT_EQ(At(8, 8), 0);
    EXPECT_EQ(At(10, 8), 0);   // 0.5004 of the radius: k = 0.0008
    EXPECT_EQ(At(5, 8), 127);  // 0.7496: k = 0.4992
    EXPECT_EQ(At(11, 8), 50);  // 127 would be higher
}

TEST_F(FogDrawer, FalloffFollowsTheInnerRadius) {
    // The falloff is the least value returned. With an inner radius of 0.5, a distance of 0.75
    // gives half of 255, cut to 127, but 0.51 gives only 5 and is lifted to 30. Distances past the
    // edge stop at 255.
    struct Case {
        float innerRadius, normdist;
        uint8_t falloff, expected;
    } cases[] = {
        {0.5f, 0.2f, 30, 30}, {0.5f, 0.75f, 30, 127}, {0.5f, 0.51f, 30, 30}, {0.5f, 2.0f, 0, 255},
        {1.0f, 1.0f, 40, 40}, {0.0f, 0.5f, 0, 127},   {0.0f, NAN, 0, 255},  // what a radius of 0 gives: nothing is
                                                                            // revealed
    };
    for (auto [innerRadius, normdist, falloff, expected] : cases) {
        FogOfWarShapeCircle circle;
        circle.innerRadius = innerRadius;
        circle.falloff = falloff;
        EXPECT_EQ(circle.GetFalloff(normdist), expected) << innerRadius << " " << normdist;
    }
}

TEST_F(FogDrawer, AnAngleOf90RevealsOnlyTheHalfInFront) {
    // Cell (8, 10) lies 2.0016 ahead and keeps the usual ramp value of 170; row 7 is 0.9984 behind
    // the centre and stays untouched.
    drawer.Draw(Circle(3, 90));
    EXPECT_EQ(At(8, 10), 170);
    EXPECT_LT(At(8, 8), 255);  // 0.0016 in front of the centre
    EXPECT_EQ(At(8, 7), 255);
    EXPECT_EQ(At(10, 7), 255);
    EXPECT_TRUE(ClearColumns(6).empty());
}

TEST_F(FogDrawer, TheOffsetTurnsWithTheFacingButTheBoxDoesNot) {
    // Facing right, the offset (0, 2) moves the centre from 7.9984 to 9.9984 across. One unit
    // either way, rounded to cells and both ends included, gives columns 9 to 11 and rows 7 to 9.
    FogOfWarShapeBox box;
    box.radius = 1;
    box.foward = {1, 0};
    box.offset = {0, 2};  // two units ahead, which is to the right
    drawer.Draw(box);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(ClearColumns(y), (y >= 7 && y <= 9 ? std::vector<int>{9, 10, 11} : std::vector<int>{})) << y;
    }
}

TEST_F(FogDrawer, BoxBoundsRoundHalvesToEven) {
    // 10000 cells over 10000 units: the centre of an eye at x = -0.5 lies at exactly 4998.5.
    Initialise({10000, 3}, 10000);
    FogOfWarShapeBox box;
    // Two cells either side of 4998.5 end on exact halves. Rounding halves away from zero would
    // give 4997 to 5001 instead.
    box.radius = 2;
    box.eyePosition = {-0.5f, 0, 0};
    drawer.Draw(box);
    EXPECT_EQ(ClearColumns(1), (std::vector<int>{4996, 4997, 4998, 4999, 5000}));  // 4996.5 and 5000.5 go down
}

TEST_F(FogDrawer, LineOfSightBlocksRaysAndBlendsThemUnlessFilteredByPoint) {
    // Rays up, right, down and left: only up and down see anything.
    auto rays = std::make_shared<const std::vector<float>>(std::vector<float>{1, 0, 1, 0});
    // Cell (10, 11) lies 33.7 degrees right of up, and rays are 90 degrees apart, so it is 0.374
    // of the way from the open ray to the blocked one. By point it takes the nearer ray, which is
    // open. Blended, sight reaches 1 - 0.374 = 0.626 of the radius, while the cell is at 0.90 and
    // stays hidden.
    struct Case {
        Orvid::FilterMode filter;
        int x, y;
        bool seen;
    } cases[] = {
        {Orvid::FilterMode::Point, 8, 11, true},      {Orvid::FilterMode::Point, 11, 8, false},
        {Orvid::FilterMode::Point, 5, 8, false},      {Orvid::FilterMode::Point, 10, 11, true},
        {Orvid::FilterMode::Bilinear, 10, 11, false},  // 0.374 of the way to the blocked ray
        {Orvid::FilterMode::Bilinear, 8, 11, true},
    };
    for (auto [mode, x, y, seen] : cases) {
        filter = mode;
        Initialise();
        auto circle = Circle(4);
        // No ramp is left, so a seen cell is exactly 0 and comparing with 0 is enough.
        circle.innerRadius = 1;
        circle.lineOfSight = rays;
        drawer.Draw(circle);
        EXPECT_EQ(At(x, y) == 0, seen) << x << ", " << y;
    }
}

TEST_F(FogDrawer, VisibleCellsDecideAroundAUnitOnCells) {
    // A 3 by 3 square around the eye, stored row by row, with the eye at index 4.
    auto cells = std::vector<bool>(9, true);
    cells[1 * 3 + 2] = false;  // the cell to the right of the eye
    auto circle = Circle(1);
    circle.innerRadius = 1;
    circle.visibleCells = std::make_shared<const std::vector<bool>>(cells);
    drawer.Draw(circle);
    // The eye stands in cell (7, 7), the middle of the cell it falls in.
    for (int y = 0; y < 16; ++y) {
        // The square covers columns and rows 6 to 8; only (8, 7), the hidden cell right of the
        // eye, stays at full fog.
        std::vector<int> expected;
        if (y == 6 || y == 8) expected = {6, 7, 8};
        if (y == 7) expected = {6, 7};
        EXPECT_EQ(ClearColumns(y), expected) << y;
    }
    // Three entries cannot form a square of cells, so drawing throws instead of reading past the
    // end.
    circle.visibleCells = std::make_shared<const std::vector<bool>>(3, true);
    EXPECT_THROW(drawer.Draw(circle), Orvid::Error);

    // Units at the far ends of the integers: one whose offset carries its shape back onto the map, and one whose
    // bounds reach past the largest integer.
    drawer.Clear(255);
    // Eye and offset cancel out exactly, so the shape must land on cells 6 to 8 as if the eye were
    // at the origin. The offset alone, 2147483648, is one more than a 32-bit integer holds.
    auto carried = Circle(1);
    carried.innerRadius = 1;
    carried.eyePosition = {-2147483648.0f, 0, 0};
    carried.offset = {2147483648.0f, 0};
    carried.visibleCells = std::make_shared<const std::vector<bool>>(9, true);
    drawer.Draw(carried);
    for (int y = 6; y <= 8; ++y) EXPECT_EQ(ClearColumns(y), (std::vector<int>{6, 7, 8})) << y;
    drawer.Clear(255);
    auto wide = Circle(1000);
    // The largest float below 2147483648: adding the radius of 1000 passes the largest integer. A
    // bound that wrapped round could reveal cells on the map, so the whole grid is checked.
    wide.eyePosition = {2147483520.0f, 0, 0};
    wide.visibleCells = carried.visibleCells;
    drawer.Draw(wide);
    EXPECT_THAT(Grid(), testing::Each(255));
}

TEST_F(FogDrawer, AForcedCircleRestoresTheRecordedSnapshot) {
    // The cells hold their own index, 0 to 255, so a restored value shows which cell it came from.
    std::vector<uint8_t> pattern(256);
    std::iota(pattern.begin(), pattern.end(), 0);
    drawer.SetValues(pattern);
    // Switching recording on takes the snapshot of the grid as it is now.
    drawer.SetRecord(true);
    drawer.SetRecord(false);          // keeps the snapshot
    drawer.Initialise(drawer.Map());  // so does re-initialising at the same size
    // Everything is clear before the draw, so a forced shape has to raise cells back to their fog,
    // which an ordinary draw would not do.
    drawer.Clear(0);
    auto circle = Circle(2);
    circle.force = true;
    drawer.Draw(circle);
    auto grid = Grid();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            float dx = x - 7.9984f, dy = y - 7.9984f;
            // Cells strictly within the radius of 2 take the snapshot's value in full, with no
            // ramp towards the edge.
            int expected = dx * dx + dy * dy < 4 ? y * 16 + x : 0;
            EXPECT_EQ(grid[y * 16 + x], expected) << x << ", " << y;
        }
    }
    drawer.Initialise({.resolution = {8, 8}, .size = 8});
    drawer.Clear(9);
    drawer.Draw(circle);
    EXPECT_EQ(At(4, 4), 0);  // a new size starts a new, empty snapshot
}

TEST_F(FogDrawer, FadingRaisesCellsBelowTheTargetOnly) {
    // A cell rises by the amount but stops at the target: 120 + 10 ends at 127. Cells at or above
    // the target keep their value, and a negative amount changes nothing. A target of 400 is
    // capped, so 250 + 10 gives 255 instead of wrapping to 4.
    struct Case {
        int to, amount;
        uint8_t before, after;
    } cases[] = {
        {127, 10, 0, 10},   {127, 10, 120, 127}, {127, 10, 127, 127}, {127, 10, 200, 200},
        {255, 300, 0, 255}, {400, 10, 250, 255}, {127, -10, 50, 50},
    };
    for (auto [to, amount, before, after] : cases) {
        drawer.Clear(before);
        drawer.Fade(to, amount);
        // The conversion to int prints the value as a number; a uint8_t would come out as a
        // character.
        EXPECT_EQ(At(3, 3), after) << to << " " << amount << " " << int{before};
    }
}

TEST_F(FogDrawer, AShortArrayFailsWithTheGridUnchanged) {
    // The grid has 256 cells, so the first array is one short. The longer one is accepted, and its
    // extra values are ignored.
    std::vector<uint8_t> shortValues(255, 7), longValues(300, 9);
    EXPECT_THROW(drawer.SetValues(shortValues), Orvid::Error);
    EXPECT_EQ(Grid(), std::vector<uint8_t>(256, 255));
    drawer.SetValues(longValues);
    EXPECT_EQ(Grid(), std::vector<uint8_t>(256, 9));
    EXPECT_THROW(drawer.GetValues(shortValues), Orvid::Error);
    EXPECT_EQ(shortValues, std::vector<uint8_t>(255, 9));  // copied as far as it reaches
}

TEST_F(FogDrawer, ARectangleIsClippedToTheGrid) {
    // From x -2 to 2, of which columns 0 and 1 are on the grid.
    drawer.Unfog(Orvid::Rectangle{-2, 3, 4, 1});
    // The start 14.5 goes down to column 14 and the right end is cut at the grid. In y it runs
    // from 5 to 7.5, and row 7, covered only by half, stays fogged.
    drawer.Unfog(Orvid::Rectangle{14.5f, 5, 5, 2.5f});
    EXPECT_EQ(ClearColumns(3), (std::vector<int>{0, 1}));
    EXPECT_EQ(ClearColumns(5), (std::vector<int>{14, 15}));
    EXPECT_EQ(ClearColumns(6), (std::vector<int>{14, 15}));
    EXPECT_TRUE(ClearColumns(7).empty());
}

TEST_F(FogDrawer, TexturesClearByTheirRedChannelButNotOnWorkers) {
    // One white pixel on the left and one black on the right; white clears and black leaves the
    // fog.
    Orvid::Picture picture(2, 1);
    picture.At(0, 0) = {255, 255, 255};
    picture.At(1, 0) = {0, 0, 0};
    FogOfWarShapeTexture shape;
    shape.radius = 2;
    shape.texture = Orvid::New<Orvid::Texture2D>(picture);
    drawer.Draw(shape);
    // Columns 6 to 10 map u from 0 to 1 in quarters: u = 0.5 already falls in the black pixel.
    EXPECT_EQ(ClearColumns(8), (std::vector<int>{6, 7}));
    EXPECT_EQ(At(6, 8), 0);

    // With multithreading the texture is not applied, and the whole box from column 6 to 10 is
    // cleared, corners included.
    Initialise({16, 16}, 16, true);
    drawer.Draw(shape);
    EXPECT_EQ(ClearColumns(8), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(At(10, 10), 0);
}

TEST(FogVectors, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(Vector2i(Vector2{2.5f, -3.5f}), Vector2i(2, -4));
    EXPECT_EQ(Vector2i(Vector2{-2.5f, 0.5f}), Vector2i(-2, 0));
    EXPECT_EQ(Vector3i(Vector3{1.5f, 2.5f, -0.5f}), Vector3i(2, 2, 0));
    Vector3i v{1, 2, 3};
    // Writing through the index must change the named field.
    v[2] = 9;
    EXPECT_EQ(v.z, 9);
    // An index past the end gives y here.
    EXPECT_EQ(Vector2i(4, 6)[5], 6);
    // The two components change places and keep their signs.
    EXPECT_EQ(Vector2i(4, -6).perp(), Vector2i(-6, 4));
    EXPECT_EQ(Vector2i(3, -4).manhattanMagnitude(), 7);
    EXPECT_EQ(Vector2i(3, 4).ToString(), "(3, 4)");
}

TEST(FogConversion, PlanesCellsAndAngles) {
    // Captures messages from the start, so the count of one below also shows that the valid planes
    // logged nothing.
    Orvid::LogCapture capture;
    Vector3 p{1, 2, 3};
    EXPECT_EQ(FogOfWarConversion::WorldToFogPlane(p, FogOfWarPlane::YZ), Vector2(2, 3));
    EXPECT_EQ(FogOfWarConversion::WorldToFogPlane3(p, FogOfWarPlane::XZ), Vector3(1, 3, 2));
    // The third coordinate keeps the height off the plane, which makes the way back exact for all
    // three planes.
    for (auto plane : {FogOfWarPlane::XY, FogOfWarPlane::YZ, FogOfWarPlane::XZ}) {
        Vector3 q = FogOfWarConversion::WorldToFogPlane3(p, plane);
        EXPECT_EQ(FogOfWarConversion::FogPlaneToWorld(q.x, q.y, q.z, plane), p);
    }
    // 7 is none of the planes: the result is a zero vector and one message is logged.
    EXPECT_EQ(FogOfWarConversion::WorldToFogPlane(p, FogOfWarPlane(7)), Vector2());
    ASSERT_EQ(capture.Take().size(), 1u);

    // In x, (2 - 1) × 20 / 10 = 2 cells from the offset, plus 0.4999 × 20 = 9.998. In y, (-1 - 1)
    // × 10 / 10 = -2, plus 4.999.
    Vector2 cell = FogOfWarConversion::WorldToFog(Vector2{2, -1}, {1, 1}, {20, 10}, 10);
    EXPECT_FLOAT_EQ(cell.x, 2 + 9.998f);
    EXPECT_FLOAT_EQ(cell.y, -2 + 4.999f);
    // The way back takes the exact middle, (10, 5), for the offset; with 0.4999 the x result would
    // be 1.001.
    EXPECT_EQ(FogOfWarConversion::FogToWorld({10, 5}, {1, 1}, {20, 10}, 10), Vector2(1, 1));
    // -0.2 goes down to -1, and adding 0.4999 gives -0.5001.
    EXPECT_FLOAT_EQ(FogOfWarConversion::SnapToNearestFogPixel({-0.2f, 3.9f}).x, -0.5001f);

    struct Case {
        Vector2 to;
        float degrees;
    } angles[] = {{{1, 0}, 90}, {{-1, 0}, -90}, {{0, -1}, 180}, {{0, 0}, 0}, {{1, 1}, 45}};
    // Measured from straight up, right is positive and left negative; a zero vector has no
    // direction and gives 0.
    for (auto [to, degrees] : angles) EXPECT_NEAR(FogOfWarUtils::ClockwiseAngle({0, 1}, to), degrees, 1e-4f);
}

}  // namespace
}  // namespace Testing
