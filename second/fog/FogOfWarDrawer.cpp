/*
 * Draws reveal shapes into a grid of bytes in which 0 is clear and 255 full fog. Draw checks that
 * the shape fits integer cell arithmetic and picks the routine for its type; that routine takes
 * the current surface once, has MakeDrawInfo work out centre, eye cell and clipped box, and tests
 * each cell of the box for sight before lowering it. A surface bundles the map settings with the
 * live cells and the recorded snapshot, and a shared pointer keeps it alive while a draw runs,
 * even if the drawer is initialised anew meanwhile. Cells are read and written as relaxed atomics,
 * since several workers may draw at once.
 */
#include "second/fog/FogOfWarDrawer.h"

#include <atomic>
#include <cmath>

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "second/fog/FogOfWarConversion.h"

namespace Quilm {

using Orvid::Vector2;

namespace {

constexpr float NoCentreOffset = 0.4999f;
// A place or a radius in cells must be a number that a cell index can hold, the least integer included.
constexpr double MaxCellReach = 0x1p31;
// Thresholds at or below this see all round: the facing test is skipped.
constexpr float AllRoundThreshold = -0.99f;

using Cell = std::atomic_ref<uint8_t>;

// Relaxed order is enough because each cell stands alone: no reader infers the state of one cell
// from another.
uint8_t Load(uint8_t& cell) {
    return Cell(cell).load(std::memory_order_relaxed);
}

void Store(uint8_t& cell, uint8_t value) {
    Cell(cell).store(value, std::memory_order_relaxed);
}

// Another worker's lower value is never overwritten by a higher one.
void StoreIfLower(uint8_t& cell, uint8_t value) {
    // A failed exchange reloads current, and the loop then compares again. If two workers bring
    // 120 and 80 to a cell of 200, it ends at 80 in either order.
    Cell atomic(cell);
    uint8_t current = atomic.load(std::memory_order_relaxed);
    while (value < current && !atomic.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
    }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value) {
    return Orvid::RoundHalfEvenToInt(value);
}

// Where a cell lies between the bounds, from 0 to 1.
float CellShare(int from, int to, int value) {
    return Orvid::InverseLerp(static_cast<float>(from), static_cast<float>(to), static_cast<float>(value));
}

// A matching size returns the very same array with its contents. Otherwise the new one is all
// zeros, which reads as clear until a caller fills it.
std::shared_ptr<std::vector<uint8_t>> Reuse(const std::shared_ptr<std::vector<uint8_t>>& cells, int count) {
    if (cells && cells->size() == static_cast<size_t>(count)) return cells;
    return std::make_shared<std::vector<uint8_t>>(count, uint8_t{0});
}

std::shared_ptr<std::vector<uint8_t>> Copy(std::vector<uint8_t>& cells) {
    auto copy = std::make_shared<std::vector<uint8_t>>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) (*copy)[i] = Load(cells[i]);
    return copy;
}

}  // namespace

void FogOfWarDrawer::Initialise(const FogOfWarMap& map) {
    _map = map;
    OnInitialise();
}

void FogOfWarDrawer::CheckDrawable(const FogOfWarShape& shape) const {
    const Vector2 plane = FogOfWarConversion::WorldToFogPlane(shape.eyePosition, _map.plane);
    // Worked out in doubles, so that the product of a large position and the scale is compared as
    // it is before anything is turned into an integer.
    const double perX = static_cast<double>(_map.resolution.x) / _map.size;
    const double perY = static_cast<double>(_map.resolution.y) / _map.size;
    // The offset is turned with the shape's facing, so either of its parts may land on either axis.
    const double perAxis = std::max(perX, perY);
    const double reaches[] = {(double{plane.x} - _map.offset.x) * perX, (double{plane.y} - _map.offset.y) * perY,
                              double{shape.radius} * perX, double{shape.offset.x} * perAxis,
                              double{shape.offset.y} * perAxis};
    for (double reach : reaches) {
        // Also false for NaN.
        if (!(std::abs(reach) <= MaxCellReach)) {
            const Orvid::Vector3 at = shape.eyePosition;
            throw Orvid::Error("a fog shape of radius {} at ({}, {}, {}) lies beyond what the fog grid can draw",
                               shape.radius, at.x, at.y, at.z);
        }
    }
}

