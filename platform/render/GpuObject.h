// Owns one OpenGL object. Assets can outlive the engine and its window, so closing the engine deletes every object that
// is left, and their owners test false from then on.
#pragma once

namespace Orvid {

class GpuObject {
public:
    enum class Kind { Texture, Framebuffer, Renderbuffer, Buffer, Program };

    GpuObject() = default;
    // Starts OpenGL if need be.
    explicit GpuObject(Kind kind);
    GpuObject(GpuObject&& other) noexcept;
    GpuObject& operator=(GpuObject other) noexcept;
    ~GpuObject();

    explicit operator bool() const;
    unsigned Id() const { return id; }

private:
    Kind kind = Kind::Texture;
    unsigned id = 0;
    unsigned run = 0;
};

}  // namespace Orvid
