/*
 * Manages the GL side that textures share: a subclass readies its content in BindStorage, calling
 * Allocate when it needs storage, and Bind then sets how it is sampled.
 */
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Texture, "Orvid.Texture");
ORVID_ENUM(FilterMode, "Orvid.FilterMode", Point, Bilinear);
ORVID_ENUM(TextureWrapMode, "Orvid.TextureWrapMode", Repeat, Clamp);

void Texture::Describe(Class<Texture>& type) {
    type.Base<Asset>()
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height)
        .Field("filterMode", &Texture::filterMode)
        .Field("wrapMode", &Texture::wrapMode);
}

void Texture::Bind() {
    // Must come first, since glTexParameteri acts on the texture that is bound. Setting the modes
    // at each bind lets changes to the public fields take effect.
    BindStorage();
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::Allocate(const void* pixels) {
    storage = GpuObject(GpuObject::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, storage.Id());
    // Only level 0 is filled, which suffices because Bind sets filters without mipmaps.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace Orvid
