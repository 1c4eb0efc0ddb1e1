// A check of the asset manager on a device: loads a panel twice each way and shows a copy of it for a second.
#pragma once

#include "platform/scene/Behaviour.h"
#include "second/Platform.h"

namespace Pelgra {

class AssetManagerTest final : public Behaviour {
public:
    static void Describe(Class<AssetManagerTest>& type);

    static constexpr const char* PanelPath = "Assets/Zelkin/Art/Prefab/Common/ComFullTabPanel.prefab";

private:
    void Start() override;
    Task Run();
    static void ShowCopy(Object* prefab);
};

}  // namespace Pelgra
