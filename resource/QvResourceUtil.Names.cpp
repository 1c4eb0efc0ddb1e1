// The vocabulary of bundle names and asset kinds.
#include "resource/QvResourceUtil.h"
#include "core/AppConst.h"
#include "platform/base/Text.h"
#include "platform/render/SpriteAtlas.h"

namespace Morvane {

std::string QvResourceUtil::FormatBundleNameByPath(const std::string& bundlePath, bool bWithExt) {
    // A finished name is returned before any change, whatever bWithExt says, so formatting a name
    // twice does no harm.
    if (bundlePath.ends_with(AppConst::BundleExt)) return bundlePath;
    std::string name = ToLower(bundlePath);
    std::ranges::replace_if(
        name, [](char character) { return character == '\\' || character == '/' || character == ' '; }, '_');
    // The atlas check needs the lower-case name with its separators already turned into
    // underscores, so it comes after both steps.
    if (CheckResAssetType(name) != QvResAssetType::Default) name += AppConst::SpriteAtlasExt;
    if (bWithExt) name += AppConst::BundleExt;
    // For a name of underscores alone the search gives npos, and adding one wraps it to 0, so the
    // whole text is erased.
    name.erase(name.find_last_not_of('_') + 1);
    return name.erase(0, name.find_first_not_of('_'));
}

QvResAssetType QvResourceUtil::CheckResAssetType(std::string_view bundleName) {
    if (bundleName.starts_with(AppConst::LocalUIAtlasBundleTitle)) return QvResAssetType::AtlasUI;
    if (bundleName.starts_with(AppConst::LocalMapAtlasBundleTitle)) return QvResAssetType::AtlasMap;
    return QvResAssetType::Default;
}

std::string QvResourceUtil::CheckResTagByBundleName(std::string_view bundleName) {
    // Names that belong to no atlas get the UI tag too.
    return CheckResAssetType(bundleName) == QvResAssetType::AtlasMap ? QvResTag::RES_TAG_SCENE : QvResTag::RES_TAG_UI;
}

bool QvResourceUtil::IsLuaBundle(std::string_view bundleName) {
    return bundleName.starts_with(AppConst::ResDirLuaName);
}

bool QvResourceUtil::IsNotNeedLoadAsset(const ClassInfo& kind) {
    // Compares the identity of the class, so a class derived from Object does not match.
    return &kind == &ClassOf<Object>();
}

bool QvResourceUtil::IsShowLoadProgress(const ClassInfo& kind) {
    return IsNotNeedLoadAsset(kind) || &kind == &ClassOf<SpriteAtlas>();
}

}  // namespace Morvane
