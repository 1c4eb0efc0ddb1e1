/*
 * Copies a parsed protobuf message into a Lua table by reflection. FillTable walks the descriptor
 * and stores each field that is set or gets a default under its name; PushMany builds the table of
 * an array or map, PushValue pushes a single value, and a nested message leads back to FillTable.
 * A push helper adds one value to the Lua stack, which its caller then stores with a raw set, so
 * the table being filled must be at the top whenever FillTable starts.
 */
#include "platform/script/pb/Tables.h"
#include "platform/base/Error.h"
#include "platform/script/Vm.h"

namespace Varnu::Pb {
namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::Reflection;

// The position of a field that is not repeated.
constexpr int Single = -1;

// Both getters must suit the field's cpp_type, because Reflection treats a mismatch as a fatal
// error.
template <class T>
T Take(T (Reflection::*get)(const Message&, const FieldDescriptor*) const,
       T (Reflection::*getAt)(const Message&, const FieldDescriptor*, int) const, const Message& message,
       const FieldDescriptor& field, int position) {
    const Reflection& reflection = *message.GetReflection();
    return position == Single ? (reflection.*get)(message, &field) : (reflection.*getAt)(message, &field, position);
}

template <class Wide>
void PushWide(lua_State* lua, Wide value, const Options& options) {
    // The narrow range runs from -2147483648 to 4294967295, the signed and the unsigned 32-bit
    // ranges together. Under AsNumber a wider value still becomes a double, which holds every
    // integer exactly only up to 2^53.
    const bool isNarrow = std::in_range<int32_t>(value) || std::in_range<uint32_t>(value);
    if (isNarrow || options.int64 == Options::Int64::AsNumber) return lua_pushnumber(lua, static_cast<double>(value));
    if (options.int64 == Options::Int64::AsString) return PushText(lua, fmt::format("#{}", value));
    const bool isNegative = std::cmp_less(value, 0);
    const auto bits = static_cast<uint64_t>(value);
    // The magnitude is taken in unsigned arithmetic, so the lowest int64 does not overflow. For
    // example, -4294967296 gives "#-0x100000000".
    PushText(lua, fmt::format("#{}0x{:X}", isNegative ? "-" : "", isNegative ? 0 - bits : bits));
}

void PushEnum(lua_State* lua, const EnumDescriptor& type, int number, const Options& options) {
    // A number that has no name in the enumeration is pushed as a number even under enumAsName.
    const auto* value = options.enumAsName ? type.FindValueByNumber(number) : nullptr;
    value ? PushText(lua, value->name()) : lua_pushinteger(lua, number);
}

void PushValue(lua_State* lua, const Message& message, const FieldDescriptor& field, int position,
               const Options& options) {
    const auto take = [&](auto get, auto getAt) { return Take(get, getAt, message, field, position); };
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return lua_pushnumber(lua, take(&Reflection::GetInt32, &Reflection::GetRepeatedInt32));
        case FieldDescriptor::CPPTYPE_UINT32:
            return lua_pushnumber(lua, take(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32));
        case FieldDescriptor::CPPTYPE_INT64:
            return PushWide(lua, take(&Reflection::GetInt64, &Reflection::GetRepeatedInt64), options);
        case FieldDescriptor::CPPTYPE_UINT64:
            return PushWide(lua, take(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64), options);
        case FieldDescriptor::CPPTYPE_FLOAT:
            return lua_pushnumber(lua, take(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return lua_pushnumber(lua, take(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
        case FieldDescriptor::CPPTYPE_BOOL:
            return lua_pushboolean(lua, take(&Reflection::GetBool, &Reflection::GetRepeatedBool));
        case FieldDescriptor::CPPTYPE_STRING:
            return PushText(lua, take(&Reflection::GetString, &Reflection::GetRepeatedString));
        case FieldDescriptor::CPPTYPE_ENUM:
            return PushEnum(lua, *field.enum_type(), take(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue),
                            options);
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            const Reflection& reflection = *message.GetReflection();
            lua_createtable(lua, 0, field.message_type()->field_count());
            FillTable(lua,
                      position == Single ? reflection.GetMessage(message, &field)
                                         : reflection.GetRepeatedMessage(message, &field, position),
                      options);
        }
    }
}

void PushMany(lua_State* lua, const Message& message, const FieldDescriptor& field, int count, const Options& options) {
    lua_createtable(lua, field.is_map() ? 0 : count, field.is_map() ? count : 0);
    for (int position = 0; position < count; ++position) {
        if (!field.is_map()) {
            PushValue(lua, message, field, position, options);
            lua_rawseti(lua, -2, position + 1);
            continue;
        }
        // Reflection shows a map as a repeated field of entry messages, each with one key and one
        // value. A 64-bit key goes through PushWide too: under AsString the key 4294967296 becomes
        // the text "#4294967296".
        const Message& entry = message.GetReflection()->GetRepeatedMessage(message, &field, position);
        PushValue(lua, entry, *field.message_type()->map_key(), Single, options);
        PushValue(lua, entry, *field.message_type()->map_value(), Single, options);
        lua_rawset(lua, -3);
    }
}

// Decides whether a field that is not set still gets a value. Members of a oneof do not, since a
// default would look like a choice, nor do single messages; an unset repeated field can get an
// empty table.
bool GetsDefault(const FieldDescriptor& field, const Options& options) {
    if (options.defaults == Options::Defaults::Never || field.containing_oneof()) return false;
    if (field.message_type() && !field.is_repeated()) return false;
    return options.defaults == Options::Defaults::Always || field.file()->syntax() == FileDescriptor::SYNTAX_PROTO3;
}

}  // namespace

void FillTable(lua_State* lua, const Message& message, const Options& options) {
    // Each level keeps its name and table on the stack while nested ones are filled, so every
    // level asks for room again.
    if (!lua_checkstack(lua, LUA_MINSTACK)) throw Orvid::Error("the message is nested too deeply");
    const Descriptor& type = *message.GetDescriptor();
    const Reflection& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& field = *type.field(i);
        // HasField gives 0 or 1. For a proto3 scalar without presence it is false at zero, so
        // GetsDefault decides: under ForProto3 the table gets 0, under Never the key is missing.
        const int count =
            field.is_repeated() ? reflection.FieldSize(message, &field) : reflection.HasField(message, &field);
        if (count == 0 && !GetsDefault(field, options)) continue;
        PushText(lua, field.name());
        field.is_repeated() ? PushMany(lua, message, field, count, options)
                            : PushValue(lua, message, field, Single, options);
        lua_rawset(lua, -3);
    }
}

}  // namespace Varnu::Pb
