// What a shader can sample. Texture coordinates and pixels count from the bottom-left corner.
#pragma once

#include "platform/assets/Asset.h"
#include "platform/base/Vector.h"
#include "platform/render/GpuObject.h"

namespace Orvid {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    static void Describe(Class<Texture>& type);

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    Vector2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

    // For the render layer: binds it to the active texture unit, with its content up to date.
    void Bind();

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

protected:
    // Makes and binds storage of its size.
    void Allocate(const void* pixels);
    // Binds the storage, making or updating it first if need be.
    virtual void BindStorage() = 0;

    GpuObject storage;
};

}  // namespace Orvid
