/*
 * Checks how a unit turns its settings and surroundings into a shape for the fog to draw, and how
 * colliders become rectangles of cells. Walls are placed on one layer, and lines of sight are
 * worked out against it as rays or, in cell mode, as a table of visible cells. Several tests ask
 * the unit for its shape directly; others run frames and read the fog. The map is centred on the
 * origin with one cell per world unit, so a cell coordinate is the world coordinate plus 64.
 */
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "second/fog/ColliderFogRect.h"
#include "second/fog/FogOfWar.h"
#include "second/fog/FogOfWarUnit.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Quilm;

// Layers have a number while masks have a bit for each, so layer 8 is bit 256. Tests use 1 << 3 as
// a mask that misses the walls.
constexpr int WallLayer = 8, WallMask = 1 << WallLayer;

// A fog of 128 cells over 128 world units centred on the origin of the XY plane, seen through 2D physics.
class FogUnits : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fog = &SceneObject::Create("Fog").AddComponent<FogOfWar>();
        fog->plane = FogOfWarPlane::XY;
        fog->physics = FogOfWarPhysics::Physics2D;
        fog->fadeSpeed = 0;
        fog->Reinitialize();
    }

    FogOfWarUnit& AddUnit(Vector3 position, float radius = 5) {
        SceneObject& object = SceneObject::Create("Unit");
        object.GetTransform().SetPosition(position);
        auto& unit = object.AddComponent<FogOfWarUnit>();
        unit.radius = radius;
        return unit;
    }

    // A wall of 2D physics, one unit thick, from `low` to `high`.
    BoxCollider2D& AddWall2D(Vector2 low, Vector2 high) {
        SceneObject& object = SceneObject::Create("Wall");
        object.SetLayer(WallLayer);
        // The object stands in the middle and the collider has the full extent: corners (2, -10)
        // and (3, 10) give the centre (2.5, 0) and the size (1, 20).
        object.GetTransform().SetPosition(Vector3((low + high) / 2, 0));
        auto& wall = object.AddComponent<BoxCollider2D>();
        wall.size = high - low;
        return wall;
    }

    FogOfWar* fog = nullptr;
};

TEST_F(FogUnits, RaysStopAtWallsAndReachThePenetrationPastThem) {
    AddWall2D({2, -10}, {3, 10});
    std::vector<float> rays(FogOfWarUnit::RayCount);
    EXPECT_TRUE(FogOfWarUnit::CalculateLineOfSight2D({0, 0}, 5, 0.5f, WallMask, rays));
    // Rays run clockwise from up, a quarter turn being 64 of them, and hold the visible part of
    // the radius. Here that is (2 + 0.5) / 5 = 0.5.
    EXPECT_FLOAT_EQ(rays[64], 0.5f) << "toward +x: hit at 2, plus 0.5, of 5";
    EXPECT_FLOAT_EQ(rays[0], 1) << "up, past the wall";
    EXPECT_FLOAT_EQ(rays[192], 1) << "toward -x";
    // The same array is passed again, so the 0.5 from the first call has to be overwritten with 1
    // even though nothing is hit.
    EXPECT_FALSE(FogOfWarUnit::CalculateLineOfSight2D({0, 0}, 5, 0, 1 << 3, rays)) << "another layer";
    EXPECT_THAT(rays, testing::Each(1.0f));

    SceneObject& block = SceneObject::Create("Block");
    block.SetLayer(WallLayer);
    // The block is 2 deep around z = 3 and so begins at z = 2, which gives 2 / 5 = 0.4. The last
    // vector passed below is the direction of ray 0.
    block.GetTransform().SetPosition({0, 0, 3});
    block.AddComponent<BoxCollider>().size = {20, 20, 2};
    EXPECT_TRUE(FogOfWarUnit::CalculateLineOfSight3D({0, 0, 0}, 5, 0, WallMask, rays, {0, 1, 0}, {0, 0, 1}));
    EXPECT_FLOAT_EQ(rays[0], 0.4f) << "along +z the block begins at 2";
    EXPECT_FLOAT_EQ(rays[128], 1) << "along -z";
}

