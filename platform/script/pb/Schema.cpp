/*
 * Finds loaded types by name, and their fields and values by name or number. Names map to slots
 * and slots hold shared constant types, so copying a Schema copies pointers, not types.
 * WithoutType and WithoutField change such a copy and return it. Put merges a type's extensions,
 * builds the indexes that the lookups depend on, and fills the slot.
 */
#include "platform/script/pb/Schema.h"

#include <algorithm>
#include <array>

namespace Varnu::Pb {
namespace {

// An entry's position is its FieldType number, so the order must hold. The empty entry fills
// position 0, which no type has.
constexpr std::array<std::string_view, 19> TypeNames = {
    "",      "double",  "float", "int64",  "uint64", "int32",    "fixed64",  "fixed32", "bool",   "string",
    "group", "message", "bytes", "uint32", "enum",   "sfixed32", "sfixed64", "sint32",  "sint64",
};

// Numbers up to this many times the count of fields are looked up in a vector.
constexpr size_t DenseFactor = 4;
constexpr size_t DenseSlack = 16;

template <class Map, class Key>
auto FindIn(const Map& map, const Key& key) -> const typename Map::mapped_type* {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

void IndexFields(Type& type) {
    type.byNumber.resize(type.fields.size());
    for (size_t i = 0; i < type.fields.size(); ++i) type.byNumber[i] = static_cast<int>(i);
    // Stable, so fields that share a number stay in the order they came.
    std::ranges::stable_sort(type.byNumber, {}, [&](int i) { return type.fields[i].number; });
    // Three fields give 3 * 4 + 16 = 28: numbers 0 to 27 go into the vector, the rest, negative
    // ones too, into the hash map. One huge number thus cannot make the vector huge.
    const size_t denseLimit = type.fields.size() * DenseFactor + DenseSlack;
    // The type may be a copy of one already indexed, whose entries for removed fields must go.
    type.denseNumbers.clear();
    type.sparseNumbers.clear();
    type.fieldsByName.clear();
    for (size_t i = 0; i < type.fields.size(); ++i) {
        const Field& field = type.fields[i];
        type.fieldsByName[field.name] = static_cast<int>(i);
        if (field.number >= 0 && static_cast<size_t>(field.number) < denseLimit) {
            if (type.denseNumbers.size() <= static_cast<size_t>(field.number))
                type.denseNumbers.resize(field.number + 1);
            // Stored plus one, so that the zeros that resize fills in mean no field.
            type.denseNumbers[field.number] = static_cast<int>(i) + 1;
        } else {
            type.sparseNumbers[field.number] = static_cast<int>(i);
        }
    }
}

void IndexValues(Type& type) {
    type.valuesByName.clear();
    type.valuesByNumber.clear();
    for (size_t i = 0; i < type.values.size(); ++i) {
        type.valuesByName[type.values[i].name] = static_cast<int>(i);
        type.valuesByNumber[type.values[i].number] = static_cast<int>(i);
    }
}

}  // namespace

WireType WireTypeOf(FieldType type) {
    switch (type) {
        case FieldType::Double:
        case FieldType::Fixed64:
        case FieldType::Sfixed64: return Fixed64Bits;
        case FieldType::Float:
        case FieldType::Fixed32:
        case FieldType::Sfixed32: return Fixed32Bits;
        case FieldType::String:
        case FieldType::Bytes:
        case FieldType::Message: return Delimited;
        case FieldType::Group: return StartGroup;
        default: return Varint;
    }
}

bool IsPackable(FieldType type) {
    // Groups need their own test, as their wire type is not Delimited.
    return WireTypeOf(type) != Delimited && type != FieldType::Group;
}

std::string_view NameOf(FieldType type) {
    const auto index = static_cast<size_t>(type);
    return index < TypeNames.size() ? TypeNames[index] : "";
}

std::optional<FieldType> FieldTypeNamed(std::string_view name) {
    const auto found = std::ranges::find(TypeNames, name);
    // An empty name would match the entry at position 0, so it is refused.
    if (name.empty() || found == TypeNames.end()) return std::nullopt;
    return static_cast<FieldType>(found - TypeNames.begin());
}

std::string FullName(std::string_view name) {
    return name.starts_with('.') ? std::string(name) : "." + std::string(name);
}

const Field* Type::FindField(int32_t number) const {
    // A zero here is final: the hash map holds no number below the vector's size, because
    // IndexFields sends those to the vector.
    if (number >= 0 && static_cast<size_t>(number) < denseNumbers.size()) {
        const int index = denseNumbers[number];
        return index ? &fields[index - 1] : nullptr;
    }
    const int* index = FindIn(sparseNumbers, number);
    return index ? &fields[*index] : nullptr;
}

const Field* Type::FindField(std::string_view name) const {
    const int* index = FindIn(fieldsByName, name);
    return index ? &fields[*index] : nullptr;
}

const EnumValue* Type::FindValue(int32_t number) const {
    const int* index = FindIn(valuesByNumber, number);
    return index ? &values[*index] : nullptr;
}

const EnumValue* Type::FindValue(std::string_view name) const {
    const int* index = FindIn(valuesByName, name);
    return index ? &values[*index] : nullptr;
}

const Type* Schema::Find(std::string_view name) const {
    const auto found = name.starts_with('.') ? names.find(name) : names.find(FullName(name));
    return found == names.end() ? nullptr : slots[found->second].get();
}

int Schema::SlotOf(const std::string& name) {
    // Slots are added but never removed, so a number kept in Field::target stays good in later
    // copies. With three slots, a new name gets slot 3.
    const auto [entry, isNew] = names.try_emplace(name, static_cast<int>(slots.size()));
    if (isNew) slots.emplace_back();
    return entry->second;
}

// Taken by value, since Rebuild passes the very type whose slot is replaced here.
void Schema::Put(Type type) {
    // Starting again from the declared fields keeps extensions from piling up when a type is put
    // twice.
    type.fields = type.declared;
    if (const auto* added = FindIn(extensions, type.name)) {
        for (const Field& extension : *added) {
            const auto sameName = [&](const Field& field) { return field.name == extension.name; };
            // A declared field wins over an extension of the same name, and an earlier extension
            // over a later one.
            if (std::ranges::none_of(type.fields, sameName)) type.fields.push_back(extension);
        }
    }
    IndexValues(type);
    IndexFields(type);
    const int slot = SlotOf(type.name);
    slots[slot] = std::make_shared<const Type>(std::move(type));
}

void Schema::Rebuild(std::string_view name) {
    if (const Type* type = Find(name)) Put(*type);
}

std::shared_ptr<const Schema> Schema::WithoutType(std::string_view name) const {
    auto next = std::make_shared<Schema>(*this);
    const std::string fullName = FullName(name);
    // The slot is emptied but kept: fields that name it find null, and a type loaded again under
    // the name fills the same slot.
    if (const auto found = next->names.find(fullName); found != next->names.end()) next->slots[found->second] = nullptr;
    if (const auto found = next->extensions.find(fullName); found != next->extensions.end())
        next->extensions.erase(found);
    return next;
}

std::shared_ptr<const Schema> Schema::WithoutField(std::string_view typeName, std::string_view fieldName) const {
    auto next = std::make_shared<Schema>(*this);
    const std::string fullName = FullName(typeName);
    const auto isNamed = [&](const Field& field) { return field.name == fieldName; };
    // The extension must leave this list too, or Put would add it to the type again.
    if (const auto found = next->extensions.find(fullName); found != next->extensions.end())
        std::erase_if(found->second, isNamed);
    if (const Type* type = next->Find(fullName)) {
        Type changed = *type;
        std::erase_if(changed.declared, isNamed);
        std::erase_if(changed.values, [&](const EnumValue& value) { return value.name == fieldName; });
        next->Put(std::move(changed));
    }
    return next;
}

}  // namespace Varnu::Pb
