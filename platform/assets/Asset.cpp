#include "platform/assets/Asset.h"

#include <mutex>
#include <unordered_set>

#include "platform/types/Class.h"

namespace Orvid {
namespace {

// The last reference to an asset may be dropped on any thread, and as late as the end of the process.
struct Census {
    std::mutex mutex;
    std::unordered_set<const Asset*> assets;
};

Census& TheCensus() {
    static Census& census = *new Census();
    return census;
}

}  // namespace

ORVID_CLASS(Asset, "Orvid.Asset");

void Asset::Describe(Class<Asset>& type) {
    type.Base<Object>();
}

Asset::Asset() {
    const std::scoped_lock lock(TheCensus().mutex);
    TheCensus().assets.insert(this);
}

Asset::~Asset() {
    const std::scoped_lock lock(TheCensus().mutex);
    TheCensus().assets.erase(this);
}

size_t Asset::LiveCount(const ClassInfo& type) {
    const std::scoped_lock lock(TheCensus().mutex);
    return std::ranges::count_if(
        TheCensus().assets, [&](const Asset* asset) { return !asset->IsDestroyed() && asset->GetClass().IsA(type); });
}

}  // namespace Orvid