TEST_F(FogUnits, ALineOfSightMaskChoosesThePhysicsAndThePlane) {
    AddWall2D({2, -10}, {3, 10});
    auto& unit = AddUnit({0, 0, 0});
    EXPECT_EQ(unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY)->lineOfSight, nullptr)
        << "a mask of 0 sees everything";
    unit.lineOfSightMask = WallMask;
    // The array is present just when something blocks the view. A null one means that the whole
    // shape is visible, which is also the answer for a mask that hits nothing.
    const auto shape = unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY);
    ASSERT_NE(shape->lineOfSight, nullptr);
    EXPECT_FLOAT_EQ((*shape->lineOfSight)[64], 0.4f);
    EXPECT_EQ(unit.GetShape(*fog, FogOfWarPhysics::Physics3D, FogOfWarPlane::YZ)->lineOfSight, nullptr);
    EXPECT_EQ(unit.GetShape(*fog, FogOfWarPhysics::Physics3D, FogOfWarPlane::XY)->lineOfSight, nullptr)
        << "nothing of 3D physics blocks it";
    unit.lineOfSightMask = 1 << 3;
    EXPECT_EQ(unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY)->lineOfSight, nullptr);
}

TEST_F(FogUnits, AWallKeepsTheFogBehindIt) {
    AddWall2D({3, -20}, {4, 20});
    AddUnit({0, 0, 0}, 10).lineOfSightMask = WallMask;
    Frames(1);
    EXPECT_EQ(fog->GetFogValue({-8, 0, 0}), 0);
    EXPECT_EQ(fog->GetFogValue({2, 0, 0}), 0);
    // This point is 6 from the eye and well within the radius of 10, so the wall alone keeps it
    // fogged.
    EXPECT_EQ(fog->GetFogValue({6, 0, 0}), 255) << "behind the wall";
    EXPECT_EQ(fog->GetFogValue({0, 8, 0}), 0);
}

TEST_F(FogUnits, CellsBehindAWallAreHiddenInCellMode) {
    AddWall2D({2, -10}, {3, 10});
    auto& unit = AddUnit({0.2f, 0.2f, 0}, 4);
    unit.cellBased = true;
    unit.lineOfSightMask = WallMask;
    const auto shape = unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY);
    // Cell mode fills the table of cells in place of the rays.
    ASSERT_EQ(shape->lineOfSight, nullptr);
    const auto& cells = *shape->visibleCells;
    ASSERT_EQ(cells.size(), 81u);
    // The table is a square of 2 * 4 + 1 = 9 cells a side with the eye in the middle, so offset
    // (0, 0) is entry 4 * 9 + 4 = 40. Offsets run from -4 to 4.
    const auto cell = [&](int x, int y) { return static_cast<bool>(cells[(y + 4) * 9 + (x + 4)]); };
    EXPECT_TRUE(cell(0, 0)) << "the eye's own cell, with a ray of no direction";
    EXPECT_TRUE(cell(-3, 0));
    EXPECT_TRUE(cell(2, 0)) << "drawn 0.55 toward the eye, the wall's cell stays in sight";
    EXPECT_FALSE(cell(4, 0)) << "behind the wall";
    // The corner is about 5.7 cells away, so the square is larger than the circle that can be
    // seen.
    EXPECT_FALSE(cell(-4, -4)) << "beyond the radius";

    EXPECT_EQ(unit.GetShape(*fog, FogOfWarPhysics::Physics3D, FogOfWarPlane::XY)->visibleCells, nullptr);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Physics3D is not supported with cells!"));
}

TEST_F(FogUnits, ShapesCarryTheUnitsSettingsAndFacing) {
    auto& unit = AddUnit({10.3f, 0, 0});
    unit.innerRadius = 0.25f;
    unit.angle = 60;
    unit.offset = {1, 2};
    unit.GetTransform().SetEulerAngles({0, 0, -90});
    auto shape = unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY);
    // A cast to a reference throws std::bad_cast for another type, so a wrong shape fails the test
    // here rather than further on.
    const auto& circle = dynamic_cast<const FogOfWarShapeCircle&>(*shape);
    EXPECT_FLOAT_EQ(circle.innerRadius, 0.25f);
    EXPECT_FLOAT_EQ(circle.angle, 60);
    EXPECT_EQ(circle.falloff, 0);
    EXPECT_NEAR(circle.foward.x, 1, 1e-5f) << "the up vector on the XY plane, turned clockwise";
    EXPECT_NEAR(circle.foward.y, 0, 1e-5f);
    EXPECT_EQ(circle.offset, Vector2(1, 2));
    EXPECT_FLOAT_EQ(circle.eyePosition.x, 10.3f);

    // The eye at 10.3 is at 74.3 in cells and moves to just below the middle of cell 74, which is
    // 10.5 in the world. Small movements within a cell then leave the drawn shape alone.
    unit.antiFlicker = true;
    EXPECT_NEAR(unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY)->eyePosition.x, 10.4999f, 1e-4f)
        << "the middle of cell 74";
    unit.shapeType = FogOfWarShapeType::Box;
    EXPECT_NE(dynamic_cast<FogOfWarShapeBox*>(unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY).Get()),
              nullptr);
    unit.shapeType = FogOfWarShapeType::Texture;
    // A unit may thus have no shape at all, and a caller must test the result before using it.
    EXPECT_EQ(unit.GetShape(*fog, FogOfWarPhysics::Physics2D, FogOfWarPlane::XY), nullptr) << "no texture";
}

