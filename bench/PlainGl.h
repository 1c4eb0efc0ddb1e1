// What the floors of drawing benchmarks share: a program of two stages, made and in use, and the indices of quads.
#pragma once

#include "platform/render/GpuObject.h"

namespace Bench {

// Compiles, links and uses it.
Orvid::GpuObject UsePlainProgram(const char* vertexStage, const char* fragmentStage);
// Two triangles for each quad of four corners, bound as the element buffer.
Orvid::GpuObject BindQuadIndices(int quadCount);

}  // namespace Bench
