/*
 * Draws lines under a pixel camera and measures them by columns: the count of lit pixels gives the
 * thickness and the lowest lit one the place. The lines run level and no two share a measured
 * column, so a column shows a single line. Each change to a line needs another frame before it can
 * be measured. The last test covers the script side, with its point indexes and errors.
 */
#include "platform/render/LineRenderer.h"

#include "platform/types/Class.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;

class Lines : public ScreenTest {
protected:
    // The lit pixels of a column of the screen.
    static int HeightAt(int x) {
        int height = 0;
        // Adds one for each pixel that is not black, so gaps in a column would go unnoticed.
        for (int y = 0; y < 64; ++y) height += Pixel(x, y) != Black;
        return height;
    }
    // The lowest lit pixel of a column, or -1.
    static int BottomAt(int x) {
        for (int y = 0; y < 64; ++y) {
            if (Pixel(x, y) != Black) return y;
        }
        return -1;
    }
};

TEST_F(Lines, EachPointHasItsOwnWidthAndColour) {
    AddPixelCamera();
    LineRenderer& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{4, 32, 0}, {32, 32, 0}, {60, 32, 0}});
    // Keys sit at fractions of the line's length: 0.5 is the middle point at x 32, where the width
    // is 20.
    line.widthCurve = Curve({{0, 4, 0, 0}, {0.5f, 20, 0, 0}, {1, 4, 0, 0}});
    line.colorGradient = Gradient({{Color(1, 0, 0), 0}, {Color(0, 1, 0), 0.5f}, {Color(0, 0, 1), 1}});
    Frames();
    // Column 5 is a little inside the line, which starts at x 4, so width and colour have already
    // begun to change towards the middle; hence the tolerance.
    EXPECT_NEAR(HeightAt(5), 4, 1);
    EXPECT_EQ(HeightAt(32), 20);
    EXPECT_NEAR(HeightAt(59), 4, 1);
    EXPECT_THAT(Pixel(5, 32), IsColor(Red, 20));
    EXPECT_THAT(Pixel(32, 32), IsColor(Green, 10));
    EXPECT_THAT(Pixel(59, 32), IsColor(Blue, 20));
    // Nothing is drawn before the first point, so the ends have no caps.
    EXPECT_EQ(HeightAt(2), 0);

    // Without a curve and a gradient the ends are blended.
    line.widthCurve = {};
    line.colorGradient = {};
    line.startWidth = 2;
    line.endWidth = 10;
    line.startColor = line.endColor = Color(1, 1, 0);
    Frames();
    // Halfway between the widths 2 and 10 lies 6.
    EXPECT_EQ(HeightAt(32), 6);
    EXPECT_THAT(Pixel(32, 32), IsColor({255, 255, 0}));
    line.widthMultiplier = 2;
    Frames();
    EXPECT_EQ(HeightAt(32), 12) << "the multiplier scales the blended widths too";
}

TEST_F(Lines, AWorldLineStaysWhereALocalOneGoesWithItsObject) {
    AddPixelCamera();
    const auto lineAt = [](float y, bool isWorld) -> LineRenderer& {
        LineRenderer& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
        line.SetPositions({{10, y, 0}, {30, y, 0}});
        line.startWidth = line.endWidth = 2;
        line.useWorldSpace = isWorld;
        // Position and scale are set for both lines, so the world line proves that it ignores
        // them.
        line.GetTransform().SetPosition({30, 20, 0});
        line.GetTransform().SetLocalScale({1, 2, 1});
        return line;
    };
    lineAt(10, true);
    lineAt(10, false);
    Frames();
    // Width 2 around y 10 covers rows 9 and 10.
    EXPECT_EQ(BottomAt(20), 9);
    EXPECT_EQ(HeightAt(20), 2);
    // Moved by (30, 20), and twice as high and thick.
    EXPECT_EQ(BottomAt(50), 38);
    EXPECT_EQ(HeightAt(50), 4);
}

TEST_F(Lines, ScriptsSetPointsAndGetErrorsForWrongOnes) {
    AddPixelCamera();
    // Points are counted from 0, and a new line has two of them, the second at (0, 0, 1). Raising
    // the count keeps the old points, while SetPositions replaces them all and sets the count to
    // the length of its list. A gradient with one key has that colour everywhere. The script still
    // holds the line after its object is destroyed, and using it then raises an error.
    RunLua(R"(
        local line = Orvid.SceneObject("Line"):AddComponent(Orvid.LineRenderer)
        expect(line.positionCount, 2)
        line.positionCount = 3
        line:SetPosition(2, Orvid.Vector3(1, 2, 3))
        expect(line:GetPosition(2), Orvid.Vector3(1, 2, 3))
        expect(line:GetPosition(1), Orvid.Vector3(0, 0, 1))
        line:SetPositions({ Orvid.Vector3(1, 0, 0) })
        expect(line.positionCount, 1)
        raises("no point 1", line.SetPosition, line, 1, Orvid.Vector3(0, 0, 0))
        raises("no point -1", line.GetPosition, line, -1)
        raises("cannot have -1 points", function() line.positionCount = -1 end)
        raises("at most", function() line.positionCount = 1e9 end)
        line.colorGradient = Orvid.Gradient({ Orvid.GradientKey(Orvid.Color(1, 0, 0, 1), 0) })
        expect(line.colorGradient:Evaluate(0.5), Orvid.Color(1, 0, 0, 1))
        Orvid.Object.DestroyImmediate(line.sceneObject)
        raises("", line.SetPosition, line, 0, Orvid.Vector3(0, 0, 0))
    )");
    // Runs a frame after the line is gone, so that drawing without it is covered too.
    Frames();
}

}  // namespace
}  // namespace Testing
