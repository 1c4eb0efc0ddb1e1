// The small vocabulary of the resource system: tags, kinds of bundle, and ways to clear one.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Object.h"

namespace Morvane {

// A tag is the key of a group, and any text will do. Only "persistent" means something to the host.
class QvResTag {
public:
    static void Describe(Class<QvResTag>& type);

    static constexpr const char* RES_TAG_NONE = "none";
    static constexpr const char* RES_TAG_PERSISTENT = "persistent";
    static constexpr const char* RES_TAG_UI = "ui";
    static constexpr const char* RES_TAG_SCENE = "scene";
    static constexpr const char* RES_TAG_PRELOAD = "preload";

    static std::string OrNone(const std::string& tag) { return tag.empty() ? RES_TAG_NONE : tag; }
};

enum class QvResAssetType { Default = 0, AtlasUI = 1, AtlasMap = 2 };

enum class QvResClearMode {
    Error = -1,      // As FreeClear; also the code of a failed load.
    ForceClear = 0,  // Destroys the record, whatever its count and its parents.
    SceneClear = 1,  // As ForceClear.
    FreeClear = 2,   // Releases it once, unless it has a parent or is persistent.
};

// Stands where there is no asset to give. It cannot be destroyed.
class Placeholder final : public Object {
    void TearDown() override {}
};

}  // namespace Morvane
