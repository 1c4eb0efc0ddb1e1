// The values that a script gives a post effect, by the names of the material's properties.
#pragma once

#include <map>

#include "core/Platform.h"
#include "platform/types/Value.h"

namespace Morvane {

struct PostProcessValue final : Entity {
    // Values of valueType. An effect skips any other.
    static constexpr int Parameter = 0, IntProperty = 1, FloatProperty = 2, ColorProperty = 3, VectorProperty = 4;

    static void Describe(Class<PostProcessValue>& type);

    int valueType = IntProperty;
    Value value;
};

using PostValueMap = std::map<std::string, Ref<PostProcessValue>>;

struct PostProcessValueGroup final : Entity {
    static void Describe(Class<PostProcessValueGroup>& type);

    // Throws for a key that it already has.
    void AddValue(const std::string& key, int valueType, const Value& value);
    void ClearValues() { values.clear(); }

    PostValueMap values;
};

}  // namespace Morvane
