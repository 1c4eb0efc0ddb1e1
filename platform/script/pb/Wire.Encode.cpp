#include <bit>
#include <charconv>
#include <cmath>

#include "platform/base/Error.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {
namespace {

using google::protobuf::io::CodedOutputStream;
using Orvid::Error;

// "123", "#123", "#-0x7B", or LuaJIT's own "123LL". A value beyond the signed range keeps its bits.
std::optional<int64_t> ParseWideInteger(std::string_view text) {
    const auto skip = [&](std::string_view prefix) {
        return text.starts_with(prefix) && (text.remove_prefix(prefix.size()), true);
    };
    skip("#");
    const bool isNegative = skip("-");
    const int base = skip("0x") || skip("0X") ? 16 : 10;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), magnitude, base);
    const std::string_view suffix(end, text.end());
    if (error != std::errc() || !(suffix.empty() || suffix == "LL" || suffix == "ULL")) return std::nullopt;
    return static_cast<int64_t>(isNegative ? 0 - magnitude : magnitude);
}

// The Lua value at `index`, taken as the value of a field. Each reading throws when the value does not suit.
class FieldValue {
public:
    FieldValue(lua_State* lua, int index, const FieldDescriptor& field) : lua(lua), index(index), field(field) {}

    // What stands on the wire for a number, a boolean or an enumeration's value.
    uint64_t Bits() const {
        switch (field.type()) {
            case FieldDescriptor::TYPE_DOUBLE: return std::bit_cast<uint64_t>(Number());
            case FieldDescriptor::TYPE_FLOAT: return std::bit_cast<uint32_t>(static_cast<float>(Number()));
            case FieldDescriptor::TYPE_ENUM: return static_cast<int32_t>(EnumValue());
            case FieldDescriptor::TYPE_SINT32: return WireFormat::ZigZagEncode32(static_cast<int32_t>(Integer32()));
            case FieldDescriptor::TYPE_SINT64: return WireFormat::ZigZagEncode64(Integer());
            case FieldDescriptor::TYPE_INT32: return static_cast<int32_t>(Integer32());
            case FieldDescriptor::TYPE_UINT32:
            case FieldDescriptor::TYPE_FIXED32:
            case FieldDescriptor::TYPE_SFIXED32: return static_cast<uint32_t>(Integer32());
            case FieldDescriptor::TYPE_BOOL:
                Expect(lua_isboolean(lua, index), "a boolean");
                return lua_toboolean(lua, index);
            default: return Integer();
        }
    }

    // It pushes a copy, which the text lies in: lua_tolstring would turn a number that is a key into a string.
    std::string_view Text() const {
        if (lua_type(lua, index) != LuaTypeCData || !luaL_callmeta(lua, index, "__tostring")) lua_pushvalue(lua, index);
        Expect(lua_isstring(lua, -1), field.cpp_type() == FieldDescriptor::CPPTYPE_STRING ? "a string" : "an integer");
        return TextAt(lua, -1);
    }

    void ExpectTable() const { Expect(lua_istable(lua, index), "a table"); }

private:
    void Expect(bool holds, std::string_view wanted) const {
        if (!holds)
            throw Error("{} expected for field '{}', got {}", wanted, field.full_name(), Vm::Describe(lua, index));
    }

    double Number() const {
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
        Expect(number == std::trunc(number) && number >= -0x1p63 && number < 0x1p64, "an integer");
        return number < 0x1p63 ? static_cast<int64_t>(number) : static_cast<int64_t>(static_cast<uint64_t>(number));
    }

    // Of either sign: the bit library gives unsigned values as signed ones.
    int64_t Integer32() const {
        const int64_t value = Integer();
        Expect(value >= INT32_MIN && value <= UINT32_MAX, "a 32-bit integer");
        return value;
    }

    int64_t EnumValue() const {
        if (lua_type(lua, index) != LUA_TSTRING) return Integer32();
        const auto* value = field.enum_type()->FindValueByName(std::string(Text()));
        Expect(value != nullptr, "a name of its enumeration");
        return value->number();
    }

    lua_State* lua;
    int index;
    const FieldDescriptor& field;
};

// Its functions may leave values on the Lua stack; the loops that call them restore it.
class Encoder {
public:
    explicit Encoder(lua_State* lua) : lua(lua) {}

