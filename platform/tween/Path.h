// A line through points, walked at an even speed: straight between them, or a Catmull-Rom curve through them.
#pragma once

#include <vector>

#include "platform/base/Vector.h"

namespace Tween {

enum class PathType { Linear, CatmullRom };

class Path {
public:
    // A curve is cut into `resolution` straight pieces between each two points; at least one.
    Path(std::vector<Orvid::Vector3> points, PathType type, int resolution);

    // From the first point at 0 to the last at 1, at an even speed. Beyond either end it stays at the end.
    Orvid::Vector3 At(float progress) const;
    float Length() const { return lengths.empty() ? 0 : lengths.back(); }

private:
    static Orvid::Vector3 CatmullRom(Orvid::Vector3 before, Orvid::Vector3 from, Orvid::Vector3 to,
                                     Orvid::Vector3 after, float t);
    void SampleCurve(const std::vector<Orvid::Vector3>& points, int resolution);

    std::vector<Orvid::Vector3> corners;
    std::vector<float> lengths;  // From the first corner to each one.
};

}  // namespace Tween
