// Triangles as an asset, which scripts and files fill one attribute at a time, and the renderer that draws them.
#pragma once

#include "platform/render/Renderer.h"

namespace Orvid {

class Mesh final : public Asset {
public:
    static void Describe(Class<Mesh>& type);

    MeshData data;
    // When there are any, a renderer draws the one at each material's place in place of `data`, and none beyond them.
    std::vector<MeshData> subMeshes;
};

class MeshRenderer final : public Renderer {
public:
    static void Describe(Class<MeshRenderer>& type);

    Ref<Mesh> mesh;

private:
    void DrawWith(Painter& painter, Material* material) override;
    void DrawPart(Painter& painter, Material* material, size_t place) override;
};

}  // namespace Orvid
