// The kinds of asset that the platform only carries.
#pragma once

#include <map>

#include "platform/assets/Asset.h"

namespace Orvid {

// Named values for scripts, from an ".asset" file. Classes with fields of their own may derive from it.
class DataAsset : public Asset {
public:
    static void Describe(Class<DataAsset>& type);

    std::map<std::string, Value> values;
};

// A file that is kept as it is.
class OpaqueAsset : public Asset {
public:
    static void Describe(Class<OpaqueAsset>& type);

    std::string content;
};

class VideoClip : public OpaqueAsset {};

// A timeline.
class PlayableAsset : public OpaqueAsset {};

}  // namespace Orvid
