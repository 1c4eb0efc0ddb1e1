#include "core/QvBezier.h"

#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvBezier, "Morvane.QvBezier");

void QvBezier::Describe(Class<QvBezier>& type) {
    using V = Vector3;
    type.Constructor<>()
        .Constructor<V, V, float>()
        .Constructor<V, V, V, float>()
        .Constructor<V, V, V, V, float>()
        .StaticField("null_v", &null_v)
        .Method("SetCurve", Overload<std::optional<Orvid::Curve>>(&QvBezier::SetCurve))
        .Method("SetCurve", Overload<const std::vector<float>&>(&QvBezier::SetCurve))
        .Method("NextPos", Overload<>(&QvBezier::NextPos))
        .Method("NextPos", Overload<float>(&QvBezier::NextPos))
        .Method("GetVerTexArr", &QvBezier::GetVerTexArr)
        .StaticMethod("GetPoint", Overload<V, V, float>(&GetPoint))
        .StaticMethod("GetPoint", Overload<V, V, V, float>(&GetPoint))
        .StaticMethod("GetPoint", Overload<V, V, V, V, float>(&GetPoint))
        .StaticMethod("GetFirstDerivative", &GetFirstDerivative)
        .StaticMethod("EvalAll", Overload<V, V, int>(&EvalAll))
        .StaticMethod("EvalAll", Overload<V, V, V, int>(&EvalAll))
        .StaticMethod("EvalAll", Overload<V, V, V, V, int>(&EvalAll))
        .StaticMethod("ArrayToCurve", &ArrayToCurve);
}

Vector3 QvBezier::NextPos(float p) const {
    const float t = Curve(p);
    if (p1 == null_v) return GetPoint(start, end, t);
    return p2 == null_v ? GetPoint(start, p1, end, t) : GetPoint(start, p1, p2, end, t);
}

Vector3 QvBezier::NextPos() {
    if (passTime >= pointCount) return null_v;
    passTime += Time::DeltaTime();
    return NextPos(passTime / pointCount);
}

Array<Vector3> QvBezier::GetVerTexArr() {
    if (vertexs) return vertexs;
    std::vector<Vector3> points(CheckCount(TruncateToInt(pointCount)));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = NextPos(static_cast<float>(i) / static_cast<float>(points.size()));
    return vertexs = NewArray(std::move(points));
}

Vector3 QvBezier::GetPoint(Vector3 p0, Vector3 p1, float t) {
    return (1 - t) * p0 + t * p1;
}

Vector3 QvBezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 QvBezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vector3 QvBezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return 3 * GetPoint(p1 - p0, p2 - p1, p3 - p2, t);
}

Array<Vector3> QvBezier::EvalAll(Vector3 start, Vector3 end, int count) {
    return EvalAll(start, end, null_v, count);
}

Array<Vector3> QvBezier::EvalAll(Vector3 start, Vector3 end, Vector3 p1, int count) {
    return EvalAll(start, end, p1, null_v, count);
}

Array<Vector3> QvBezier::EvalAll(Vector3 start, Vector3 end, Vector3 p1, Vector3 p2, int count) {
    return QvBezier(start, end, p1, p2, static_cast<float>(std::max(count, 0))).GetVerTexArr();
}

Orvid::Curve QvBezier::ArrayToCurve(const std::vector<float>& arr) {
    constexpr size_t NumbersInKey = 6;
    if (arr.size() < NumbersInKey) return Orvid::Curve::Linear(0, 0, 1, 1);
    Orvid::Curve result;
    for (size_t at = 0; at + NumbersInKey <= arr.size(); at += NumbersInKey) {
        result.AddKey({arr[at], arr[at + 1], arr[at + 2], arr[at + 3], arr[at + 4], arr[at + 5]});
    }
    return result;
}

}  // namespace Morvane
