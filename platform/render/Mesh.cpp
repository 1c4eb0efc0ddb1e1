/*
 * Shows a mesh's vertices to scripts and files as separate lists, one for each attribute, and
 * draws the mesh of a renderer. Positions come first: they set the number of vertices, which the
 * uv and colour lists must match and the triangle indices must stay below. The getters return
 * copies, so a changed list has to be set again to take effect.
 */
#include "platform/render/Mesh.h"

#include "platform/base/Error.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

template <class T, T Vertex::*Attribute>
std::vector<T> GetAll(Mesh& mesh) {
    std::vector<T> values;
    for (const Vertex& vertex : mesh.data.vertices) values.push_back(vertex.*Attribute);
    return values;
}

template <class T, T Vertex::*Attribute>
void SetAll(Mesh& mesh, const std::vector<T>& values) {
    std::vector<Vertex>& vertices = mesh.data.vertices;
    if (values.size() != vertices.size()) throw Error("{} values for {} vertices", values.size(), vertices.size());
    for (size_t i = 0; i < values.size(); ++i) vertices[i].*Attribute = values[i];
}

void SetPositions(Mesh& mesh, const std::vector<Vector3>& positions) {
    // Vertices that remain keep their uv and colour, and new ones get the defaults of Vertex. This
    // also makes the sizes equal, so the check in SetAll passes.
    mesh.data.vertices.resize(positions.size());
    SetAll<Vector3, &Vertex::position>(mesh, positions);
}

void SetTriangles(Mesh& mesh, const std::vector<uint32_t>& indices) {
    // Both checks come before the assignment, so a refused list changes nothing. An empty list
    // passes and leaves no triangles.
    if (indices.size() % 3 != 0) throw Error("{} indices make no whole triangles", indices.size());
    for (const uint32_t index : indices) CheckIndex(index, mesh.data.vertices.size());
    mesh.data.indices = indices;
}

}  // namespace

ORVID_CLASS(Mesh, "Orvid.Mesh");
ORVID_CLASS(MeshRenderer, "Orvid.MeshRenderer");

void Mesh::Describe(Class<Mesh>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Asset>()
        .Constructor<>()
        .Property("vertices", &GetAll<Vector3, &Vertex::position>, &SetPositions, Both)
        .Property("uv", &GetAll<Vector2, &Vertex::uv>, &SetAll<Vector2, &Vertex::uv>, Both)
        .Property("colors32", &GetAll<Color32, &Vertex::color>, &SetAll<Color32, &Vertex::color>, Both)
        .Property(
            "triangles", [](Mesh& self) { return self.data.indices; }, &SetTriangles, Both);
}

void MeshRenderer::Describe(Class<MeshRenderer>& type) {
    type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh, Stored | Scripted);
}

void MeshRenderer::DrawWith(Painter& painter, Material* material) {
    if (mesh) painter.Draw(mesh->data, GetTransform().LocalToWorld(), {material});
}

void MeshRenderer::DrawPart(Painter& painter, Material* material, size_t place) {
    // Without parts the whole of `data` is drawn, whatever the place.
    if (!mesh || mesh->subMeshes.empty()) return DrawWith(painter, material);
    // With 2 parts, places 0 and 1 draw and place 2 draws nothing.
    if (place < mesh->subMeshes.size()) painter.Draw(mesh->subMeshes[place], GetTransform().LocalToWorld(), {material});
}

}  // namespace Orvid
