/*
 * Sets up GL state for the plain drawing loops; the returned objects own the program and the
 * buffer, so callers must keep them while drawing.
 */
#include "bench/PlainGl.h"

#include <GLES3/gl3.h>

#include "platform/render/MeshData.h"

namespace Bench {

using namespace Orvid;

GpuObject UsePlainProgram(const char* vertexStage, const char* fragmentStage) {
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, vertexStage},
                                                     {GL_FRAGMENT_SHADER, fragmentStage}};
    GpuObject program(GpuObject::Kind::Program);
    for (const auto& [stage, source] : stages) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program.Id(), shader);
        // An attached shader is just marked here and goes when the program does.
        glDeleteShader(shader);
    }
    glLinkProgram(program.Id());
    glUseProgram(program.Id());
    return program;
}

GpuObject BindQuadIndices(int quadCount) {
    MeshData quads;
    // The corners are blank because just the indices are uploaded: two quads give 12 of them, 48
    // bytes.
    for (int i = 0; i < quadCount; ++i) quads.AddQuad(Rectangle(), Rectangle(), Color32());
    GpuObject buffer(GpuObject::Kind::Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, quads.indices.size() * sizeof(uint32_t), quads.indices.data(),
                 GL_STATIC_DRAW);
    return buffer;
}

}  // namespace Bench
