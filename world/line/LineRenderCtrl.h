// Fills a line renderer with a quadratic Bézier curve from a start to an end, bent toward a top point, with ten
// segments for each world unit between the two ends.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class LineRenderCtrl final : public Behaviour {
public:
    static void Describe(Class<LineRenderCtrl>& type);

    // Draws on the line renderer of `tran`.
    void SetPos(Vector3 start, Vector3 end, Vector3 topPos, Transform* tran);
    // A line shorter than a segment keeps the points it had.
    void SetLine(LineRenderer* target);

    Handle<LineRenderer> _target;
    Vector3 _startPos, _endPos, _topPos;

protected:
    void Start() override { _target = GetComponent<LineRenderer>(); }
};

}  // namespace Morvane
