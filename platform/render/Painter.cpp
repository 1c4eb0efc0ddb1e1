#include "platform/render/Painter.h"

#include <GLES3/gl3.h>

#include "platform/base/Statics.h"
#include "platform/render/Material.h"
#include "platform/render/Program.h"
#include "platform/render/RenderTexture.h"

namespace Orvid {

// A quad's corners in space are across + up + flat + shift, with across one of left and right, up one of bottom and
// top.
struct QuadAxes {
    Vector3 left, right, bottom, top, flat, shift;
};

namespace {

// A mask does not cover where its mesh has less alpha than this.
constexpr float MaskAlphaCutoff = 0.001f;

// Painters in a row after which gathering room that none of them needed is let go.
constexpr int PaintersBeforeShrinking = 256;
// Spare room below this is kept whatever.
constexpr size_t KeptGatheringBytes = 64 * 1024;

// Kept from one painter to the next, with their capacity unless lately far more than needed.
struct Buffers {
    MeshData gathered;
    GpuObject vertices{GpuObject::Kind::Buffer}, indices{GpuObject::Kind::Buffer};
    // The indices of quads in a row from the first vertex on, which never change: made once for the most quads yet.
    GpuObject quadIndices{GpuObject::Kind::Buffer};
    size_t quadIndicesHeld = 0;
    size_t mostVertices = 0, mostIndices = 0;  // Gathered at once since the last look.
    int painters = 0;
};

template <class T>
void ShrinkEmpty(std::vector<T>& elements, size_t capacity) {
    std::vector<T> smaller;
    smaller.reserve(capacity);
    elements.swap(smaller);
}

// Once a page with a large mesh has closed, its room goes: what the recent painters needed, twice over, stays.
void ShrinkGatheringRoom(Buffers& buffers) {
    if (++buffers.painters < PaintersBeforeShrinking) return;
    const size_t vertices = std::exchange(buffers.mostVertices, 0), indices = std::exchange(buffers.mostIndices, 0);
    const size_t capacity = buffers.gathered.vertices.capacity();
    buffers.painters = 0;
    if (capacity * sizeof(Vertex) < KeptGatheringBytes || capacity < 4 * vertices) return;
    ShrinkEmpty(buffers.gathered.vertices, 2 * vertices);
    ShrinkEmpty(buffers.gathered.indices, 2 * indices);
}

struct Statistics {
    int drawCalls = 0;
};

void SetBlending(BlendMode mode) {
    if (mode == BlendMode::Replace) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    const GLenum source = mode == BlendMode::Premultiplied ? GL_ONE : GL_SRC_ALPHA;
    const GLenum destination = mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    // Alpha adds up as coverage, so that what was opaque stays so.
    glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool ChangesMask(Stencil stencil) {
    return stencil.operation == Stencil::Operation::Push || stencil.operation == Stencil::Operation::Pop;
}

void SetMasking(Stencil stencil) {
    if (stencil.operation == Stencil::Operation::None) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, stencil.depth, 0xFF);
    const GLenum change = stencil.operation == Stencil::Operation::Push ? GL_INCR : GL_DECR;
    glStencilOp(GL_KEEP, GL_KEEP, ChangesMask(stencil) ? change : GL_KEEP);
}

// Binds them as the element buffer.
void BindQuadIndices(Buffers& buffers, size_t quads) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.quadIndices.Id());
    if (quads <= buffers.quadIndicesHeld) return;
    const size_t held = std::max(quads, 2 * buffers.quadIndicesHeld);
    std::vector<uint32_t> indices;
    indices.reserve(6 * held);
    for (size_t quad = 0; quad < held; ++quad) MeshData::AddQuadIndices(indices, static_cast<uint32_t>(4 * quad));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
    buffers.quadIndicesHeld = held;
}

template <class T>
void Upload(GLenum binding, const GpuObject& buffer, const std::vector<T>& elements) {
    glBindBuffer(binding, buffer.Id());
    glBufferData(binding, std::ssize(elements) * sizeof(T), elements.data(), GL_STREAM_DRAW);
}

