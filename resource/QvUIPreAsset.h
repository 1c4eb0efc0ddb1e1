// Holds materials for scripts to look up by name.
#pragma once

#include "core/Platform.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvUIPreAsset final : public Behaviour {
public:
    static void Describe(Class<QvUIPreAsset>& type);

    void Clear();
    void AddMaterial(const std::string& name, Material* mat);
    // That of the first equal name, or null.
    Ref<Material> FindMaterial(const std::string& name) const;

    // In parallel.
    std::vector<std::string> matNameList;
    std::vector<Ref<Material>> matList;
};

}  // namespace Morvane