void FogOfWarDrawer::Draw(const FogOfWarShape& shape) {
    CheckDrawable(shape);
    switch (shape.Type()) {
        case FogOfWarShapeType::Circle: DrawCircle(static_cast<const FogOfWarShapeCircle&>(shape)); return;
        case FogOfWarShapeType::Box: DrawBox(static_cast<const FogOfWarShapeBox&>(shape)); return;
        case FogOfWarShapeType::Texture: DrawTexture(static_cast<const FogOfWarShapeTexture&>(shape)); return;
    }
}

// Callers keep the returned pointer for a whole operation, so the settings and the cells they use
// belong together. The lock covers just the copying of the pointer, not the drawing.
std::shared_ptr<const FogOfWarDrawerSoftware::Surface> FogOfWarDrawerSoftware::Current() const {
    std::lock_guard lock(surfaceLock);
    if (!surface) throw Orvid::Error("the fog drawer has not been initialised");
    return surface;
}

void FogOfWarDrawerSoftware::OnInitialise() {
    _map.Update();
    auto next = std::make_shared<Surface>();
    next->map = _map;
    // Held to the end of the function: Current takes the same lock, so no new holder can appear
    // between the use count test and the swap.
    std::lock_guard lock(surfaceLock);
    next->values = Reuse(surface ? surface->values : nullptr, _map.pixelCount);
    // A draw still under way holds the old surface: it gets to finish in a grid of its own, for its cells belong to
    // the old map, and the new grid starts as the old one stood.
    if (surface && surface.use_count() > 1 && next->values == surface->values) next->values = Copy(*surface->values);
    // The snapshot passes to the new surface without a copy, so a record taken earlier outlives a
    // new initialisation of the same size.
    next->lastValues = Reuse(surface ? surface->lastValues : nullptr, _map.pixelCount);
    surface = std::move(next);
}

// Switching on takes the snapshot at once, and doing so again replaces it; switching off leaves
// the last one in place for forced draws.
void FogOfWarDrawerSoftware::SetRecord(bool value) {
    record = value;
    if (!value) return;
    auto current = Current();
    auto& values = *current->values;
    auto& lastValues = *current->lastValues;
    for (size_t i = 0; i < values.size(); ++i) Store(lastValues[i], Load(values[i]));
}

void FogOfWarDrawerSoftware::Clear(uint8_t value) {
    for (uint8_t& cell : *Current()->values) Store(cell, value);
}

// Raises cells below the target and leaves those at or above it alone. With to = 128 and amount =
// 10, 0 becomes 10, 125 becomes 128 and 200 stays. When another thread changes the cell in
// between, the step is worked out again from the new value, so a fresh reveal is not overwritten.
void FogOfWarDrawerSoftware::Fade(int to, int amount) {
    if (amount <= 0) return;
    int ceiling = std::min(to, 255);
    for (uint8_t& cell : *Current()->values) {
        Cell atomic(cell);
        uint8_t current = atomic.load(std::memory_order_relaxed);
        while (current < ceiling) {
            auto faded = static_cast<uint8_t>(std::min(current + amount, ceiling));
            if (atomic.compare_exchange_weak(current, faded, std::memory_order_relaxed)) break;
        }
    }
}

// A span longer than the grid keeps its surplus untouched. A shorter one is filled as far as it
// goes, and then the index just past its end goes to the index check.
void FogOfWarDrawerSoftware::GetValues(std::span<uint8_t> outvalues) {
    auto& values = *Current()->values;
    size_t copied = std::min(values.size(), outvalues.size());
    for (size_t i = 0; i < copied; ++i) outvalues[i] = Load(values[i]);
    if (copied < values.size()) Orvid::CheckIndex(static_cast<int64_t>(copied), outvalues.size());
}

void FogOfWarDrawerSoftware::SetValues(std::span<const uint8_t> values) {
    auto& cells = *Current()->values;
    // Checked before the first cell changes: a short array must not leave half a grid behind.
    if (values.size() < cells.size()) Orvid::CheckIndex(static_cast<int64_t>(values.size()), values.size());
    for (size_t i = 0; i < cells.size(); ++i) Store(cells[i], values[i]);
}