    void WriteFields(int table, const Descriptor& type) {
        if (++depth > MaxDepth || !lua_checkstack(lua, LUA_MINSTACK)) throw Error("the message is nested too deeply");
        const int top = lua_gettop(lua);
        for (int i = 0; i < type.field_count(); ++i, lua_settop(lua, top)) {
            const FieldDescriptor& field = *type.field(i);
            PushText(lua, field.name());
            lua_rawget(lua, table);
            if (lua_isnil(lua, -1)) continue;
            field.is_repeated() ? WriteMany(top + 1, field) : WriteOne(top + 1, field, !field.has_presence());
        }
        --depth;
    }

    std::string output;

private:
    void WriteOne(int index, const FieldDescriptor& field, bool omitsDefault = false) {
        const FieldValue value(lua, index, field);
        const WireFormat::WireType wireType = WireTypeOf(field);
        if (field.message_type()) {
            value.ExpectTable();
            WriteDelimited(field, [&] { WriteFields(index, *field.message_type()); });
        } else if (wireType == WireFormat::WIRETYPE_LENGTH_DELIMITED) {
            const std::string_view text = value.Text();
            if (!text.empty() || !omitsDefault) WriteDelimited(field, [&] { output += text; });
        } else if (const uint64_t bits = value.Bits(); bits != 0 || !omitsDefault) {
            WriteVarint(WireFormat::MakeTag(field.number(), wireType));
            WriteBits(bits, wireType);
        }
    }

    void WriteMany(int table, const FieldDescriptor& field) {
        FieldValue(lua, table, field).ExpectTable();
        if (field.is_map()) return WriteMap(table, field);
        if (!field.is_packed()) return ForEachElement(table, [&] { WriteOne(table + 1, field); });
        if (lua_objlen(lua, table) == 0) return;
        WriteDelimited(field, [&] {
            ForEachElement(table, [&] { WriteBits(FieldValue(lua, table + 1, field).Bits(), WireTypeOf(field)); });
        });
    }

    void WriteMap(int table, const FieldDescriptor& field) {
        for (lua_pushnil(lua); lua_next(lua, table); lua_settop(lua, table + 1)) {
            WriteDelimited(field, [&] {
                WriteOne(table + 1, *field.message_type()->map_key());
                WriteOne(table + 2, *field.message_type()->map_value());
            });
        }
    }

    // The table is at the top of the stack, and each element lies above it in turn.
    void ForEachElement(int table, auto visit) {
        for (int position = 1; lua_rawgeti(lua, table, position), !lua_isnil(lua, -1); ++position) {
            visit();
            lua_settop(lua, table);
        }
    }

    // The length is known only afterwards, and is then slid in before the content.
    void WriteDelimited(const FieldDescriptor& field, auto writeContent) {
        WriteVarint(WireFormat::MakeTag(field.number(), WireFormat::WIRETYPE_LENGTH_DELIMITED));
        const size_t start = output.size();
        writeContent();
        InsertVarint(start, output.size() - start);
    }

    void WriteBits(uint64_t bits, WireFormat::WireType wireType) {
        if (wireType == WireFormat::WIRETYPE_VARINT) return WriteVarint(bits);
        uint8_t bytes[sizeof bits];
        CodedOutputStream::WriteLittleEndian64ToArray(bits, bytes);
        output.append(reinterpret_cast<char*>(bytes), wireType == WireFormat::WIRETYPE_FIXED64 ? 8 : 4);
    }

    void WriteVarint(uint64_t value) {
        value < 0x80 ? output.push_back(static_cast<char>(value)) : InsertVarint(output.size(), value);
    }

    void InsertVarint(size_t position, uint64_t value) {
        uint8_t bytes[10];
        output.insert(position, reinterpret_cast<char*>(bytes),
                      CodedOutputStream::WriteVarint64ToArray(value, bytes) - bytes);
    }

    lua_State* lua;
    int depth = 0;
};

}  // namespace

WireFormat::WireType WireTypeOf(const FieldDescriptor& field) {
    if (field.type() == FieldDescriptor::TYPE_GROUP) throw Error("the field '{}' is a group", field.full_name());
    return WireFormat::WireTypeForFieldType(static_cast<WireFormat::FieldType>(field.type()));
}

std::string Encode(lua_State* lua, int table, const Descriptor& type) {
    Encoder encoder(lua);
    encoder.WriteFields(table, type);
    return std::move(encoder.output);
}

}  // namespace Varnu::Pb
