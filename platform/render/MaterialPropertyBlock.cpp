/*
 * Stores overrides by name as four-component vectors, with the float, int and colour accessors all
 * going through GetVector and SetVector. There is no shader to fall back on, so an unset name
 * reads as zero, even "_Color"; Has tells it from a value that was set to zero.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/base/Math.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(MaterialPropertyBlock, "Orvid.MaterialPropertyBlock");

void MaterialPropertyBlock::Describe(Class<MaterialPropertyBlock>& type) {
    type.Constructor<>()
        .Property("isEmpty", &MaterialPropertyBlock::IsEmpty)
        .Method("Clear", &MaterialPropertyBlock::Clear)
        .Method("HasProperty", &MaterialPropertyBlock::Has)
        .Method("GetFloat", &MaterialPropertyBlock::GetFloat)
        .Method("SetFloat", &MaterialPropertyBlock::SetFloat)
        .Method("GetInt", &MaterialPropertyBlock::GetInt)
        .Method("SetInt", &MaterialPropertyBlock::SetInt)
        .Method("GetColor", &MaterialPropertyBlock::GetColor)
        .Method("SetColor", &MaterialPropertyBlock::SetColor)
        .Method("GetVector", &MaterialPropertyBlock::GetVector)
        .Method("SetVector", &MaterialPropertyBlock::SetVector);
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? Vector4() : found->second;
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    // Replaces all four components: a float set over a colour leaves (value, 0, 0, 0).
    values[std::string(name)] = value;
}

int MaterialPropertyBlock::GetInt(std::string_view name) const {
    // Ints are kept as floats, so large ones lose precision: 16777217 reads back as 16777216.
    return TruncateToInt(GetFloat(name));
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

}  // namespace Orvid
