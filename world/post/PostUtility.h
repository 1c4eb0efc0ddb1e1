// The materials of post effects, and render textures for the scripts.
#pragma once

#include "core/Platform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace Morvane {

class PostUtility final : public Entity {
public:
    static constexpr const char* PostShaderTitle = "Hidden/Custom/PostProcess/";
    static constexpr const char* PostShaderAsset = "Custom_PostProcess-{0}.shader";

    static void Describe(Class<PostUtility>& type);

    // A new material of the caller's, on the key's built-in shader or else on that of the shader bundle. Null for an
    // empty key; null and an error in the log when there is no usable shader.
    static Ref<Material> CreateMaterial(const std::string& key);
    static void DestroyMaterial(Material* material);

    // Not pooled. A side that is not above 0 asks for the design size.
    static Ref<RenderTexture> NewTempRT(const std::string& title, int width, int height, int depth,
                                        RenderTextureFormat format, FilterMode filterMode, TextureWrapMode wrapMode);
    static void FreeTempRT(RenderTexture* rt);
};

}  // namespace Morvane
