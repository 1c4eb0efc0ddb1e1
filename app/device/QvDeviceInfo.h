// A debug overlay of bundle counts and memory figures, with two buttons that log the loaded bundles.
#pragma once

#include "core/Platform.h"
#include "platform/text/Overlay.h"

namespace Morvane {

// What the overlay needs of the resource system, which lies above it.
struct BundleCensus {
    struct Bundle {
        std::string name;
        std::vector<std::string> parents;
    };

    // Nothing while there is no resource manager.
    std::function<std::optional<int>()> countLoaded;
    std::function<std::vector<Bundle>()> listLoaded;
};

class QvDeviceInfo final : public Vexo::OverlayBehaviour {
public:
    static void Describe(Class<QvDeviceInfo>& type);

    void OnGUI() override;

    // Defined in the assembly.
    static BundleCensus census;

    bool showFullInfo = false;

private:
    void Update() override { ++mFrameCount; }

    std::string Summary(int loadedBundles) const;

    int mFrameCount = 0;
};

}  // namespace Morvane