void SetAttribute(GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

// With the indices of the mesh, or with those of that many quads when it has none of its own.
void DrawTriangles(const MeshData& mesh, size_t quads) {
    Buffers& buffers = Global<Buffers>();
    Upload(GL_ARRAY_BUFFER, buffers.vertices, mesh.vertices);
    quads > 0 ? BindQuadIndices(buffers, quads) : Upload(GL_ELEMENT_ARRAY_BUFFER, buffers.indices, mesh.indices);
    SetAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    SetAttribute(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    const size_t count = quads > 0 ? 6 * quads : mesh.indices.size();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    ++Global<Statistics>().drawCalls;
}

void MoveVertices(std::span<Vertex> vertices, const Matrix& matrix) {
    for (Vertex& vertex : vertices) vertex.position = matrix.MultiplyPoint(vertex.position);
}

// Each corner where MultiplyPoint puts it: the products that corners share are taken once.
QuadAxes AxesOf(Rectangle area, const Matrix& matrix) {
    const float* m = matrix.m;
    const auto along = [&](int axis, float length) {
        return Vector3(m[axis] * length, m[axis + 1] * length, m[axis + 2] * length);
    };
    return {along(0, area.x),      along(0, area.XMax()), along(4, area.y),
            along(4, area.YMax()), along(8, 0),           matrix.Translation()};
}

// The same as for a matrix that only moves, to the bit but for the sign of zeros.
QuadAxes AxesOf(Rectangle area, Vector3 shift) {
    return {{area.x, 0, 0}, {area.XMax(), 0, 0}, {0, area.y, 0}, {0, area.YMax(), 0}, {}, shift};
}

// The corners of MeshData::AddQuad.
void AddQuadVertices(std::vector<Vertex>& vertices, const QuadAxes& axes, Rectangle uv, Color32 color) {
    vertices.resize(vertices.size() + 4);
    // Field by field in place: a list of whole vertices would be built on the stack and copied.
    const auto set = [&](Vertex& vertex, Vector3 across, Vector3 up, Vector2 corner) {
        vertex.position = across + up + axes.flat + axes.shift;
        vertex.color = color;
        vertex.uv = corner;
    };
    Vertex* added = &vertices.back() - 3;
    set(added[0], axes.left, axes.bottom, uv.Min());
    set(added[1], axes.left, axes.top, {uv.x, uv.YMax()});
    set(added[2], axes.right, axes.top, uv.Max());
    set(added[3], axes.right, axes.bottom, {uv.XMax(), uv.y});
}

}  // namespace

int Painter::DrawCallCount() {
    return Global<Statistics>().drawCalls;
}

Painter::Painter(RenderTexture& target, const Matrix& worldToClip, std::span<const Vector2> taps)
    : target(target), worldToClip(worldToClip), taps(taps), gathered(Global<Buffers>().gathered) {
    // Making the target's storage later would displace a texture that is bound for drawing.
    target.BindAsTarget();
    gathered.Clear();
    ShrinkGatheringRoom(Global<Buffers>());
}

void Painter::SetSpace(const Matrix& value) {
    if (value == spaceToWorld) return;
    Flush();
    spaceToWorld = value;
    isInWorld = value == Matrix();
}

void Painter::Draw(const MeshData& mesh, const Matrix& meshToSpace, const DrawState& state, Color tint) {
    if (mesh.IsEmpty()) return;
    Gather(state);
    WriteQuadIndices();
    const auto first = static_cast<uint32_t>(gathered.vertices.size());
    gathered.vertices.insert(gathered.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    const std::span added = std::span(gathered.vertices).subspan(first);
    MoveVertices(added, meshToSpace);
    if (!tint.IsExactly(Color::White())) {
        for (Vertex& vertex : added) vertex.color = Color32(vertex.color.ToColor() * tint);
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (std::max({a, b, c}) < added.size())
            gathered.indices.insert(gathered.indices.end(), {first + a, first + b, first + c});
    }
}

void Painter::DrawQuad(Rectangle area, Rectangle uv, Color32 color, const Matrix& quadToSpace, const DrawState& state) {
    GatherQuad(AxesOf(area, quadToSpace), uv, color, state);
}

void Painter::DrawQuadAt(Rectangle area, Rectangle uv, Color32 color, Vector3 shift, const DrawState& state) {
    GatherQuad(AxesOf(area, shift), uv, color, state);
}

void Painter::GatherQuad(const QuadAxes& axes, Rectangle uv, Color32 color, const DrawState& state) {
    Gather(state);
    const auto first = static_cast<uint32_t>(gathered.vertices.size());
    const bool hasOnlyQuads = first == 4 * GatheredQuads();
    AddQuadVertices(gathered.vertices, axes, uv, color);
    if (!hasOnlyQuads) return MeshData::AddQuadIndices(gathered.indices, first);
    ++quads;
}

void Painter::WriteQuadIndices() {
    for (uint32_t quad = 0, count = GatheredQuads(); quad < count; ++quad)
        MeshData::AddQuadIndices(gathered.indices, 4 * quad);
    quads = 0;
}

uint32_t Painter::GatheredQuads() {
    if (gathered.vertices.size() != 4 * size_t{quads}) quads = 0;
    return quads;
}

void Painter::Gather(const DrawState& state) {
    if (state == gatheredState) return;
    Flush();
    gatheredState = state;
}

void Painter::Flush() {
    if (gathered.IsEmpty() && GatheredQuads() == 0) return;
    const DrawState& state = gatheredState;
    const Material& material = state.material ? *state.material : Material::Default();
    // A material whose shader is gone or broken still shows its texture.
    Shader* shader = material.GetShader();
    if (!shader || !shader->IsSupported()) shader = Shader::Find(Shader::DefaultName);

    const float alphaCutoff = ChangesMask(state.stencil) ? MaskAlphaCutoff : -Infinity;
    const Program& program = shader->Compiled(state.clip || ChangesMask(state.stencil));
    program.Use(material, {spaceToWorld, worldToClip, state.clip, taps, alphaCutoff, state.texture});
    // Again, since the first use of a render texture as a property changes the target.
    const bool isFirstMask = state.stencil.operation != Stencil::Operation::None && !std::exchange(hasMasked, true);
    isFirstMask ? target.BindWithClearStencil() : target.BindAsTarget();
    SetBlending(shader->Blend());
    SetMasking(state.stencil);
    glColorMask(state.writesColor, state.writesColor, state.writesColor, state.writesColor);
    DrawTriangles(gathered, quads);
    Buffers& buffers = Global<Buffers>();
    buffers.mostVertices = std::max(buffers.mostVertices, gathered.vertices.size());
    buffers.mostIndices = std::max(buffers.mostIndices, gathered.indices.size());
    gathered.Clear();
    quads = 0;
}

}  // namespace Orvid
