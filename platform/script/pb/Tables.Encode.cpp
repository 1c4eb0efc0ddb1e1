/*
 * Writes a Lua table into a protobuf message by reflection. WriteFields looks up each field of the
 * descriptor by name, then WriteOne or WriteMany hands the value to a FieldWriter, which checks
 * its type and sets or adds it. A nested table leads back to WriteFields one level deeper. Stack
 * indexes are absolute throughout, because the helpers push values of their own while they work.
 * An error is thrown as soon as it is found, so the message may then be partly filled.
 */
#include <charconv>
#include <cmath>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Tables.h"

namespace Varnu::Pb {
namespace {

using google::protobuf::Reflection;
using Orvid::Error;

// As deep as the decoder reads.
constexpr int MaxDepth = 100;

// "123", "#123", "#-0x7B", or LuaJIT's own "123LL". A value beyond the signed range keeps its bits.
std::optional<int64_t> ParseWideInteger(std::string_view text) {
    const auto skip = [&](std::string_view prefix) {
        return text.starts_with(prefix) && (text.remove_prefix(prefix.size()), true);
    };
    skip("#");
    const bool isNegative = skip("-");
    const int base = skip("0x") || skip("0X") ? 16 : 10;
    uint64_t magnitude = 0;
    // from_chars takes no sign for an unsigned number, so "--5" fails, as do empty text and a
    // magnitude beyond 64 bits. For "#-0x7B" the magnitude is 123 and the result -123.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), magnitude, base);
    const std::string_view suffix(end, text.end());
    if (error != std::errc() || !(suffix.empty() || suffix == "LL" || suffix == "ULL")) return std::nullopt;
    return static_cast<int64_t>(isNegative ? 0 - magnitude : magnitude);
}

// Writes the Lua value at `index` into one field, as its value or as one more element.
class FieldWriter {
public:
    FieldWriter(lua_State* lua, int index, Message& message, const FieldDescriptor& field)
        : lua(lua), index(index), message(message), field(field), reflection(*message.GetReflection()) {}

    void WriteScalar() const {
        switch (field.cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: return Put(&Reflection::SetInt32, &Reflection::AddInt32, Integer32());
            case FieldDescriptor::CPPTYPE_UINT32:
                return Put(&Reflection::SetUInt32, &Reflection::AddUInt32, Integer32());
            case FieldDescriptor::CPPTYPE_INT64: return Put(&Reflection::SetInt64, &Reflection::AddInt64, Integer());
            case FieldDescriptor::CPPTYPE_UINT64: return Put(&Reflection::SetUInt64, &Reflection::AddUInt64, Integer());
            case FieldDescriptor::CPPTYPE_FLOAT: return Put(&Reflection::SetFloat, &Reflection::AddFloat, Number());
            case FieldDescriptor::CPPTYPE_DOUBLE: return Put(&Reflection::SetDouble, &Reflection::AddDouble, Number());
            case FieldDescriptor::CPPTYPE_ENUM:
                return Put(&Reflection::SetEnumValue, &Reflection::AddEnumValue, EnumValue());
            case FieldDescriptor::CPPTYPE_BOOL:
                Expect(lua_isboolean(lua, index), "a boolean");
                return Put(&Reflection::SetBool, &Reflection::AddBool, lua_toboolean(lua, index));
            default: return Put(&Reflection::SetString, &Reflection::AddString, Text());
        }
    }

    Message& BeginMessage() const {
        // Checked first, so that a wrong value adds no empty element to a repeated field.
        ExpectTable();
        return field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                   : *reflection.MutableMessage(&message, &field);
    }

    void ExpectTable() const { Expect(lua_istable(lua, index), "a table"); }

private:
    template <class T>
    using Setter = void (Reflection::*)(Message*, const FieldDescriptor*, T) const;

    template <class T, class Given>
    void Put(Setter<T> set, Setter<T> add, Given value) const {
        (reflection.*(field.is_repeated() ? add : set))(&message, &field, static_cast<T>(std::move(value)));
    }

    void Expect(bool holds, std::string_view wanted) const {
        if (!holds)
            throw Error("{} expected for field '{}', got {}", wanted, field.full_name(), Vm::Describe(lua, index));
    }

    double Number() const {
        // Text that reads as a number, such as "1.5", passes as well.
        Expect(lua_isnumber(lua, index), "a number");
        return lua_tonumber(lua, index);
    }

