/*
 * Keeps a file's bytes unchanged and gives them to scripts as text or as raw bytes.
 */
#include "platform/assets/TextAsset.h"

#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(TextAsset, "Orvid.TextAsset");

void TextAsset::Describe(Class<TextAsset>& type) {
    type.Base<Asset>().Property("text", &TextAsset::Text).Property("bytes", [](const TextAsset& asset) {
        return NewBytes(asset.content);
    });
}

std::string_view TextAsset::Text() const {
    return WithoutByteOrderMark(content);
}

void TextAsset::TearDown() {
    // The swap frees the memory at once, while clear() would usually keep it.
    std::string().swap(content);
    MarkDestroyed();
}

}  // namespace Orvid
