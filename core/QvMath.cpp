#include "core/QvMath.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvMath, "Morvane.QvMath");

void QvMath::Describe(Class<QvMath>& type) {
    type.Constructor<>()
        .StaticMethod("Float45dot", &Float45dot)
        .StaticMethod("CalPlaneLineIntersectPoint", &CalPlaneLineIntersectPoint);
}

float QvMath::Float45dot(float f, int dotCnt) {
    constexpr int MostPlaces = 15;
    if (dotCnt < 0 || dotCnt > MostPlaces)
        throw Error("{} decimal places are out of range (0 to {})", dotCnt, MostPlaces);
    const double scale = std::pow(10.0, dotCnt);
    return static_cast<float>(std::round(f * scale) / scale);
}

Vector3 QvMath::CalPlaneLineIntersectPoint(Vector3 planeNormal, Vector3 planePoint, Vector3 lineDirection,
                                           Vector3 linePoint) {
    const float approach = Vector3::Dot(planeNormal, lineDirection);
    if (approach == 0) throw Error("直线与平面平行，无交点");
    return linePoint + lineDirection * (Vector3::Dot(planeNormal, planePoint - linePoint) / approach);
}

}  // namespace Morvane
