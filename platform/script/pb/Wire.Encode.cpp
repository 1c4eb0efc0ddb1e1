/*
 * Turns Lua tables into protobuf bytes in one pass, and reads 64-bit integers out of Lua values
 * without losing bits. Encode starts an Encoder, whose WriteMessage walks a type's fields and
 * hands each value to WriteOne or WriteMany, which come back to it for nested messages. FieldValue
 * checks a Lua value against its field and yields the bits or text to write. The Encoder's methods
 * share the Lua stack and address it by absolute index, so a loop must cut the stack back before
 * its next step.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "platform/base/Error.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {
namespace {

using Orvid::Error;

// The Lua value at `index`, taken as the value of a field. Each reading throws when the value does not suit.
class FieldValue {
public:
    FieldValue(lua_State* lua, int index, const Type& owner, const Field& field, const Type* target = nullptr)
        : lua(lua), index(index), owner(owner), field(field), target(target) {}

    // What stands on the wire for a number, a boolean or an enumeration's value.
    uint64_t Bits() const {
        // Integers are cut to the field's width first, keeping the low bits. Int32 and Enum are
        // then sign-extended, so -1 becomes 64 one bits and takes ten bytes as a varint, while
        // Sint32 turns -1 into 1 and takes one byte.
        switch (field.type) {
            case FieldType::Double: return std::bit_cast<uint64_t>(Number());
            case FieldType::Float: return std::bit_cast<uint32_t>(static_cast<float>(Number()));
            case FieldType::Bool: return Truth();
            case FieldType::Enum: return static_cast<uint64_t>(static_cast<int64_t>(EnumValue()));
            case FieldType::Int32: return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(Integer())));
            case FieldType::Sint32: return ZigZag32(static_cast<int32_t>(Integer()));
            case FieldType::Uint32:
            case FieldType::Fixed32:
            case FieldType::Sfixed32: return static_cast<uint32_t>(Integer());
            case FieldType::Sint64: return ZigZag64(static_cast<int64_t>(Integer()));
            default: return Integer();
        }
    }

    std::string_view Text() const {
        Expect(lua_type(lua, index) == LUA_TSTRING, "a string");
        return TextAt(lua, index);
    }

    void ExpectTable() const { Expect(lua_istable(lua, index), "a table"); }

    [[noreturn]] void Refuse(std::string_view wanted) const {
        // The first character of the type's name is left out, so the name must not be empty:
        // substr throws for that.
        throw Error("{} expected for field '{}.{}', got {}", wanted, std::string_view(owner.name).substr(1), field.name,
                    Vm::Describe(lua, index));
    }

private:
    void Expect(bool holds, std::string_view wanted) const {
        if (!holds) Refuse(wanted);
    }

    double Number() const {
        Expect(lua_type(lua, index) == LUA_TNUMBER || lua_type(lua, index) == LUA_TSTRING, "a number");
        Expect(lua_isnumber(lua, index), "a number");
        return lua_tonumber(lua, index);
    }

    bool Truth() const {
        // Numbers count by value here, unlike in Lua, where 0 is true. A text is refused, even
        // "true".
        if (lua_type(lua, index) == LUA_TNUMBER) return lua_tonumber(lua, index) != 0;
        Expect(lua_isboolean(lua, index), "a boolean");
        return lua_toboolean(lua, index);
    }

    uint64_t Integer() const {
        const std::optional<uint64_t> bits = IntegerAt(lua, index);
        Expect(bits.has_value(), "an integer");
        return *bits;
    }

    int32_t EnumValue() const {
        // A text is tried as a name first and as an integer after that, so "5" and "#5" pass as
        // well. Any other value goes through Integer and keeps its low 32 bits.
        if (lua_type(lua, index) != LUA_TSTRING) return static_cast<int32_t>(Integer());
        const auto* value = target ? target->FindValue(TextAt(lua, index)) : nullptr;
        if (!value) {
            const std::optional<uint64_t> bits = ParseWideInteger(TextAt(lua, index));
            Expect(bits.has_value(), "a name of its enumeration");
            return static_cast<int32_t>(*bits);
        }
        return value->number;
    }

    lua_State* lua;
    int index;
    const Type& owner;
    const Field& field;
    const Type* target;  // of an enumeration field
};

// A key of a map, to put the entries in order.
using MapKey = std::variant<bool, double, std::string>;

// Its functions may leave values on the Lua stack; the loops that call them restore it.
class Encoder {
public:
    Encoder(const Context& context, std::string& output) : context(context), lua(context.lua), writer{output} {}

    void WriteMessage(int index, const Type& type) {
        // Each level asks for stack room of its own. A table that contains itself ends here, at
        // the 101st level. A throw does not wind `depth` back, which suits an Encoder that serves
        // a single Encode.
        if (++depth > MaxDepth || !lua_checkstack(lua, LUA_MINSTACK))
            throw Error("the message '{}' is nested too deeply", std::string_view(type.name).substr(1));
        // The hook's result replaces the table and is what the check below sees. It stays on the
        // stack while the fields are read, so `top` is taken only after this.
        if (context.options.encodeHooks) index = RunHook(index, type);
        if (!lua_istable(lua, index))
            throw Error("a table expected for '{}', got {}", std::string_view(type.name).substr(1),
                        Vm::Describe(lua, index));
        const int top = lua_gettop(lua);
        for (const int i : type.byNumber) {
            const Field& field = type.fields[i];
            // Raw access looks past metatables: a default that only a metatable supplies is not
            // written.
            PushText(lua, field.name);
            lua_rawget(lua, index);
            if (!lua_isnil(lua, -1)) {
                // A field with presence keeps its zero, since its bytes are the only sign that it
                // was set.
                const bool omitsZero = !field.hasPresence && !context.options.encodeDefaults;
                field.isRepeated ? WriteMany(top + 1, type, field) : WriteOne(top + 1, type, field, omitsZero);
            }
            lua_settop(lua, top);
        }
        --depth;
    }

private:
    // Leaves what the hook gives at the top of the stack.
    int RunHook(int index, const Type& type) {
        lua_getfield(lua, context.environment, "encodeHooks");
        PushText(lua, type.name);
        lua_rawget(lua, -2);
        lua_remove(lua, -2);
        if (!lua_isfunction(lua, -1)) {
            lua_pop(lua, 1);
            return index;
        }
        lua_pushvalue(lua, index);
        // CallHook wants the function on top and its argument below. If the hook gives nil, the
        // copied value stays, so the top is the right index either way.
        lua_insert(lua, -2);
        CallHook(context);
        return lua_gettop(lua);
    }

    void WriteOne(int index, const Type& owner, const Field& field, bool omitsZero) {
        const Type* target = context.schema.Target(field);
        const FieldValue value(lua, index, owner, field, target);
        // `omitsZero` plays no part for messages: an empty table still gives a tag and a length of
        // 0.
        if (field.IsMessage()) {
            if (!target) return;
            if (field.type == FieldType::Group) {
                writer.Tag(field.number, StartGroup);
                WriteMessage(index, *target);
                return writer.Tag(field.number, EndGroup);
            }
            writer.Tag(field.number, Delimited);
            const size_t start = writer.OpenLength();
            WriteMessage(index, *target);
            return writer.CloseLength(start);
        }
        if (field.type == FieldType::String || field.type == FieldType::Bytes) {
            const std::string_view text = value.Text();
            if (!text.empty() || !omitsZero) {
                writer.Tag(field.number, Delimited);
                writer.Delimited(text);
            }
            return;
        }
        const WireType wireType = WireTypeOf(field.type);
        // The test is on the bits, not the value: -0.0 has its sign bit set and is written even
        // where zeros are left out.
        if (const uint64_t bits = value.Bits(); bits != 0 || !omitsZero) {
            writer.Tag(field.number, wireType);
            WriteBits(bits, wireType);
        }
    }

    void WriteMany(int table, const Type& owner, const Field& field) {
        FieldValue(lua, table, owner, field).ExpectTable();
        if (context.schema.IsMap(field)) return WriteMap(field.number, table, *context.schema.Target(field));
        // Elements keep their zeros, as leaving one out would shorten the list and shift those
        // after it.
        if (!field.isPacked) return ForEachElement(table, [&] { WriteOne(table + 1, owner, field, false); });
        // An empty packed list writes nothing, so the first element is looked at before the tag
        // goes out.
        lua_rawgeti(lua, table, 1);
        const bool isEmpty = lua_isnil(lua, -1);
        lua_pop(lua, 1);
        if (isEmpty) return;
        writer.Tag(field.number, Delimited);
        const size_t start = writer.OpenLength();
        const WireType wireType = WireTypeOf(field.type);
        const Type* target = context.schema.Target(field);
        ForEachElement(table, [&] { WriteBits(FieldValue(lua, table + 1, owner, field, target).Bits(), wireType); });
        writer.CloseLength(start);
    }

    void WriteMap(int32_t number, int table, const Type& entry) {
        const Field* key = entry.FindField(1);
        const Field* value = entry.FindField(2);
        if (!key || !value) return;
        if (context.options.encodeOrder) return WriteMapInOrder(number, table, entry, *key, *value);
        // lua_next needs the previous key on top, so each step keeps the key at table + 1 and
        // drops all that lies above it.
        for (lua_pushnil(lua); lua_next(lua, table); lua_settop(lua, table + 1)) {
            WriteEntry(number, table + 1, entry, *key, *value);
        }
    }

    // The same table gives the same bytes: the keys are sorted, booleans first, then numbers, then texts.
    void WriteMapInOrder(int32_t number, int table, const Type& entry, const Field& key, const Field& value) {
        // The keys are copied out first, since lua_next follows the table's inner layout, which
        // can differ between tables of equal content.
        std::vector<MapKey> keys;
        for (lua_pushnil(lua); lua_next(lua, table); lua_pop(lua, 1)) {
            switch (lua_type(lua, -2)) {
                case LUA_TBOOLEAN: keys.emplace_back(lua_toboolean(lua, -2) != 0); break;
                case LUA_TNUMBER: keys.emplace_back(lua_tonumber(lua, -2)); break;
                case LUA_TSTRING: keys.emplace_back(std::string(TextAt(lua, -2))); break;
                default: FieldValue(lua, -2, entry, key).Refuse("a key");
            }
        }
        std::ranges::sort(keys);
        for (const MapKey& each : keys) {
            std::visit([&](const auto& held) { PushKey(held); }, each);
            // lua_rawget consumes one copy of the key; the other stays at table + 1, below the
            // value, where WriteEntry expects it.
            lua_pushvalue(lua, -1);
            lua_rawget(lua, table);
            WriteEntry(number, table + 1, entry, key, value);
            lua_settop(lua, table);
        }
    }

    void PushKey(bool key) { lua_pushboolean(lua, key); }
    void PushKey(double key) { lua_pushnumber(lua, key); }
    void PushKey(const std::string& key) { PushText(lua, key); }

    // With the key at `index` and the value above it. Both are always written, as other encoders do.
    void WriteEntry(int32_t number, int index, const Type& entry, const Field& key, const Field& value) {
        writer.Tag(number, Delimited);
        const size_t start = writer.OpenLength();
        WriteOne(index, entry, key, false);
        WriteOne(index + 1, entry, value, false);
        writer.CloseLength(start);
    }

    // The table is at the top of the stack, and each element lies above it in turn.
    void ForEachElement(int table, auto visit) {
        // Stops at the first nil, so {1, nil, 3} gives just the 1.
        for (int position = 1; lua_rawgeti(lua, table, position), !lua_isnil(lua, -1); ++position) {
            visit();
            lua_settop(lua, table);
        }
    }

    void WriteBits(uint64_t bits, WireType wireType) {
        if (wireType == Varint) return writer.Varint(bits);
        if (wireType == Fixed64Bits) return writer.Fixed64(bits);
        writer.Fixed32(static_cast<uint32_t>(bits));
    }

    const Context& context;
    lua_State* lua;
    WireWriter writer;
    int depth = 0;
};

}  // namespace

// `start` is the offset just after the reserved byte. A length up to 127 fits in that byte; a
// longer one moves the content up. For 300 the varint is AC 02, so one byte is inserted. Nested
// lengths must be closed from the inside out, because an insertion adds to the outer length.
void WireWriter::CloseLength(size_t start) {
    const size_t length = output.size() - start;
    if (length < 0x80) {
        output[start - 1] = static_cast<char>(length);
        return;
    }
    char bytes[10];
    size_t count = 0;
    uint64_t rest = length;
    for (; rest >= 0x80; rest >>= 7) bytes[count++] = static_cast<char>(rest | 0x80);
    bytes[count++] = static_cast<char>(rest);
    output.insert(start, count - 1, '\0');
    std::memcpy(output.data() + start - 1, bytes, count);
}

std::optional<uint64_t> WrapToBits(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::trunc(number);
    // Negative values go by way of int64_t, since converting a negative double to an unsigned type
    // is undefined. -1.5 is cut to -1 and gives 64 one bits.
    if (whole >= -0x1p63 && whole < 0) return static_cast<uint64_t>(static_cast<int64_t>(whole));
    if (whole >= 0 && whole < 0x1p64) return static_cast<uint64_t>(whole);
    // Only values outside both ranges come here. 2^64 + 4096 leaves 4096; -2^63 - 2048 is raised
    // by 2^64 to 2^63 - 2048.
    double rest = std::fmod(whole, 0x1p64);
    if (rest < 0) rest += 0x1p64;
    return rest >= 0x1p64 ? 0 : static_cast<uint64_t>(rest);
}

std::optional<uint64_t> IntegerAt(lua_State* lua, int index) {
    const int type = lua_type(lua, index);
    if (type == LUA_TNUMBER) return WrapToBits(lua_tonumber(lua, index));
    if (type == LuaTypeCData) {
        if (!luaL_callmeta(lua, index, "__tostring")) return std::nullopt;
    } else if (type == LUA_TSTRING) {
        // A copy, so that the one pop at the end fits this branch and the metamethod's result
        // alike.
        lua_pushvalue(lua, index);
    } else {
        return std::nullopt;
    }
    // Read as an integer first, because a double would turn "9007199254740993" into ...992. Forms
    // such as "1e3" and "2.7" fall to Lua's own reading and give 1000 and 2.
    std::optional<uint64_t> bits = lua_type(lua, -1) == LUA_TSTRING ? ParseWideInteger(TextAt(lua, -1)) : std::nullopt;
    if (!bits && lua_type(lua, -1) == LUA_TSTRING && lua_isnumber(lua, -1)) bits = WrapToBits(lua_tonumber(lua, -1));
    lua_pop(lua, 1);
    return bits;
}

std::optional<uint64_t> ParseWideInteger(std::string_view text) {
    const auto skip = [&](std::string_view prefix) {
        return text.starts_with(prefix) && (text.remove_prefix(prefix.size()), true);
    };
    skip("#");
    const bool isNegative = skip("-");
    const int base = skip("0x") || skip("0X") ? 16 : 10;
    uint64_t magnitude = 0;
    // For an unsigned type from_chars takes no sign, and it skips no blanks, so "--5" and " 5"
    // give none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    const std::string_view suffix(end, text.data() + text.size());
    if (text.empty() || error != std::errc() || !(suffix.empty() || suffix == "LL" || suffix == "ULL"))
        return std::nullopt;
    // Negation wraps: "-0x7B" gives 2^64 - 123, the two's complement of -123.
    return isNegative ? 0 - magnitude : magnitude;
}

void Encode(const Context& context, int index, const Type& type, std::string& output) {
    Encoder(context, output).WriteMessage(index, type);
}

}  // namespace Varnu::Pb
