/*
 * Creates and deletes OpenGL objects for their owners and records the living ones in a shared set.
 * When that set is destroyed it deletes what is left and starts a new run; an owner is valid only
 * while its run number is the current one.
 */
#include "platform/render/GpuObject.h"

#include <GLES3/gl3.h>

#include <set>

#include "platform/base/Statics.h"
#include "platform/device/Window.h"

namespace Orvid {
namespace {

using Kind = GpuObject::Kind;

GLuint Make(Kind kind) {
    GLuint id = 0;
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &id); break;
        case Kind::Buffer: glGenBuffers(1, &id); break;
        case Kind::Program: id = glCreateProgram(); break;
    }
    return id;
}

void Delete(Kind kind, GLuint id) {
    switch (kind) {
        case Kind::Texture: return glDeleteTextures(1, &id);
        case Kind::Framebuffer: return glDeleteFramebuffers(1, &id);
        case Kind::Renderbuffer: return glDeleteRenderbuffers(1, &id);
        case Kind::Buffer: return glDeleteBuffers(1, &id);
        case Kind::Program: return glDeleteProgram(id);
    }
}

// Never 0, which is the run of an empty object.
unsigned currentRun = 1;

// The kind is part of the key because OpenGL numbers each kind separately: a texture 1 and a
// buffer 1 can exist together.
struct LiveObjects : std::set<std::pair<Kind, GLuint>> {
    LiveObjects() { Window::UseGraphics(); }
    ~LiveObjects() {
        for (const auto& [kind, id] : *this) Delete(kind, id);
        ++currentRun;
    }
};

}  // namespace

GpuObject::GpuObject(Kind kind) : kind(kind), run(currentRun) {
    // Must come before Make: constructing the set starts OpenGL, and without a context no object
    // can be created.
    LiveObjects& live = Global<LiveObjects>();
    id = Make(kind);
    live.emplace(kind, id);
}

// Run 0 empties the other, so just one owner deletes the object. Its id stays behind but no longer
// counts.
GpuObject::GpuObject(GpuObject&& other) noexcept : kind(other.kind), id(other.id), run(std::exchange(other.run, 0)) {}

// Taken by value: the swap leaves the old object in the parameter, whose destructor deletes it.
GpuObject& GpuObject::operator=(GpuObject other) noexcept {
    std::swap(kind, other.kind);
    std::swap(id, other.id);
    std::swap(run, other.run);
    return *this;
}

GpuObject::~GpuObject() {
    // After its run an id may belong to a new object, which deleting it here would destroy.
    if (!*this) return;
    Global<LiveObjects>().erase({kind, id});
    Delete(kind, id);
}

GpuObject::operator bool() const {
    return run == currentRun;
}

}  // namespace Orvid
