/*
 * Checks how a controller lays a quadratic Bezier curve onto a line renderer and when it leaves
 * the line alone. Lua calls SetPos with the curve and the line's transform, and the tests read the
 * points back from the renderer, which keeps them from one call to the next.
 */
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// Takes `top` before `end`, while SetPos and Case have `end` before `top`; swapping them bends the
// curve to the wrong place.
Vector3 Bezier(Vector3 start, Vector3 top, Vector3 end, float t) {
    return start * ((1 - t) * (1 - t)) + top * (2 * (1 - t) * t) + end * (t * t);
}

class CurveLine : public EngineTest {};

TEST_F(CurveLine, TenSegmentsAUnitOnTheBezierAndShortLinesKeepTheirPoints) {
    RunLua(R"(V3 = Orvid.Vector3
              line = Orvid.SceneObject("Line"):AddComponent(Orvid.LineRenderer)
              ctrl = Orvid.SceneObject("Ctrl"):AddComponent(Morvane.LineRenderCtrl))");
    const LineRenderer& line = *SceneObject::Find("Line")->GetComponent<LineRenderer>();
    struct Case {
        Vector3 start, end, top;
        int segments;
    };
    // 1.0 and 0.29 units long: 10 segments, and 2.9 cut down to 2. Lengths of 0.7 and 1.4 in floats are a hair
    // short of them, yet ten times them make 7 and 14 in float arithmetic.
    for (const Case& step :
         {Case{{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, 10}, Case{{2, 1, 0}, {2, 1.29f, 0}, {3, 1, 1}, 2},
          Case{{0, 0, 0}, {0.7f, 0, 0}, {0.35f, -1, 0}, 7}, Case{{1, 0, 0}, {1, 1.4f, 0}, {0, 0.7f, 0}, 14}}) {
        RunLua(fmt::format("ctrl:SetPos(V3({}, {}, {}), V3({}, {}, {}), V3({}, {}, {}), line.transform)", step.start.x,
                           step.start.y, step.start.z, step.end.x, step.end.y, step.end.z, step.top.x, step.top.y,
                           step.top.z));
        // Stops the test on a wrong count, so that the loop below doesn't read points that aren't
        // there.
        ASSERT_EQ(line.GetPositions().size(), static_cast<size_t>(step.segments + 1));
        for (int index = 0; index <= step.segments; ++index) {
            const float t = static_cast<float>(index) / static_cast<float>(step.segments);
            EXPECT_THAT(line.GetPosition(index), IsNear(Bezier(step.start, step.top, step.end, t), 1e-5f)) << index;
        }
    }
    // A length of 0.09 gives 0.9 segments, cut down to 0, so the 14 segments of the last case
    // stay, with their 15 points.
    RunLua("ctrl:SetPos(V3(0, 0, 0), V3(0.09, 0, 0), V3(5, 5, 5), line.transform) ctrl:SetLine(nil)");
    EXPECT_EQ(line.GetPositions().size(), 15u);
    EXPECT_THAT(line.GetPosition(14), IsNear(Vector3(1, 1.4f, 0)));
}

TEST_F(CurveLine, ALineTooLongOrOfNoNumbersIsRefusedAndKeepsItsPoints) {
    // A length of 1e30 is finite, but its square overflows a float, hence the infinite count. The
    // 11 points belong to the valid one-unit line set first, and checking them at the end covers
    // the four refusals together.
    RunLua(R"(V3 = Orvid.Vector3
              line = Orvid.SceneObject("Line"):AddComponent(Orvid.LineRenderer)
              ctrl = Orvid.SceneObject("Ctrl"):AddComponent(Morvane.LineRenderCtrl)
              ctrl:SetPos(V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), line.transform)
              for _, case in ipairs{ { V3(0 / 0, 0, 0), "no numbers" }, { V3(1 / 0, 0, 0), "inf segments" },
                                     { V3(1e30, 0, 0), "inf segments" }, { V3(7000, 0, 0), "70000 segments" } } do
                  raises(case[2], ctrl.SetPos, ctrl, V3(0, 0, 0), case[1], V3(0, 1, 0), line.transform)
              end
              assert(line.positionCount == 11))");
}

}  // namespace
}  // namespace Testing
