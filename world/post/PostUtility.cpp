/*
 * Makes materials for post effects from a short key, and plain render textures from a size, and
 * offers both to scripts. A key becomes a shader name, which is looked up first among the loaded
 * shaders and then in the shader bundle. The caller owns what it gets and hands it back through
 * the matching destroy or free call.
 */
#include "world/post/PostUtility.h"

#include "core/AppConst.h"
#include "core/QvLog.h"
#include "core/QvUtility.h"
#include "platform/types/Class.h"
#include "resource/QvResourceFinder.h"

namespace Morvane {
namespace {

constexpr const char* ShaderBundle = "shader";

// The included text is the initializer. CreateMaterial goes by shader name and not by these
// variables.
const BuiltInShader averageBlur{
#include "world/post/AverageBlur.shader.inc"
};
const BuiltInShader gray{
#include "world/post/Gray.shader.inc"
};

}  // namespace

ORVID_CLASS(PostUtility, "Morvane.PostUtility");

void PostUtility::Describe(Class<PostUtility>& type) {
    type.Constructor<>()
        .StaticMethod("CreateMaterial", &CreateMaterial)
        .StaticMethod("DestroyMaterial", &DestroyMaterial)
        // Every material belongs to whoever had it made, so none is kept under its key.
        .StaticMethod("DestroyMaterial", [](const std::string& /*key*/) {})
        .StaticMethod("NewTempRT", &NewTempRT)
        .StaticMethod("FreeTempRT", &FreeTempRT)
        .StaticMethod("GetTemporary", &RenderTexture::GetTemporary)
        .StaticMethod("ReleaseTemporary", &RenderTexture::ReleaseTemporary);
}

Ref<Material> PostUtility::CreateMaterial(const std::string& key) {
    if (key.empty()) return nullptr;
    const std::string name = PostShaderTitle + key;
    Ref<Shader> shader = Shader::Find(name);
    // For the key "Gray" the name is "Hidden/Custom/PostProcess/Gray" and the bundle's asset
    // "Custom_PostProcess-Gray.shader". The bundle is asked only when Find gives nothing; a found
    // but unsupported shader does not lead there.
    if (!shader) shader = QvResourceFinder::Sync_FindShader(ShaderBundle, fmt::format(PostShaderAsset, key), {});
    if (shader && shader->IsSupported()) return New<Material>(*shader);
    QvLog::LogError(shader ? "shader not supported | " : "shader lost | ", name);
    return nullptr;
}

void PostUtility::DestroyMaterial(Material* material) {
    QvUtility::Destroy(material);
}

Ref<RenderTexture> PostUtility::NewTempRT(const std::string& title, int width, int height, int depth,
                                          RenderTextureFormat format, FilterMode filterMode, TextureWrapMode wrapMode) {
    // One bad side replaces both: 0 by 512 gives the full design size, and the 512 is dropped.
    if (width <= 0 || height <= 0) {
        width = AppConst::ScreenDesignWidth;
        height = AppConst::ScreenDesignHeight;
    }
    const Ref<RenderTexture> texture = New<RenderTexture>(width, height, depth, format);
    texture->SetName(title.empty() ? "undefined" : title);
    texture->filterMode = filterMode;
    texture->wrapMode = wrapMode;
    return texture;
}

void PostUtility::FreeTempRT(RenderTexture* rt) {
    if (rt) rt->Release();
}

}  // namespace Morvane