    int64_t Integer() const {
        if (lua_type(lua, index) != LUA_TNUMBER) {
            const std::optional<int64_t> parsed = ParseWideInteger(Text());
            Expect(parsed.has_value(), "an integer");
            return *parsed;
        }
        const double number = lua_tonumber(lua, index);
        // NaN fails the comparison with its own truncation, and infinity fails the upper bound.
        Expect(number == std::trunc(number) && number >= -0x1p63 && number < 0x1p64, "an integer");
        // Converting a double of 2^63 or more directly to int64_t is undefined, so it goes through
        // uint64_t and keeps its bits: 2^63 becomes INT64_MIN.
        return number < 0x1p63 ? static_cast<int64_t>(number) : static_cast<int64_t>(static_cast<uint64_t>(number));
    }

    // Of either sign: the bit library gives unsigned values as signed ones.
    int64_t Integer32() const {
        const int64_t value = Integer();
        Expect(value >= INT32_MIN && value <= UINT32_MAX, "a 32-bit integer");
        return value;
    }

    int64_t EnumValue() const {
        // Any string counts as a name, even "5"; other values must be 32-bit integers.
        if (lua_type(lua, index) != LUA_TSTRING) return Integer32();
        const auto* value = field.enum_type()->FindValueByName(Text());
        Expect(value != nullptr, "a name of its enumeration");
        return value->number();
    }

    // From a copy on the stack: lua_tolstring would turn a number that is a key into a string.
    std::string Text() const {
        // Both ways push exactly one value, which the single pop below removes. LuaJIT's 64-bit
        // integers print as "123LL" or "123ULL", which ParseWideInteger accepts.
        if (lua_type(lua, index) != LuaTypeCData || !luaL_callmeta(lua, index, "__tostring")) lua_pushvalue(lua, index);
        Expect(lua_isstring(lua, -1), field.cpp_type() == FieldDescriptor::CPPTYPE_STRING ? "a string" : "an integer");
        std::string text(TextAt(lua, -1));
        lua_pop(lua, 1);
        return text;
    }

    lua_State* lua;
    int index;
    Message& message;
    const FieldDescriptor& field;
    const Reflection& reflection;
};

void WriteFields(lua_State* lua, int table, Message& message, int depth);

void WriteOne(lua_State* lua, int index, Message& message, const FieldDescriptor& field, int depth) {
    const FieldWriter writer(lua, index, message, field);
    field.message_type() ? WriteFields(lua, index, writer.BeginMessage(), depth + 1) : writer.WriteScalar();
}

// The table must be at the top of the stack, so that what lua_next and lua_rawgeti push lands at
// table + 1 and table + 2.
void WriteMany(lua_State* lua, int table, Message& message, const FieldDescriptor& field, int depth) {
    FieldWriter(lua, table, message, field).ExpectTable();
    if (field.is_map()) {
        for (lua_pushnil(lua); lua_next(lua, table); lua_pop(lua, 1)) {
            Message& entry = *message.GetReflection()->AddMessage(&message, &field);
            WriteOne(lua, table + 1, entry, *field.message_type()->map_key(), depth);
            // The entry is a message level of its own that WriteOne does not count, hence depth +
            // 1.
            WriteOne(lua, table + 2, entry, *field.message_type()->map_value(), depth + 1);
        }
        return;
    }
    // An array ends at its first nil: {1, nil, 3} writes only 1. The nil that ends the loop stays
    // on the stack until WriteFields resets the top.
    for (int position = 1; lua_rawgeti(lua, table, position), !lua_isnil(lua, -1); ++position, lua_pop(lua, 1)) {
        WriteOne(lua, table + 1, message, field, depth);
    }
}

void WriteFields(lua_State* lua, int table, Message& message, int depth) {
    // The outermost message has depth 0, so 100 levels pass. The limit also ends the walk through
    // a table that contains itself.
    if (depth >= MaxDepth || !lua_checkstack(lua, LUA_MINSTACK)) throw Error("the message is nested too deeply");
    const Descriptor& type = *message.GetDescriptor();
    const int top = lua_gettop(lua);
    for (int i = 0; i < type.field_count(); ++i, lua_settop(lua, top)) {
        const FieldDescriptor& field = *type.field(i);
        PushText(lua, field.name());
        // A raw lookup ignores metatables, so a default that comes from __index is not written.
        lua_rawget(lua, table);
        if (!lua_isnil(lua, -1)) (field.is_repeated() ? WriteMany : WriteOne)(lua, top + 1, message, field, depth);
    }
}

}  // namespace

void FillMessage(lua_State* lua, int table, Message& message) {
    WriteFields(lua, table, message, 0);
}

}  // namespace Varnu::Pb
