// Triangles as the painter takes them. Both faces are drawn.
#pragma once

#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace Orvid {

struct Vertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    // Three for each triangle. A triangle with an index beyond the vertices is not drawn.
    std::vector<uint32_t> indices;

    bool IsEmpty() const { return indices.empty(); }
    void Clear();
    // The corners go round the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Rectangle area, Rectangle uv, Color32 color);
    // The two triangles of a quad whose corners go round it from `first` on.
    static void AddQuadIndices(std::vector<uint32_t>& indices, uint32_t first);
};

}  // namespace Orvid