// With force, v is ignored and the cell takes its recorded value, even a higher one; otherwise a
// cell can only go down. The index is not checked here, so callers must have clipped it to the
// map.
void FogOfWarDrawerSoftware::Unfog(const Surface& surface, int index, uint8_t v, bool force) {
    auto& cell = (*surface.values)[index];
    if (force) {
        Store(cell, Load((*surface.lastValues)[index]));
    } else {
        StoreIfLower(cell, v);
    }
}

void FogOfWarDrawerSoftware::Unfog(int x, int y, uint8_t v, bool force) {
    auto current = Current();
    // Taken from the surface in hand, not from _map, so that the check matches the array being
    // written.
    const auto& resolution = current->map.resolution;
    if (x < 0 || x >= resolution.x || y < 0 || y >= resolution.y) {
        throw Orvid::Error("the fog cell ({}, {}) lies outside the map", x, y);
    }
    Unfog(*current, y * resolution.x + x, v, force);
}

// Takes cell coordinates and clears cells outright. The far edges are excluded: x = -3 with width
// 10 clears columns 0 to 6. A rectangle wholly off the map leaves an empty range.
void FogOfWarDrawerSoftware::Unfog(Orvid::Rectangle rectangle) {
    auto current = Current();
    const auto& resolution = current->map.resolution;
    int x0 = Orvid::ClampToInt(std::max(rectangle.x, 0.0f), 0, resolution.x);
    int x1 =
        Orvid::ClampToInt(std::min(rectangle.x + rectangle.width, static_cast<float>(resolution.x)), 0, resolution.x);
    int y0 = Orvid::ClampToInt(std::max(rectangle.y, 0.0f), 0, resolution.y);
    int y1 =
        Orvid::ClampToInt(std::min(rectangle.y + rectangle.height, static_cast<float>(resolution.y)), 0, resolution.y);
    auto& values = *current->values;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) Store(values[y * resolution.x + x], 0);
    }
}

FogOfWarDrawerSoftware::DrawInfo FogOfWarDrawerSoftware::MakeDrawInfo(const FogOfWarMap& map,
                                                                      const FogOfWarShape& shape, float xr, float yr) {
    DrawInfo info;
    info.fogForward = shape.foward;
    info.forwardAngle = FogOfWarUtils::ClockwiseAngle({0, 1}, info.fogForward) * Orvid::DegreesToRadians;
    float s = std::sin(info.forwardAngle), c = std::cos(info.forwardAngle);
    // Turns the offset clockwise with the facing, so that its y part points forward. Facing (1, 0)
    // gives s = 1 and c = 0, and an offset of (0, 2) becomes (2, 0).
    Vector2 rotated{shape.offset.x * c + shape.offset.y * s, shape.offset.y * c - shape.offset.x * s};

    const auto& resolution = map.resolution;
    Vector2 plane = FogOfWarConversion::WorldToFogPlane(shape.eyePosition, map.plane);
    info.fogCenterPos = {
        (plane.x + rotated.x - map.offset.x) * (resolution.x / map.size) + resolution.x * NoCentreOffset,
        (plane.y + rotated.y - map.offset.y) * (resolution.y / map.size) + resolution.y * NoCentreOffset};
    // The eye ignores the shape's offset: sight is judged from where the unit stands, while the
    // box and the falloff are laid around the shifted centre.
    Vector2 eye = FogOfWarConversion::WorldToFog(shape.eyePosition, map.plane, map.offset, resolution, map.size);
    info.fogEyePos = {Nearest(eye.x), Nearest(eye.y)};

    if (shape.visibleCells) {
        // Units on cells stand in the middle of theirs, with their world x and y taken as plane coordinates.
        info.fogCenterPos = FogOfWarConversion::SnapToNearestFogPixel(info.fogCenterPos);
        // Floors to the cell that contains the point instead of rounding. On a map of 128 cells
        // and 128 units without offset, 10.7 comes to 74.6872 and gives cell 74, where the plain
        // rounding above gives 75.
        auto cellOf = [&](float world, float offset, int cells) {
            return Nearest(std::floor((world - offset) * cells / map.size + cells * NoCentreOffset) + NoCentreOffset);
        };
        info.fogEyePos = {cellOf(shape.eyePosition.x, map.offset.x, resolution.x),
                          cellOf(shape.eyePosition.y, map.offset.y, resolution.y)};
        // In 64 bits: a centre far off the map must not wrap round onto it.
        const int64_t cx = Nearest(info.fogCenterPos.x), cy = Nearest(info.fogCenterPos.y);
        const int64_t rx = Nearest(xr), ry = Nearest(yr);
        info.xMin = static_cast<int>(std::max<int64_t>(0, cx - rx));
        info.xMax = static_cast<int>(std::min<int64_t>(resolution.x - 1, cx + rx));
        info.yMin = static_cast<int>(std::max<int64_t>(0, cy - ry));
        info.yMax = static_cast<int>(std::min<int64_t>(resolution.y - 1, cy + ry));
        return info;
    }
    // Both ends are inclusive and clipped to the grid: a centre of 3.2 with radius 5 covers 0 to
    // 8. A shape wholly off the map gets a minimum above its maximum, so the loops do not run.
    info.xMin = std::max(0, Nearest(info.fogCenterPos.x - xr));
    info.xMax = std::min(resolution.x - 1, Nearest(info.fogCenterPos.x + xr));
    info.yMin = std::max(0, Nearest(info.fogCenterPos.y - yr));
    info.yMax = std::min(resolution.y - 1, Nearest(info.fogCenterPos.y + yr));
    return info;
}

