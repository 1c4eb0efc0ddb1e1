/*
 * Checks the records that describe a strong point's mount points, and the components that tie them
 * to scene objects. Sets are cloned, updated by name, read from a data asset and changed from Lua.
 * A loader then binds each point to a child of the same name, and from there data flows back from
 * the scene: frames copy the child's place into the point. The last test covers two small
 * components that move their own object.
 */
#include <gtest/gtest.h>

#include "second/map/StrongPointLoader.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::MountPoint;
using Zelkin::MountPoints;
using Zelkin::StrongPointLoader;

class StrongPointsTest : public EngineTest {};

TEST_F(StrongPointsTest, ASetClonesWithItsTypeSharedAndUpdatesByName) {
    const Ref<MountPoints> set = New<MountPoints>();
    ASSERT_EQ(set->items.size(), 16u);
    EXPECT_EQ(set->items[5]->name, "MiniIcon");
    EXPECT_EQ(set->items[5]->displayName, "精英/普通");
    EXPECT_EQ(set->items[15]->name, "Reserved5");

    set->name = "Fort";
    set->type->value = 3;
    set->items[0]->position = {1, 2, 3};
    // The target index and the transform are set here to show that a clone leaves them behind: the
    // copy has index 0 and no transform, while the position comes across.
    set->items[0]->targetIndex = 9;
    set->items[0]->transform = &Load(R"({ "name": "Body" })").GetTransform();
    const Ref<MountPoints> copy = set->Clone();
    EXPECT_EQ(copy->name, "Fort");
    // Clone shares the type record itself but makes new items. A change to the type through one
    // set therefore shows in the other, and a change to an item does not.
    EXPECT_EQ(copy->type, set->type);
    EXPECT_NE(copy->items[0], set->items[0]);
    EXPECT_EQ(copy->items[0]->position, Vector3(1, 2, 3));
    EXPECT_EQ(copy->items[0]->targetIndex, 0);
    EXPECT_FALSE(copy->items[0]->transform);

    const Ref<MountPoints> other = New<MountPoints>();
    other->items[1]->scale = {2, 2, 2};
    other->items[1]->enabled = false;
    other->items.push_back(New<MountPoint>("Flag", "旗"));
    // Update takes over the other set's type record and writes its values into the items of the
    // same name. An item with an unknown name is added as a new record, so 16 become 17 and the
    // added one is not the other set's own object.
    copy->Update(other.Get());
    EXPECT_EQ(copy->type, other->type);
    EXPECT_EQ(copy->items[1]->scale, Vector3(2, 2, 2));
    EXPECT_FALSE(copy->items[1]->enabled);
    ASSERT_EQ(copy->items.size(), 17u);
    EXPECT_EQ(copy->items[16]->displayName, "旗");
    EXPECT_NE(copy->items[16], other->items[16]);
    EXPECT_THAT(ErrorOf([&] { copy->Update(nullptr); }), testing::Not(IsEmpty()));

    // Scripts hold the same records.
    RunLua<Varnu::LuaFunction>(R"(return function(set) set.type.name = "Keep"; set.items[0].name = "Core" end)")
        .Call(copy);
    // The script wrote through copy, and the name shows in other because Update left both with one
    // type record. Lists count from 0 in the script, so items[0] is the same item as here.
    EXPECT_EQ(other->type->name, "Keep");
    EXPECT_EQ(copy->items[0]->name, "Core");
}

TEST_F(StrongPointsTest, AHolderReadsItsPointsFromADataAsset) {
    const Ref<Entity> record = ReadRecord({R"({ "type": "Zelkin.StrongPointHolder", "points": [
        { "name": "Gate", "pos": [1, 2, 0], "prefab": "fort_a",
          "mountPoints": { "name": "GateSet", "type": { "name": "Castle", "value": 2, "subType": 1 },
            "items": [ { "name": "Main", "displayName": "主体", "scale": [2, 2, 2], "enabled": false } ] } } ] })",
                                           "points.asset", assets});
    const auto* holder = record.As<Zelkin::StrongPointHolder>();
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->points.size(), 1u);
    const Zelkin::StrongPoint& gate = *holder->points[0];
    EXPECT_EQ(gate.prefab, "fort_a");
    EXPECT_EQ(gate.mountPoints->type->subType, 1);
    // The list in the asset replaces the 16 items that a new set starts with; it is not merged
    // into them.
    ASSERT_EQ(gate.mountPoints->items.size(), 1u);
    EXPECT_FALSE(gate.mountPoints->items[0]->enabled);
    EXPECT_EQ(gate.mountPoints->items[0]->scale, Vector3(2, 2, 2));
}

