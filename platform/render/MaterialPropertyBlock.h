// Values that one renderer puts over those of its materials, so that objects that share a material can differ without
// a copy of it each. The renderer takes a copy of the block: a change to the block shows once it is set again.
#pragma once

#include <map>

#include "platform/base/Color.h"
#include "platform/types/Entity.h"

namespace Orvid {

class MaterialPropertyBlock final : public Entity {
public:
    using Values = std::map<std::string, Vector4, std::less<>>;

    static void Describe(Class<MaterialPropertyBlock>& type);

    bool IsEmpty() const { return values.empty(); }
    void Clear() { values.clear(); }
    bool Has(std::string_view name) const { return values.contains(name); }

    // One that was never set reads as zero.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }

    const Values& All() const { return values; }
    void SetAll(Values value) { values = std::move(value); }

private:
    Values values;
};

}  // namespace Orvid