// The rays are spread evenly clockwise from the plane's +y axis, each a fraction of fogradius.
// With 8 rays, an offset of (-1, 0) lies at -90 degrees, which gives -2 and wraps to ray 6.
bool FogOfWarDrawerSoftware::LineOfSightCanSee(const FogOfWarMap& map, const FogOfWarShape& shape, Vector2i offset,
                                               float fogradius) {
    // An empty array has no ray to block with.
    if (!shape.lineOfSight || shape.lineOfSight->empty()) return true;
    const auto& rays = *shape.lineOfSight;
    auto n = static_cast<int>(rays.size());
    float angle = FogOfWarUtils::ClockwiseAngle({0, 1}, offset.vector2());
    float i = angle * n / 360;
    if (i < 0) i += n;
    float d;
    if (map.filterMode == Orvid::FilterMode::Point) {
        d = rays[Nearest(i) % n];
    } else {
        // The remainders close the circle: 7.5 of 8 rays blends rays 7 and 0 half and half. They
        // are also needed because adding n to a tiny negative number can round to n itself.
        int i0 = static_cast<int>(std::floor(i)) % n;
        int i1 = (i0 + 1) % n;
        float f = std::fmod(i, 1.0f);
        d = rays[i0] + f * (rays[i1] - rays[i0]);
    }
    float reach = d * fogradius;
    // The comparison is strict, so a ray of length 0 hides even the eye's own cell.
    return static_cast<float>(offset.x) * offset.x + static_cast<float>(offset.y) * offset.y < reach * reach;
}

// visibleCells is a square of 2r + 1 cells a side, row by row, with the eye in the middle. For r =
// 2, offset (0, 0) reads entry 12 and (-1, 2) reads entry 21. Offsets outside the square count as
// seen, leaving the decision to the other tests.
bool FogOfWarDrawerSoftware::LineOfSightCanSeeCell(const FogOfWarShape& shape, Vector2i offset) {
    if (!shape.visibleCells) return true;
    const int64_t r = Nearest(shape.radius);
    const int64_t w = 2 * r + 1;
    const int64_t cx = r + offset.x, cy = r + offset.y;
    if (cx < 0 || cx >= w || cy < 0 || cy >= w) return true;
    return Orvid::At(*shape.visibleCells, cy * w + cx);
}