TEST_F(StrongPointsTest, MountPointsAttachToChildrenOfTheirNamesAndFollowThem) {
    SceneObject& fort = Load(R"({ "name": "Fort", "components": [ { "type": "Orvid.UI.Rect" } ],
        "children": [ { "name": "Main", "components": [ { "type": "Orvid.Transform", "localPosition": [5, 6, 0] } ] } ] })");
    auto& loader = StrongPointLoader::Get(&fort);
    // The first Get adds the loader, since the fort was loaded without one. Later calls must find
    // that one, or the fort would hold two sets of points.
    EXPECT_EQ(&StrongPointLoader::Get(&fort), &loader);
    MountPoints& points = *loader.mountPoints;
    points.items[1]->position = {7, 8, 0};
    points.items[2]->enabled = false;
    points.Attach(&fort.GetTransform());
    // The fort already has a child named Main, so Attach binds that one and creates the other 15.
    // A created child takes the point's position, and a disabled point leaves its object inactive.
    ASSERT_EQ(fort.Children().size(), 16u);
    EXPECT_EQ(points.items[0]->transform->Owner().Path(), "Fort/Main");
    EXPECT_EQ(points.items[1]->transform->LocalPosition(), Vector3(7, 8, 0));
    EXPECT_FALSE(points.items[2]->transform->Owner().ActiveSelf());

    // Moving a mount object in the scene moves its point.
    points.items[0]->transform->SetLocalPosition({1, 1, 0});
    points.items[0]->transform->SetLocalScale({3, 3, 3});
    Frames();
    EXPECT_EQ(points.items[0]->position, Vector3(1, 1, 0));
    EXPECT_EQ(points.items[0]->scale, Vector3(3, 3, 3));

    points.Dettach(nullptr);
    // Detaching removes every bound child, Main included, although Main was in the scene before
    // Attach.
    EXPECT_TRUE(fort.Children().empty());
    EXPECT_FALSE(points.items[0]->transform);

    // An unbound point finds its child by name on the next frame.
    Load(R"({ "name": "Shield" })", &fort.GetTransform());
    Frames();
    EXPECT_EQ(points.items[1]->transform->Owner().Path(), "Fort/Shield");

    // Names are not paths: a point named like a grandchild's path, or with no name, binds nothing, not a grandchild
    // and not the strong point itself, which detaching would then destroy.
    Load(R"({ "name": "Lock", "children": [ { "name": "Inner" } ] })", &fort.GetTransform());
    points.items[3]->name = "Lock/Inner";
    points.items[4]->name = "";
    Frames();
    EXPECT_FALSE(points.items[3]->transform);
    EXPECT_FALSE(points.items[4]->transform);
    // The handle shows whether the fort outlives the detach.
    const Handle<SceneObject> held = &fort;
    points.Dettach(nullptr);
    EXPECT_TRUE(held);
}

TEST_F(StrongPointsTest, ThePositionHelperAndTheTurnerMoveTheirObjects) {
    SceneObject& marker = Load(R"({ "name": "Marker", "components": [ { "type": "Zelkin.PosHelper" } ] })");
    auto& helper = *marker.GetComponent<Zelkin::PosHelper>();
    helper.SetLPos(1, 2, 3);
    // The form with two arguments leaves z alone, so the 3 from the call before remains.
    helper.SetLPos(4, 5);
    EXPECT_EQ(Vector3(helper.GetLPosX(), helper.GetLPosY(), helper.GetLPosZ()), Vector3(4, 5, 3));
    helper.SetLPosInvalid();
    EXPECT_EQ(helper.GetLPosX(), -49600);

    // One step each frame: 10 degrees outside the slow arc and 1 inside it, the yaw read from 0 up to 360.
    SceneObject& moon = Load(R"({ "name": "Moon", "components": [
        { "type": "Orvid.Transform", "localPosition": [0, 0, 10], "localEulerAngles": [0, 225, 0] },
        { "type": "Zelkin.RotateRound" } ] })");
    auto& turner = *moon.GetComponent<Zelkin::RotateRound>();
    // The step goes by the yaw before the turn: 225 and 235 lie outside the slow arc and add 10,
    // while 245 lies inside it and adds 1.
    const float expected[] = {235, 245, 246};
    for (const float yaw : expected) {
        Frames();
        EXPECT_NEAR(moon.GetTransform().LocalEulerAngles().y, yaw, 1e-3f);
    }
    EXPECT_EQ(turner.cStepA, 1);
    // The object turns about the origin, so its distance of 10 must not drift.
    EXPECT_NEAR(moon.GetTransform().LocalPosition().Magnitude(), 10, 1e-4f);
    // 359.5 is still in the slow arc: one degree takes it over the full turn to 0.5. That is
    // outside the arc, so the next step is 10 again.
    moon.GetTransform().SetLocalEulerAngles({0, 359.5f, 0});
    Frames();
    EXPECT_NEAR(moon.GetTransform().LocalEulerAngles().y, 0.5f, 1e-3f);
    Frames();
    EXPECT_NEAR(moon.GetTransform().LocalEulerAngles().y, 10.5f, 1e-3f);
}

}  // namespace
}  // namespace Testing
