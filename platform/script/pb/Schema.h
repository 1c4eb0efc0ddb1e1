// The message and enumeration types that one state's `pb` module has loaded. The registry is our own: it takes what
// the scripts' own schema compiler writes, files in any order, and types whose imports come later.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Varnu::Pb {

// The numbers that descriptor sets give the field types.
enum class FieldType : uint8_t {
    Double = 1,
    Float,
    Int64,
    Uint64,
    Int32,
    Fixed64,
    Fixed32,
    Bool,
    String,
    Group,
    Message,
    Bytes,
    Uint32,
    Enum,
    Sfixed32,
    Sfixed64,
    Sint32,
    Sint64,
};

enum WireType : uint8_t { Varint = 0, Fixed64Bits = 1, Delimited = 2, StartGroup = 3, EndGroup = 4, Fixed32Bits = 5 };

WireType WireTypeOf(FieldType type);
// Scalars other than strings, which may stand one after another in a single delimited value.
bool IsPackable(FieldType type);
// "int32", "string", "message" ...
std::string_view NameOf(FieldType type);
std::optional<FieldType> FieldTypeNamed(std::string_view name);

struct Type;

// A declared default, read once when the type is loaded.
struct Default {
    std::string text;  // as declared; for an enumeration, the value's name
    double number = 0;
    uint64_t bits = 0;  // of a 64-bit integer
    bool truth = false;
};

struct Field {
    bool IsMessage() const { return type == FieldType::Message || type == FieldType::Group; }

    std::string name;
    int32_t number = 0;
    FieldType type = FieldType::Int32;
    std::string typeName;  // of a message or an enumeration, with the leading dot
    int target = -1;       // the schema's slot for that name
    std::optional<Default> declaredDefault;
    bool isRepeated = false;
    bool isPacked = false;
    // Written even when zero: proto2 singular fields, proto3 optional ones and oneof members.
    bool hasPresence = false;
    int oneof = -1;        // into Type::oneofs; never a proto3 optional field's own
    std::string extendee;  // of an extension
};

struct EnumValue {
    std::string name;
    int32_t number = 0;
};

struct Type {
    const Field* FindField(int32_t number) const;
    const Field* FindField(std::string_view name) const;
    const EnumValue* FindValue(int32_t number) const;
    const EnumValue* FindValue(std::string_view name) const;

    std::string name;  // full, with the leading dot
    std::string baseName;
    bool isEnum = false;
    bool isMap = false;
    bool isProto3 = false;
    std::vector<Field> declared;  // as loaded
    std::vector<std::string> oneofs;
    std::vector<EnumValue> values;

    // Made when the type is placed in the schema. The declared fields and the extensions, in the order that they came.
    std::vector<Field> fields;
    std::vector<int> byNumber;      // indices into `fields`
    std::vector<int> denseNumbers;  // index + 1 for each number below its size, 0 for none
    std::unordered_map<int32_t, int> sparseNumbers;
    std::map<std::string, int, std::less<>> fieldsByName;
    std::map<std::string, int, std::less<>> valuesByName;
    std::unordered_map<int32_t, int> valuesByNumber;  // the last declared of aliases
};

// Never changed once made: loading and clearing make another, so that a call in progress keeps its types. Types are
// shared between the two, and name each other by slot, so that a type loaded again needs no other type made again.
class Schema {
public:
    // Null, with the 1-based offset where reading stopped, when the bytes are no usable descriptor set. A type of a
    // name that is loaded already replaces the old one; the file that it came in does not matter.
    std::shared_ptr<const Schema> With(std::string_view descriptorSet, size_t& stop) const;
    std::shared_ptr<const Schema> WithoutType(std::string_view name) const;
    std::shared_ptr<const Schema> WithoutField(std::string_view type, std::string_view field) const;

    // With or without the leading dot; null when there is none.
    const Type* Find(std::string_view name) const;
    // The type that a message or enumeration field names, once a type of that kind is loaded under the name.
    const Type* Target(const Field& field) const {
        const Type* type = field.target >= 0 ? slots[field.target].get() : nullptr;
        return type && type->isEnum == (field.type == FieldType::Enum) ? type : nullptr;
    }
    bool IsMap(const Field& field) const {
        const Type* type = field.isRepeated ? Target(field) : nullptr;
        return type && type->isMap;
    }
    // Every name that was loaded or named, in order, with its slot; the slot of a name not loaded holds null.
    const std::map<std::string, int, std::less<>>& Names() const { return names; }
    const Type* At(int slot) const { return slots[slot].get(); }

private:
    friend class DescriptorReader;
    int SlotOf(const std::string& name);
    // Adds the extensions of its name, indexes it, and places it in its slot.
    void Put(Type type);
    // Makes the type of that name again, with the extensions that it has now.
    void Rebuild(std::string_view name);

    std::map<std::string, int, std::less<>> names;
    std::vector<std::shared_ptr<const Type>> slots;
    // Kept apart from the types that they extend, so that these can be loaded again, or come later.
    std::map<std::string, std::vector<Field>, std::less<>> extensions;
};

// A name with the leading dot.
std::string FullName(std::string_view name);

}  // namespace Varnu::Pb
