// A Bezier curve: a line, or a quadratic or cubic curve, by how many of its control points are set.
#pragma once

#include "core/Platform.h"
#include "platform/base/Curve.h"
#include "platform/base/Vector.h"

namespace Morvane {

class QvBezier : public Entity {
public:
    static void Describe(Class<QvBezier>& type);

    // Marks a control point that is not set, and the end of the timed walk.
    static inline Vector3 null_v{-99999, -99999, -99999};

    // vertexCount is the number of sample points, and also the seconds that the timed walk takes.
    QvBezier() = default;
    QvBezier(Vector3 start, Vector3 end, float vertexCount) : QvBezier(start, end, null_v, vertexCount) {}
    QvBezier(Vector3 start, Vector3 end, Vector3 p1, float vertexCount)
        : QvBezier(start, end, p1, null_v, vertexCount) {}
    QvBezier(Vector3 start, Vector3 end, Vector3 p1, Vector3 p2, float vertexCount)
        : start(start), end(end), p1(p1), p2(p2), pointCount(vertexCount) {}

    // The easing that a parameter passes through.
    void SetCurve(std::optional<Orvid::Curve> easing) { curve = std::move(easing); }
    void SetCurve(const std::vector<float>& data) { curve = ArrayToCurve(data); }
    float Curve(float f) const { return curve ? curve->Evaluate(f) : f; }

    // The parameter is not clamped.
    Vector3 NextPos(float p) const;
    // Walks on by the frame's time. The last step may pass the end; after it comes null_v.
    Vector3 NextPos();
    // Evenly spaced samples without the end point, made once.
    Array<Vector3> GetVerTexArr();
    // Everything but the point count.
    void clear() { *this = QvBezier({}, {}, pointCount); }

    static Vector3 GetPoint(Vector3 p0, Vector3 p1, float t);
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    // As GetVerTexArr, but a negative count gives no points.
    static Array<Vector3> EvalAll(Vector3 start, Vector3 end, int count);
    static Array<Vector3> EvalAll(Vector3 start, Vector3 end, Vector3 p1, int count);
    static Array<Vector3> EvalAll(Vector3 start, Vector3 end, Vector3 p1, Vector3 p2, int count);
    // Six numbers for each key: time, value, the two tangents and their weights. Without a key, the identity.
    static Orvid::Curve ArrayToCurve(const std::vector<float>& arr);

private:
    Array<Vector3> vertexs;
    Vector3 start, end;
    Vector3 p1 = null_v, p2 = null_v;
    float pointCount = 0;
    float passTime = 0;
    std::optional<Orvid::Curve> curve;
};

}  // namespace Morvane
