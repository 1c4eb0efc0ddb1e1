#include "resource/QvResTypes.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvResTag, "Morvane.QvResTag");
ORVID_ENUM(QvResAssetType, "Morvane.QvResAssetType", Default, AtlasUI, AtlasMap);
ORVID_ENUM(QvResClearMode, "Morvane.QvResClearMode", Error, ForceClear, SceneClear, FreeClear);

void QvResTag::Describe(Class<QvResTag>& type) {
    type.Constructor<>()
        .Constant("RES_TAG_NONE", RES_TAG_NONE)
        .Constant("RES_TAG_PERSISTENT", RES_TAG_PERSISTENT)
        .Constant("RES_TAG_UI", RES_TAG_UI)
        .Constant("RES_TAG_SCENE", RES_TAG_SCENE)
        .Constant("RES_TAG_PRELOAD", RES_TAG_PRELOAD);
}

}  // namespace Morvane
