/*
 * Checks and stores the points of a line and turns them into one ribbon mesh at each draw. Along
 * maps a point's index to a fraction of the line, WidthAt and ColorAt look that fraction up, and
 * DrawWith hands the position, width and colour of each point to BuildRibbon. Nothing is cached
 * between draws, so a change to a point or a public field shows at the next one.
 */
#include "platform/render/LineRenderer.h"

#include "platform/base/Error.h"
#include "platform/render/Ribbon.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) throw Error("The line has {} points, so there is no point {}", count, index);
}

void CheckCount(size_t count) {
    if (count > LineRenderer::MaxPositions)
        throw Error("A line has at most {} points, not {}", LineRenderer::MaxPositions, count);
}

}  // namespace

ORVID_CLASS(LineRenderer, "Orvid.LineRenderer");

void LineRenderer::Describe(Class<LineRenderer>& type) {
    constexpr Use Both = Stored | Scripted;
    // Stored points pass through SetPositions, so a list over the limit is refused there as well.
    type.Base<Renderer>()
        .Property("positions", &LineRenderer::GetPositions, &LineRenderer::SetPositions, Stored)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace, Both)
        .Field("startWidth", &LineRenderer::startWidth, Both)
        .Field("endWidth", &LineRenderer::endWidth, Both)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier, Both)
        .Field("widthCurve", &LineRenderer::widthCurve, Both)
        .Field("startColor", &LineRenderer::startColor, Both)
        .Field("endColor", &LineRenderer::endColor, Both)
        .Field("colorGradient", &LineRenderer::colorGradient, Both)
        .Property("positionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Method("SetPosition", &LineRenderer::SetPosition)
        .Method("GetPositions", &LineRenderer::GetPositions)
        .Method("SetPositions", &LineRenderer::SetPositions);
}

void LineRenderer::SetPositionCount(int count) {
    // Tested before the cast, since -1 as a size_t would be a huge number and the error would name
    // that instead.
    if (count < 0) throw Error("A line cannot have {} points", count);
    CheckCount(static_cast<size_t>(count));
    positions.resize(static_cast<size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index, PositionCount());
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    CheckIndex(index, PositionCount());
    positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::vector<Vector3> value) {
    // Checked first, so that a refused list leaves the old points in place.
    CheckCount(value.size());
    positions = std::move(value);
}

float LineRenderer::Along(int index) const {
    // Goes by index, not distance: of 5 points, index 1 is at 0.25 however far apart they are. A
    // lone point is at 0, which avoids dividing 0 by 0.
    return PositionCount() < 2 ? 0 : static_cast<float>(index) / static_cast<float>(PositionCount() - 1);
}

float LineRenderer::WidthAt(int index) const {
    CheckIndex(index, PositionCount());
    const float width =
        widthCurve.Keys().empty() ? Lerp(startWidth, endWidth, Along(index)) : widthCurve.Evaluate(Along(index));
    // With widths 1 to 3, no curve keys and a multiplier of 2, point 1 of 5 is 1.5 * 2 = 3 wide.
    return width * widthMultiplier;
}

Color LineRenderer::ColorAt(int index) const {
    CheckIndex(index, PositionCount());
    if (colorGradient.Keys().empty()) return Lerp(startColor, endColor, Along(index));
    return colorGradient.Evaluate(Along(index));
}

void LineRenderer::DrawWith(Painter& painter, Material* material) {
    if (positions.size() < 2) return;
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(positions.size());
    for (int i = 0; i < PositionCount(); ++i)
        ribbon.push_back({positions[static_cast<size_t>(i)], WidthAt(i), ColorAt(i)});
    painter.Draw(BuildRibbon(ribbon), useWorldSpace ? Matrix() : GetTransform().LocalToWorld(), {material});
}

}  // namespace Orvid
