// The fog grid and what writes into it: one byte per cell, 0 clear and 255 full fog, cell (x, y) at
// y × resolution.x + x. Draws only ever lower a cell, fading only ever raises it.
//
// Draws may run on several worker threads at once while the main thread clears, fades, reads, writes or
// re-initialises the grid. Every cell is an atomic byte, and a draw works on the grid and map that were current when
// it began: re-initialising swaps in new ones without pulling them from under a running draw.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/base/Geometry.h"
#include "second/fog/FogOfWarMap.h"
#include "second/fog/FogOfWarShape.h"

namespace Quilm {

class FogOfWarDrawer {
public:
    virtual ~FogOfWarDrawer() = default;

    virtual void SetRecord(bool value) { record = value; }
    virtual void Initialise(const FogOfWarMap& map);
    virtual void OnInitialise() {}
    virtual void Clear(uint8_t value) = 0;
    // Raises every cell below `to` by `amount`, never past `to`.
    virtual void Fade(int to, int amount) = 0;
    virtual void GetValues(std::span<uint8_t> outvalues) = 0;
    virtual void SetValues(std::span<const uint8_t> values) = 0;
    virtual void DrawCircle(const FogOfWarShapeCircle& shape) = 0;
    virtual void DrawBox(const FogOfWarShapeBox& shape) = 0;
    virtual void DrawTexture(const FogOfWarShapeTexture& shape) = 0;
    // Clears a rectangle given in cells.
    virtual void Unfog(Orvid::Rectangle rectangle) = 0;

    // Refuses, before any cell changes, a shape whose place or radius is no number of cells that the grid can count:
    // NaN, infinite or astronomically far.
    void CheckDrawable(const FogOfWarShape& shape) const;
    void Draw(const FogOfWarShape& shape);
    const FogOfWarMap& Map() const { return _map; }

    bool record = false;

protected:
    FogOfWarMap _map;
};

class FogOfWarDrawerSoftware final : public FogOfWarDrawer {
public:
    // What one draw covers, in cells.
    struct DrawInfo {
        Orvid::Vector2 fogCenterPos;
        Vector2i fogEyePos;
        Orvid::Vector2 fogForward;
        // Radians.
        float forwardAngle = 0;
        // Inclusive.
        int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    };

    // Copies the grid into the snapshot that forced circles restore.
    void SetRecord(bool value) override;
    // Keeps both arrays while the number of cells stays the same, so a snapshot outlives re-initialising.
    void OnInitialise() override;
    void Clear(uint8_t value) override;
    void Fade(int to, int amount) override;
    // Both fail with an out-of-range error for an array shorter than the grid; extra elements are ignored. The grid
    // is left untouched by a failed `SetValues`.
    void GetValues(std::span<uint8_t> outvalues) override;
    void SetValues(std::span<const uint8_t> values) override;
    void DrawCircle(const FogOfWarShapeCircle& shape) override;
    void DrawBox(const FogOfWarShapeBox& shape) override;
    void DrawTexture(const FogOfWarShapeTexture& shape) override;
    void Unfog(Orvid::Rectangle rectangle) override;

    // Without force the cell becomes the lower of itself and v; with force it takes the snapshot's value.
    void Unfog(int x, int y, uint8_t v, bool force);

private:
    struct Surface {
        FogOfWarMap map;
        std::shared_ptr<std::vector<uint8_t>> values, lastValues;
    };

    std::shared_ptr<const Surface> Current() const;
    void DrawRotatedTexture(const FogOfWarShapeTexture& shape);
    static void Unfog(const Surface& surface, int index, uint8_t v, bool force);
    // Visits (x, y, index) of every cell within the bounds that both line-of-sight tests let the unit see.
    template <class Visit>
    static void ForEachSeenCell(const FogOfWarMap& map, const FogOfWarShape& shape, const DrawInfo& info,
                                float fogradius, Visit visit);
    static DrawInfo MakeDrawInfo(const FogOfWarMap& map, const FogOfWarShape& shape, float xr, float yr);
    static bool LineOfSightCanSee(const FogOfWarMap& map, const FogOfWarShape& shape, Vector2i offset, float fogradius);
    static bool LineOfSightCanSeeCell(const FogOfWarShape& shape, Vector2i offset);
    static uint8_t SampleTexture(const FogOfWarMap& map, const Orvid::Texture2D& texture, float u, float v);

    mutable std::mutex surfaceLock;
    std::shared_ptr<const Surface> surface;
};

}  // namespace Quilm
