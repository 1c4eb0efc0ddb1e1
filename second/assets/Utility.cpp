#include "second/assets/Utility.h"

#include "platform/scene/Application.h"
#include "platform/scene/Object.h"
#include "platform/types/Class.h"

namespace Pelgra {

ORVID_CLASS(Utility, "Pelgra.Utility");

void Utility::Describe(Class<Utility>& type) {
    type.StaticMethod("GetPlatformForAssetBundles", &GetPlatformForAssetBundles)
        .StaticMethod("GetPlatformName", &GetPlatformName)
        .StaticField("luaBundleMode", &luaBundleMode);
}

std::optional<std::string> Utility::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::MacPlayer: return "OSX";
        case RuntimePlatform::WindowsPlayer: return "Windows";
        case RuntimePlatform::IPhone: return "iOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::WebGL: return "WebGL";
        default: return std::nullopt;
    }
}

std::optional<std::string> Utility::GetPlatformName() {
    return GetPlatformForAssetBundles(Application::Platform());
}

const ClassInfo& TypeOrObject(const ClassInfo* type) {
    return type ? *type : ClassOf<Object>();
}

}  // namespace Pelgra
