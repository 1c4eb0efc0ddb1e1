/*
 * Loads videos and timelines by moving a file's raw bytes into an asset, without decoding them,
 * and makes the asset classes known to the type system. Each loader object ties its extensions to
 * one class and to that class's instance of the shared load function.
 */
#include "platform/assets/DataAssets.h"

#include "platform/assets/AssetLoader.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

template <class T>
void DescribeOpaque(Class<T>& type) {
    type.template Base<OpaqueAsset>();
}

template <class T>
Ref<Object> LoadOpaque(AssetSource& source) {
    const Ref<T> asset = New<T>();
    // Moved and not copied, so source.bytes must not be used after this line.
    asset->content = std::move(source.bytes);
    return asset;
}

const AssetLoader videos({".mp4", ".webm", ".mov"}, classOf<VideoClip>, LoadOpaque<VideoClip>);
const AssetLoader timelines({".playable"}, classOf<PlayableAsset>, LoadOpaque<PlayableAsset>);

}  // namespace

ORVID_CLASS(DataAsset, "Orvid.DataAsset");
ORVID_CLASS(OpaqueAsset, "Orvid.OpaqueAsset");
ORVID_CLASS_WITH(VideoClip, "Orvid.VideoClip", DescribeOpaque<VideoClip>);
ORVID_CLASS_WITH(PlayableAsset, "Orvid.PlayableAsset", DescribeOpaque<PlayableAsset>);

void DataAsset::Describe(Class<DataAsset>& type) {
    type.Base<Asset>().Field("values", &DataAsset::values, Stored | Scripted);
}

void OpaqueAsset::Describe(Class<OpaqueAsset>& type) {
    type.Base<Asset>().Property("bytes", [](const OpaqueAsset& asset) { return NewBytes(asset.content); });
}

}  // namespace Orvid
