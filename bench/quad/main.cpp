// The floor of the start-up benchmark: opens a window and draws one textured quad. Any argument makes it offscreen.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>

namespace {

// No vertex buffer is needed: the indices 0 to 3 give the uv (0,0), (1,0), (0,1) and (1,1), which
// the position stretches to the corners of the screen. Index 2 lands at (-1, 1).
constexpr const char* VertexSource = R"(#version 300 es
out vec2 uv;
void main() { uv = vec2(gl_VertexID & 1, gl_VertexID >> 1); gl_Position = vec4(uv * 2.0 - 1.0, 0, 1); })";

constexpr const char* FragmentSource = R"(#version 300 es
precision mediump float;
in vec2 uv;
out vec4 color;
uniform sampler2D picture;
void main() { color = texture(picture, uv); })";

void AddShader(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

void DrawQuad() {
    const GLuint program = glCreateProgram();
    AddShader(program, GL_VERTEX_SHADER, VertexSource);
    AddShader(program, GL_FRAGMENT_SHADER, FragmentSource);
    glLinkProgram(program);
    glUseProgram(program);
    const GLubyte pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default filter expects mipmaps, and with level 0 alone the texture would be incomplete
    // and not show its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace

int main(int argc, char**) {
    // SDL picks its video driver in SDL_Init, so the hint has to come before it.
    if (argc > 1) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("Quad", 0, 0, 640, 1136, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    DrawQuad();
    SDL_GL_SwapWindow(window);
    glFinish();
    std::puts("drawn");
    // Output to a pipe is held back until the buffer fills or the program exits. Without the flush
    // the reader would time the shutdown too.
    std::fflush(stdout);
    SDL_Quit();
}
