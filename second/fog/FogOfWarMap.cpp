/*
 * Derives a fog grid's cell count and density from its resolution and size.
 */
#include "second/fog/FogOfWarMap.h"

#include "platform/base/Error.h"

namespace Quilm {

void FogOfWarMap::Update() {
    if (resolution.x < 0 || resolution.y < 0) throw Orvid::Error("a fog map's resolution cannot be negative");
    // Multiplied in 64 bits, since 65536 × 65536 would overflow an int before the check saw it.
    pixelCount = static_cast<int>(Orvid::CheckCount(int64_t{resolution.x} * resolution.y));
    pixelSize = resolution.x / size;
}

}  // namespace Quilm
