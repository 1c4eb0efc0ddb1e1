#include "second/fog/ColliderFogRect.h"

#include <algorithm>

namespace Quilm {

void ColliderFogRect::SetXMin(int value) {
    int right = xMax();
    position.x = value;
    size.x = right - value;
}

void ColliderFogRect::SetYMin(int value) {
    int top = yMax();
    position.y = value;
    size.y = top - value;
}

bool ColliderFogRect::Contains(Vector2i p) const {
    return xMin() <= p.x && p.x <= xMax() && yMin() <= p.y && p.y <= yMax();
}

bool ColliderFogRect::Contains(const ColliderFogRect& other) const {
    return xMin() <= other.xMin() && other.xMax() <= xMax() && yMin() <= other.yMin() && other.yMax() <= yMax();
}

bool ColliderFogRect::ContainsCircle(Vector2i p, int r) const {
    return p.x - r >= xMin() && p.x + r <= xMax() && p.y - r >= yMin() && p.y + r <= yMax();
}

void ColliderFogRect::ExtendToCircleEdge(Vector2i p, int radius) {
    if (xMin() < p.x) SetXMin(p.x - radius);
    if (xMax() > p.x) SetXMax(p.x + radius);
    if (yMin() < p.y) SetYMin(p.y - radius);
    if (yMax() > p.y) SetYMax(p.y + radius);
}

bool ColliderFogRectList::Contains(Vector2i p) const {
    return std::ranges::any_of(rects, [&](const ColliderFogRect& rect) { return rect.Contains(p); });
}

void ColliderFogRectList::Optimise() {
    std::vector<ColliderFogRect> kept;
    for (size_t i = 0; i < rects.size(); ++i) {
        bool held = false;
        for (size_t j = 0; j < rects.size() && !held; ++j) {
            // An equal rectangle only removes those after it, so that one of them stays.
            held = j != i && rects[j].Contains(rects[i]) && (j < i || rects[j] != rects[i]);
        }
        if (!held) kept.push_back(rects[i]);
    }
    rects = std::move(kept);
}

void ColliderFogRectList::ExtendToCircleEdge(Vector2i p, int radius) {
    for (auto& rect : rects) rect.ExtendToCircleEdge(p, radius);
}

}  // namespace Quilm
