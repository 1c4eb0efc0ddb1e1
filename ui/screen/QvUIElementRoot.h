// On the root of a screen's template: the objects that its window script works with, by name, and the atlases it needs.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

struct QvUIVarData final : Entity {
    static void Describe(Class<QvUIVarData>& type);

    // A scene object, a component or an asset.
    Object* ObjValue() const { return static_cast<Object*>(objValue.GetEntity()); }
    void SetObjValue(Object* object) { objValue = Value(object); }

    std::optional<std::string> name;

private:
    // Keeps an asset, and only watches what the scene owns.
    Value objValue;
};

class QvUIElementRoot final : public Behaviour {
public:
    static void Describe(Class<QvUIElementRoot>& type);

    std::vector<Ref<QvUIVarData>> GetVarArray() const { return varDatas; }
    std::vector<std::string> GetAtlasList() const { return atlas; }

    std::vector<Ref<QvUIVarData>> varDatas;
    std::vector<std::string> atlas;
};

}  // namespace Morvane
