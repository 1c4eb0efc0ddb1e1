/*
 * Places colliders in a scene and checks which of them rays and points find, in space and on the
 * plane. Shapes are set up through their transforms, so the expected numbers come from position,
 * rotation and scale together. The two kinds of query differ for a start inside a shape: the
 * spatial ray passes over that shape, while the flat one reports it at distance 0.
 */
#include "platform/physics/Physics.h"

#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Colliders = EngineTest;

TEST_F(Colliders, ARayHitsTheNearestEnabledShapeOfItsMask) {
    auto& box = SceneObject::Create("Box").AddComponent<BoxCollider>();
    box.GetTransform().SetPosition({0, 0, 10});
    box.GetTransform().SetLocalScale({4, 1, 1});
    // The turn lays the side of length 4 along z, so the box reaches from z 8 to 12 and is 1 wide
    // in x.
    box.GetTransform().SetEulerAngles({0, 90, 0});
    auto& ball = SceneObject::Create("Ball").AddComponent<SphereCollider>();
    // A sphere stays round and takes the largest scale: radius 0.5 * 2 = 1, so its near side is at
    // 5 - 1 = 4.
    ball.GetTransform().SetLocalScale({1, 2, 1});
    ball.center = {0, 0, 5};
    ball.Owner().SetLayer(3);
    const Ray ahead;

    EXPECT_EQ(Physics::Raycast(ahead)->collider, &ball);
    EXPECT_FLOAT_EQ(Physics::Raycast(ahead)->distance, 4);
    // Mask 1 admits layer 0 only, which leaves out the ball on layer 3 and reaches the box behind
    // it.
    EXPECT_THAT(Physics::Raycast(ahead, Infinity, 1)->point, IsNear(Vector3(0, 0, 8)));
    EXPECT_THAT(Physics::Raycast(ahead, Infinity, 1)->normal, IsNear(Vector3(0, 0, -1)));
    EXPECT_THAT(box.GetBounds().Size(), IsNear(Vector3(1, 1, 4)));
    EXPECT_FALSE(Physics::Raycast(ahead, 3.9f));
    // At x 1.1 the ray passes both the ball of radius 1 and the box of half width 0.5.
    EXPECT_FALSE(Physics::Raycast({{1.1f, 0, 0}}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}})) << "from inside the box, with the ball behind";

    ball.SetEnabled(false);
    Object::DestroyImmediate(&box.Owner());
    EXPECT_FALSE(Physics::Raycast(ahead));
}

// The notch of the polygon dips to (12, 1), so (12, 2) lies outside although the bounds contain
// it. The disc has radius 1 around (10, 0) and overlaps the polygon at (10.5, 0.5), where it wins
// with z 0 against 2 until mask 1 excludes its UI layer. The turned square reaches sqrt(2), about
// 1.41, along the axes, so it holds (1.3, 0) but not (0.9, 0.9).
TEST_F(Colliders, FlatShapesFollowTheirTransformsAndMayBeConcave) {
    Load(R"({"name": "Notch", "components": [{"type": "Orvid.Transform", "localPosition": [10, 0, 2]},
             {"type": "Orvid.PolygonCollider2D", "points": [[0, 0], [4, 0], [4, 4], [2, 1], [0, 4]]}]})");
    Load(R"({"name": "Disc", "layer": "UI", "components": [{"type": "Orvid.Transform", "localScale": [2, 1, 1]},
             {"type": "Orvid.CircleCollider2D", "offset": [5, 0]}]})");
    Load(R"({"name": "Diamond", "components": [{"type": "Orvid.Transform", "localEulerAngles": [0, 0, 45]},
             {"type": "Orvid.BoxCollider2D", "size": [2, 2]}]})");
    // Ray distances are in world units whatever the length of the direction: from y 9 down to the
    // notch at y 1 is 8, even with direction (0, -3).
    RunLua(R"(
        local P, V2, V3 = Orvid.Physics2D, Orvid.Vector2, Orvid.Vector3
        local function at(x, y, ...) local found = P.OverlapPoint(V2(x, y), ...) return found and found.name end
        expect(at(13, 1), "Notch")
        expect(at(12, 2), nil)
        expect(at(10.5, 0.5), "Disc")
        expect(at(10.5, 0.5, 1), "Notch")
        expect(at(1.3, 0), "Diamond")
        expect(at(0.9, 0.9), nil)
        expect(P.OverlapPoint(V2(13, 1)).bounds.max, V3(14, 4, 2))

        expect(P.Raycast(V2(12, 9), V2(0, -3)).distance, 8, 0.001)
        expect(P.Raycast(V2(5, 0), V2(1, 0)).point, V2(9, 0), 0.001)
        expect(P.Raycast(V2(0, 0), V2(1, 0)).distance, 0)
        expect(P.Raycast(V2(5, 0), V2(1, 0), 3), nil)
    )");

    // Flat shapes are met in the plane of their z, nearest first: the disc at 0 after 10 units,
    // the polygon at 2 after 12. A start at z 3 has both behind it.
    const auto hits = Physics2D::GetRayIntersectionAll({{10.5f, 0.5f, -10}});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Name(), "Disc");
    EXPECT_FLOAT_EQ(hits[1].distance, 12);
    EXPECT_THAT(Physics2D::GetRayIntersectionAll({{10.5f, 0.5f, 3}}), IsEmpty());
}

}  // namespace
}  // namespace Testing
