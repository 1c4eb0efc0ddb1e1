/*
 * Registers the two value types under their script names, so that a script can construct a group
 * and fill or clear it by key. AddValue wraps each value with its type number in an entry of its
 * own.
 */
#include "world/post/PostProcessValue.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(PostProcessValue, "Morvane.PostProcessValue");
ORVID_CLASS(PostProcessValueGroup, "Morvane.PostProcessValueGroup");

void PostProcessValue::Describe(Class<PostProcessValue>& type) {
    type.Constructor<>().Field("valueType", &PostProcessValue::valueType).Field("value", &PostProcessValue::value);
}

void PostProcessValueGroup::Describe(Class<PostProcessValueGroup>& type) {
    type.Constructor<>()
        .Field("values", &PostProcessValueGroup::values)
        .Method("AddValue", &PostProcessValueGroup::AddValue)
        .Method("ClearValues", &PostProcessValueGroup::ClearValues);
}

void PostProcessValueGroup::AddValue(const std::string& key, int valueType, const Value& value) {
    const Ref<PostProcessValue> entry = New<PostProcessValue>();
    entry->valueType = valueType;
    entry->value = value;
    // emplace changes nothing when the key is taken, so the earlier value survives the throw. To
    // replace one, clear the group first.
    if (!values.emplace(key, entry).second) throw Error("the group already has a value named \"{}\"", key);
}

}  // namespace Morvane