uint8_t FogOfWarShapeCircle::GetFalloff(float normdist) const {
    if (innerRadius > normdist) return falloff;
    // An inner radius of 1 would divide by zero; k = 0 gives those cells the plain falloff value.
    float k = innerRadius == 1 ? 0 : (normdist - innerRadius) / (1 - innerRadius);
    // NaN comes of a radius of 0: such a shape reveals nothing.
    if (std::isnan(k)) k = 1;
    k = Orvid::Clamp01(k);
    return std::max(falloff, static_cast<uint8_t>(std::trunc(k * 255)));
}

void FogOfWarDrawerSoftware::DrawCircle(const FogOfWarShapeCircle& shape) {
    auto current = Current();
    const auto& map = current->map;
    int R = Nearest(shape.radius * map.pixelSize);
    DrawInfo info = MakeDrawInfo(map, shape, static_cast<float>(R), static_cast<float>(R));
    // Linear in the angle, not its cosine: 180 gives -1 and skips the facing test, 90 gives 0 and
    // keeps the half in front, and 45 gives 0.5, which is 60 degrees to either side.
    float threshold = 1 - shape.angle / 90;
    float edge = static_cast<float>(R) * static_cast<float>(R);
    // The cut-off uses the rounded R, the falloff this unrounded radius. A cell between the two
    // has a distance above 1, which GetFalloff clamps.
    float scale = map.pixelSize * shape.radius;
    for (int y = info.yMin; y <= info.yMax; ++y) {
        for (int x = info.xMin; x <= info.xMax; ++x) {
            float dx = x - info.fogCenterPos.x, dy = y - info.fogCenterPos.y;
            float squared = dx * dx + dy * dy;
            // With visible cells the round cut-off does not apply: the whole square box is tested
            // against them instead.
            if (!shape.visibleCells && squared >= edge) continue;
            float length = std::sqrt(squared);
            if (threshold > AllRoundThreshold) {
                Vector2 direction = length > 0.00001f ? Vector2{dx / length, dy / length} : Vector2{};
                if (direction.x * info.fogForward.x + direction.y * info.fogForward.y <= threshold) continue;
            }
            const Vector2i fromEye = Vector2i(x, y) - info.fogEyePos;
            if (!LineOfSightCanSee(map, shape, fromEye, static_cast<float>(R))) continue;
            if (!LineOfSightCanSeeCell(shape, fromEye)) continue;
            Unfog(*current, y * map.resolution.x + x, shape.GetFalloff(length / scale), shape.force);
        }
    }
}

// Visits the cells of the clipped box that pass both sight tests, handing over x, y and the index
// into the grid. The index relies on info having been made from the same map.
template <class Visit>
void FogOfWarDrawerSoftware::ForEachSeenCell(const FogOfWarMap& map, const FogOfWarShape& shape, const DrawInfo& info,
                                             float fogradius, Visit visit) {
    for (int y = info.yMin; y <= info.yMax; ++y) {
        for (int x = info.xMin; x <= info.xMax; ++x) {
            const Vector2i fromEye = Vector2i(x, y) - info.fogEyePos;
            if (!LineOfSightCanSee(map, shape, fromEye, fogradius) || !LineOfSightCanSeeCell(shape, fromEye)) continue;
            visit(x, y, y * map.resolution.x + x);
        }
    }
}

// A box has no falloff and no facing test; its facing matters just for turning the offset. It can
// store 0 without comparing, since no cell value is lower.
void FogOfWarDrawerSoftware::DrawBox(const FogOfWarShapeBox& shape) {
    auto current = Current();
    const auto& map = current->map;
    float fr = shape.radius * map.pixelSize;
    ForEachSeenCell(map, shape, MakeDrawInfo(map, shape, fr, fr), fr,
                    [&](int, int, int index) { Store((*current->values)[index], 0); });
}

void FogOfWarDrawerSoftware::DrawTexture(const FogOfWarShapeTexture& shape) {
    if (!shape.texture) return;
    if (shape.rotateToForward) {
        DrawRotatedTexture(shape);
        return;
    }
    auto current = Current();
    const auto& map = current->map;
    float fr = shape.radius * map.pixelSize;
    DrawInfo info = MakeDrawInfo(map, shape, fr, fr);
    ForEachSeenCell(map, shape, info, fr, [&](int x, int y, int index) {
        // Both ends of the box are included, so its first column samples the picture at u = 0 and
        // its last at u = 1.
        float u = CellShare(info.xMin, info.xMax, x), v = CellShare(info.yMin, info.yMax, y);
        Unfog(*current, index, SampleTexture(map, *shape.texture, u, v), false);
    });
}

