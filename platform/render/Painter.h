// Draws meshes into one target in the order in which they are given. Neighbours with equal states become one draw call,
// so callers need not merge their meshes.
#pragma once

#include <optional>
#include <span>

#include "platform/base/Matrix.h"
#include "platform/render/MeshData.h"

namespace Orvid {

class Material;
class RenderTexture;
class Texture;

// Masking. Every pixel starts at depth 0, and only pixels whose depth equals `depth` are touched.
struct Stencil {
    enum class Operation {
        None,  // Draws whatever the depth.
        Test,  // Draws inside `depth` nested masks.
        Push,  // Opens a mask: deepens the pixels where the mesh is not transparent.
        Pop,   // Closes it again, given the same mesh and one more depth.
    };

    Operation operation = Operation::None;
    int depth = 0;

    friend bool operator==(Stencil, Stencil) = default;
};

// What it points to must last until the painter is done.
struct DrawState {
    Material* material = nullptr;   // Null for the default one.
    Texture* texture = nullptr;     // Null for the material's main texture, or else white.
    std::optional<Rectangle> clip;  // In the painter's space.
    Stencil stencil;
    bool writesColor = true;

    friend bool operator==(const DrawState&, const DrawState&) = default;
};

struct QuadAxes;

class Painter {
public:
    // The draw calls since the engine was made.
    static int DrawCallCount();

    // Only one may exist at a time. Its shaders find the taps in `taps`.
    Painter(RenderTexture& target, const Matrix& worldToClip, std::span<const Vector2> taps = {});
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The space that meshes are brought into, clip rectangles are given in, and shaders see as `position`: a canvas's
    // own, say. It is the world at the start of each drawable.
    void SetSpace(const Matrix& value);
    void SetWorldSpace() {
        if (!isInWorld) SetSpace(Matrix());
    }
    // The tint multiplies the vertex colours.
    void Draw(const MeshData& mesh, const Matrix& meshToSpace, const DrawState& state, Color tint = Color::White());
    void DrawQuad(Rectangle area, Rectangle uv, Color32 color, const Matrix& quadToSpace, const DrawState& state);
    // As DrawQuad with a matrix that only moves by `shift`.
    void DrawQuadAt(Rectangle area, Rectangle uv, Color32 color, Vector3 shift, const DrawState& state);
    // Draws what is still gathered. For the painter's maker to call.
    void Flush();

private:
    void Gather(const DrawState& state);
    void GatherQuad(const QuadAxes& axes, Rectangle uv, Color32 color, const DrawState& state);
    // Gives the quads gathered so far indices of their own, before other meshes join them.
    void WriteQuadIndices();
    // The quads counted as gathered, none if another painter has cleared the gathering since: their indices must not
    // reach past its vertices.
    uint32_t GatheredQuads();

    RenderTexture& target;
    Matrix worldToClip, spaceToWorld;
    bool isInWorld = true;  // Whether the space is the world's, which each drawable starts in.
    std::span<const Vector2> taps;
    DrawState gatheredState;
    MeshData& gathered;
    // While all that is gathered are quads, their indices are implied: this many.
    uint32_t quads = 0;
    bool hasMasked = false;
};

}  // namespace Orvid