TEST_F(FogUnits, UnitsStandInTheListWhileEnabled) {
    auto& unit = AddUnit({0, 0, 0});
    // This is a reference to the live list, so the checks below see units come and go without
    // fetching it again.
    auto& units = FogOfWarUnit::registeredUnits();
    EXPECT_EQ(units.size(), 1u);
    unit.SetEnabled(false);
    EXPECT_TRUE(units.empty());
    unit.SetEnabled(true);
    AddUnit({20, 0, 0});
    // Destroy does not take effect at once, unlike DestroyImmediate, so frames run before the list
    // is counted.
    Object::Destroy(&unit.Owner());
    Frames(2);
    EXPECT_EQ(units.size(), 1u);
    EXPECT_EQ(fog->GetFogValue({20, 0, 0}), 0);

    // Scripts see the list, and fill a shape of their own from a unit.
    Lua().Publish("fog", fog);
    // Indices start at 0 here, unlike in a plain Lua table. The remaining unit is the one at x =
    // 20 with the default radius of 5.
    RunLua(R"(
        local Unit = Varnu.FindType("Quilm.FogOfWarUnit")
        assert(#Unit.registeredUnits == 1)
        local shape = Varnu.FindType("Quilm.FogOfWarShapeBox")()
        Unit.registeredUnits[0]:FillShape(fog, shape)
        assert(shape.eyePosition.x == 20 and shape.radius == 5)
    )");
}

TEST_F(FogUnits, SignIsZeroNearZero) {
    struct Case {
        float v, sign;
    };
    // Zero within eight of the smallest positive floats, which lie below the normal ones.
    const float smallest = std::numeric_limits<float>::denorm_min();
    // 1e-40 is also below the normal floats but is about 71,000 times the smallest one, so it
    // keeps its sign. The zero band is far narrower than the subnormal range.
    for (const Case& c : {Case{0, 0}, Case{-0.0f, 0}, Case{7 * smallest, 0}, Case{-7 * smallest, 0}, Case{1e-40f, 1},
                          Case{-1e-40f, -1}, Case{1e-30f, 1}, Case{-3, -1}, Case{2, 1}}) {
        EXPECT_EQ(FogOfWarUnit::Sign(c.v), c.sign) << c.v;
    }
}

TEST_F(FogUnits, ColliderRectanglesCoverTheCellsUnderTheirBounds) {
    auto& wall = AddWall2D({2, -4}, {6, 4});
    const ColliderFogRect rect(wall, *fog);
    // The wall from (2, -4) to (6, 4) moves by 64 to cells (66, 60) to (70, 68), which makes the
    // size (4, 8).
    EXPECT_EQ(rect.position, Vector2i(66, 60));
    EXPECT_EQ(rect.size, Vector2i(4, 8));
    ColliderFogRectList list;
    EXPECT_THROW(list.Add({Handle<Collider2D>(&wall)}), Error) << "no fog component";
    // The list needs the fog to turn bounds into cells, so it must be set before Add.
    list.fogOfWar = fog;
    list.Add({Handle<Collider2D>(&wall), Handle<Collider2D>(&wall)});
    list.Optimise();
    // The same collider was added twice, and Optimise folds the equal rectangles into one.
    EXPECT_EQ(list.rects.size(), 1u);
    // The upper edge counts as inside: 60 + 8 = 68.
    EXPECT_TRUE(list.Contains({66, 68}));
}

}  // namespace
}  // namespace Testing
