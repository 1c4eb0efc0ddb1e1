// Decimal rounding, and where a line meets a plane.
#pragma once

#include "core/Platform.h"
#include "platform/base/Vector.h"

namespace Morvane {

class QvMath {
public:
    static void Describe(Class<QvMath>& type);

    // To 0 to 15 decimal places; a half goes away from zero.
    static float Float45dot(float f, int dotCnt);
    // Throws for a line that is parallel to the plane.
    static Vector3 CalPlaneLineIntersectPoint(Vector3 planeNormal, Vector3 planePoint, Vector3 lineDirection,
                                              Vector3 linePoint);
};

}  // namespace Morvane