void FogOfWarDrawerSoftware::DrawRotatedTexture(const FogOfWarShapeTexture& shape) {
    auto current = Current();
    const auto& map = current->map;
    // The diagonal, so that a turned square still fits.
    float fr = std::sqrt(2 * shape.radius * shape.radius) * map.pixelSize;
    DrawInfo info = MakeDrawInfo(map, shape, fr, fr);
    float s = std::sin(info.forwardAngle), c = std::cos(info.forwardAngle);
    // The box is larger than the picture by the square root of 2, and k undoes that. Unturned, a
    // box corner with tx = 0.5 gives u = 1.207 and is skipped, while tx = 0.25 gives 0.854.
    float k = fr / (map.pixelSize * shape.radius);
    for (int y = info.yMin; y < info.yMax; ++y) {
        for (int x = info.xMin; x < info.xMax; ++x) {
            float tx = CellShare(info.xMin, info.xMax, x) - 0.5f;
            float ty = CellShare(info.yMin, info.yMax, y) - 0.5f;
            // Turns the cell back into the picture's own axes. Facing (1, 0), v grows with tx, so
            // the picture's v axis points where the unit faces.
            float v = k * (s * tx + c * ty) + 0.5f;
            float u = k * (c * tx - s * ty) + 0.5f;
            // Written as a negation so that NaN, which a radius of 0 brings in through k, is
            // skipped as well.
            if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
            const Vector2i fromEye = Vector2i(x, y) - info.fogEyePos;
            if (!LineOfSightCanSee(map, shape, fromEye, fr) || !LineOfSightCanSeeCell(shape, fromEye)) continue;
            Unfog(*current, y * map.resolution.x + x, SampleTexture(map, *shape.texture, u, v), false);
        }
    }
}

uint8_t FogOfWarDrawerSoftware::SampleTexture(const FogOfWarMap& map, const Orvid::Texture2D& texture, float u,
                                              float v) {
    // Images are never read off the main thread: on the workers a texture clears its whole area.
    if (map.multithreaded) return 0;
    const auto& picture = texture.Pixels();
    int width = picture.Width(), height = picture.Height();
    // Full fog lowers no cell, so an empty picture reveals nothing.
    if (width == 0 || height == 0) return 255;
    auto pixel = [&](int x, int y) {
        return picture.At(Orvid::Clamp(x, 0, width - 1), Orvid::Clamp(y, 0, height - 1)).r / 255.0f;
    };
    float red;
    if (map.filterMode == Orvid::FilterMode::Point) {
        red = pixel(Orvid::ClampToInt(std::floor(width * u), 0, width - 1),
                    Orvid::ClampToInt(std::floor(height * v), 0, height - 1));
    } else {
        // Pixel centres lie at halves, hence the -0.5. With width 4, u = 0.5 gives px = 1.5, an
        // even blend of pixels 1 and 2.
        float px = u * width - 0.5f, py = v * height - 0.5f;
        float fx = std::floor(px), fy = std::floor(py);
        // One step beyond either edge is allowed, because pixel() clamps again: at u = 0 both
        // neighbours are column 0 and the blend yields the edge colour.
        int x0 = Orvid::ClampToInt(fx, -1, width), y0 = Orvid::ClampToInt(fy, -1, height);
        float ax = px - fx, ay = py - fy;
        float bottom = Orvid::LerpUnclamped(pixel(x0, y0), pixel(x0 + 1, y0), ax);
        float top = Orvid::LerpUnclamped(pixel(x0, y0 + 1), pixel(x0 + 1, y0 + 1), ax);
        red = Orvid::LerpUnclamped(bottom, top, ay);
    }
    // Red is inverted into fog: full red gives 0 and clears the cell, no red gives 255 and leaves
    // it as it was.
    return static_cast<uint8_t>(Orvid::Clamp(std::trunc((1 - red) * 255), 0.0f, 255.0f));
}

}  // namespace Quilm
