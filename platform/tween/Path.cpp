#include "platform/tween/Path.h"

#include <algorithm>

#include "platform/types/Class.h"

namespace Tween {

using namespace Orvid;

namespace {

// Enough for any path a screen can show; it keeps a script's number from filling the memory.
constexpr int MaxResolution = 1000;

}  // namespace

ORVID_ENUM(PathType, "Tween.PathType", Linear, CatmullRom);

Path::Path(std::vector<Vector3> points, PathType type, int resolution) {
    if (type == PathType::CatmullRom && points.size() > 2) {
        SampleCurve(points, std::clamp(resolution, 1, MaxResolution));
    } else {
        corners = std::move(points);
    }
    float total = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (i > 0) total += Vector3::Distance(corners[i - 1], corners[i]);
        lengths.push_back(total);
    }
}

Vector3 Path::At(float progress) const {
    if (corners.empty()) return {};
    // A path through points that are no numbers has no length to walk.
    if (!(progress > 0) || !(Length() > 0) || !std::isfinite(Length())) {
        return progress >= 1 ? corners.back() : corners.front();
    }
    if (progress >= 1) return corners.back();
    const float distance = progress * Length();
    const size_t end = std::upper_bound(lengths.begin(), lengths.end(), distance) - lengths.begin();
    if (end == 0) return corners.front();
    if (end >= corners.size()) return corners.back();
    const float piece = lengths[end] - lengths[end - 1];
    const float along = piece > 0 ? (distance - lengths[end - 1]) / piece : 1;
    return LerpUnclamped(corners[end - 1], corners[end], along);
}

// The ends are continued by repeating them, so the curve starts and stops along its first and last piece.
void Path::SampleCurve(const std::vector<Vector3>& points, int resolution) {
    const size_t last = points.size() - 1;
    corners.push_back(points.front());
    for (size_t i = 0; i < last; ++i) {
        const Vector3 before = points[i == 0 ? 0 : i - 1];
        const Vector3 after = points[std::min(i + 2, last)];
        for (int step = 1; step <= resolution; ++step) {
            corners.push_back(CatmullRom(before, points[i], points[i + 1], after,
                                         static_cast<float>(step) / static_cast<float>(resolution)));
        }
    }
}

Vector3 Path::CatmullRom(Vector3 before, Vector3 from, Vector3 to, Vector3 after, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2 * from) + (to - before) * t + (2 * before - 5 * from + 4 * to - after) * t2 +
                   (3 * from - before - 3 * to + after) * t3);
}

}  // namespace Tween
