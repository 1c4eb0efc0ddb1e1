/*
 * Checks fog rectangles, given as position and size: containment, moving or extending single
 * edges, and dropping the rectangles of a list that others cover.
 */
#include <gtest/gtest.h>

#include "second/fog/ColliderFogRect.h"

namespace Testing {
namespace {

using namespace Quilm;

TEST(ColliderFogRect, EdgesAreInclusiveAndMoveIndependently) {
    // Spans x 2 to 6 and y 3 to 5. A circle at (4, 4) with radius 1 just fits; radius 2 would need
    // y 2 to 6.
    ColliderFogRect rect({2, 3}, {4, 2});
    EXPECT_TRUE(rect.Contains(Vector2i{6, 5}));
    EXPECT_FALSE(rect.Contains(Vector2i{7, 5}));
    EXPECT_TRUE(rect.ContainsCircle({4, 4}, 1));
    EXPECT_FALSE(rect.ContainsCircle({4, 4}, 2));
    // The opposite edge stays at 6, so the width grows from 4 to 6.
    rect.SetXMin(0);
    EXPECT_EQ(rect, ColliderFogRect({0, 3}, {6, 2}));
    rect.SetYMax(9);
    EXPECT_EQ(rect, ColliderFogRect({0, 3}, {6, 6}));
    EXPECT_EQ(rect.center(), Orvid::Vector2(3, 6));
}

TEST(ColliderFogRect, ExtendingPushesOnlyTheEdgesBeyondThePoint) {
    ColliderFogRect rect({2, 2}, {4, 4});
    // The circle reaches from x -1 to 9, hence width 10; its top, 1 + 5 = 6, equals the present
    // one.
    rect.ExtendToCircleEdge({4, 1}, 5);  // below the rectangle: its bottom edge stays
    EXPECT_EQ(rect, ColliderFogRect({-1, 2}, {10, 4}));
}

TEST(ColliderFogRect, OptimisingKeepsOneOfTwoEqualRectangles) {
    ColliderFogRectList list;
    // (5, 5) to (6, 6) lies within (4, 4) to (7, 7), and (1, 1) to (2, 2) within the first.
    list.rects = {{{0, 0}, {2, 2}}, {{5, 5}, {1, 1}}, {{0, 0}, {2, 2}}, {{1, 1}, {1, 1}}, {{4, 4}, {3, 3}}};
    list.Optimise();
    EXPECT_EQ(list.rects, (std::vector<ColliderFogRect>{{{0, 0}, {2, 2}}, {{4, 4}, {3, 3}}}));
    EXPECT_TRUE(list.Contains({7, 7}));
    EXPECT_FALSE(list.Contains({3, 3}));
}

}  // namespace
}  // namespace Testing
