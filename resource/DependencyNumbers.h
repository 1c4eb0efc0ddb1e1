// The bundles that one manifest lists for each bundle, direct and indirect, as the numbers of their names: the lists
// the manifest itself gives, in its order, each kept once. A list is made from those of its direct ones, so that a
// chain costs no name look-up beyond its own names and no copy of a name.
#pragma once

#include <memory>
#include <vector>

#include "core/Platform.h"
#include "platform/assets/AssetBundleManifest.h"

namespace Morvane {

class DependencyNumbers {
public:
    using Numbers = std::shared_ptr<const std::vector<int>>;

    explicit DependencyNumbers(Ref<AssetBundleManifest> manifest) : mManifest(std::move(manifest)) {}

    const Ref<AssetBundleManifest>& GetManifest() const { return mManifest; }
    Numbers Of(int bundleNumber);

private:
    struct Known {
        Numbers numbers;
        // It or one below it is in a cycle: its list is the manifest's own, and is made into no other.
        bool isInCycle = false;
    };

    const Known* Find(int bundleNumber) const;
    void Keep(int bundleNumber, Known known);
    std::vector<int> DirectOf(int bundleNumber) const;
    Numbers Merge(const std::vector<int>& direct) const;

    // Held, so that no later manifest can take its address.
    const Ref<AssetBundleManifest> mManifest;
    // By bundle number.
    std::vector<Known> mKnown;
};

}  // namespace Morvane
