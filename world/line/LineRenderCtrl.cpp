/*
 * Samples the curve at even steps of its parameter and hands all points to the renderer together.
 * SetPos stores the three points before it calls SetLine, which reads them, so SetLine alone draws
 * the stored curve on another renderer. The segment count follows the straight distance between
 * the ends, so a strong bend gets longer segments, not more.
 */
#include "world/line/LineRenderCtrl.h"

#include <cmath>

#include "core/QvBezier.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr float SegmentsPerUnit = 10;

}  // namespace

ORVID_CLASS(LineRenderCtrl, "Morvane.LineRenderCtrl");

void LineRenderCtrl::Describe(Class<LineRenderCtrl>& type) {
    using Self = LineRenderCtrl;
    type.Base<Behaviour>()
        .Field("_target", &Self::_target, Stored)
        .Field("_startPos", &Self::_startPos, Stored)
        .Field("_endPos", &Self::_endPos, Stored)
        .Field("_topPos", &Self::_topPos, Stored)
        .Method("SetPos", &Self::SetPos)
        .Method("SetLine", &Self::SetLine);
}

void LineRenderCtrl::SetPos(Vector3 start, Vector3 end, Vector3 topPos, Transform* tran) {
    _startPos = start;
    _endPos = end;
    _topPos = topPos;
    SetLine(tran ? tran->Owner().GetComponent<LineRenderer>() : nullptr);
}

void LineRenderCtrl::SetLine(LineRenderer* target) {
    _target = target;
    if (!target) return;
    // In the engine's float arithmetic, so that a length of 0.7 makes 7 segments as it reads, not 6.
    const float segments = std::trunc((_startPos - _endPos).Magnitude() * SegmentsPerUnit);
    // Both checks must precede the conversion, which is undefined for a value that no int can
    // hold; an infinite length fails the second one.
    if (std::isnan(segments)) throw Error("a line whose ends are no numbers cannot be drawn");
    if (!(segments < LineRenderer::MaxPositions)) throw Error("a line of {} segments is too long to draw", segments);
    const int count = static_cast<int>(segments);
    // A count of 0 would make t below 0 / 0.
    if (count == 0) return;
    // 7 segments need 8 points, with t running from 0 / 7 to 7 / 7, so both ends are included.
    std::vector<Vector3> points(static_cast<size_t>(count) + 1);
    for (int index = 0; index <= count; ++index) {
        const float t = static_cast<float>(index) / static_cast<float>(count);
        points[static_cast<size_t>(index)] = QvBezier::GetPoint(_startPos, _topPos, _endPos, t);
    }
    target->SetPositions(std::move(points));
}

}  // namespace Morvane
