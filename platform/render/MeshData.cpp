/*
 * Appends quads to a mesh as four vertices and two triangles that share a diagonal.
 */
#include "platform/render/MeshData.h"

namespace Orvid {

// The vectors keep their capacity, so a mesh that is refilled need not allocate each time.
void MeshData::Clear() {
    vertices.clear();
    indices.clear();
}

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    AddQuadIndices(indices, first);
}

void MeshData::AddQuadIndices(std::vector<uint32_t>& indices, uint32_t first) {
    // With `first` at 4 this adds 4, 5, 6 and 6, 7, 4.
    for (const uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(first + corner);
}

void MeshData::AddQuad(Rectangle area, Rectangle uv, Color32 color) {
    AddQuad({{area.x, area.y, 0}, color, uv.Min()}, {{area.x, area.YMax(), 0}, color, {uv.x, uv.YMax()}},
            {{area.XMax(), area.YMax(), 0}, color, uv.Max()}, {{area.XMax(), area.y, 0}, color, {uv.XMax(), uv.y}});
}

}  // namespace Orvid
