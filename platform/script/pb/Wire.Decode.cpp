/*
 * Decodes protobuf wire bytes straight into Lua tables, led by the types of a schema. Decode
 * starts a Decoder, whose ReadFields loops over the tags; ReadField tells single, repeated, packed
 * and map forms apart, and ReadValue returns to ReadFields for a nested message. Once a message's
 * bytes end, its absent fields are filled, a shared metatable may be set, and a hook may replace
 * the table, in that order. Between two fields the current message's table is at the top of the
 * Lua stack. Malformed bytes throw an error that gives an offset.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include "platform/base/Error.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {
namespace {

std::string_view Unqualified(const Type& type) {
    return std::string_view(type.name).substr(1);
}

class Decoder {
public:
    Decoder(const Context& context, std::string_view bytes) : context(context), lua(context.lua), whole(bytes) {}

    // Reads into the table at the top of the stack up to the reader's end, or to the end of the group of that number.
    void ReadFields(const Type& type, WireReader& reader, int32_t group = 0, bool isMerging = false) {
        // A throw leaves depth raised, so a Decoder must not be used again after an error. Decode
        // makes a new one for each call.
        if (++depth > MaxDepth || !lua_checkstack(lua, LUA_MINSTACK)) Fail(type, reader.at, "nested too deeply");
        // The flags form a stack. If the outer type has 3 fields, a nested message puts its own
        // flags from index 3 on and removes them at its end.
        const size_t first = seen.size();
        seen.resize(first + type.fields.size());
        bool isClosed = group == 0;
        while (!reader.AtEnd()) {
            const uint8_t* start = reader.at;
            uint64_t tag = 0;
            // The low three bits are the wire type and the rest is the field number: tag 0x12 is
            // field 2, Delimited. As number 0 is refused, an end tag cannot match group 0, which
            // means a message that is no group.
            if (!reader.Varint(tag) || (tag >> 3) == 0 || (tag >> 3) > INT32_MAX) Fail(type, start, "a bad tag");
            const auto number = static_cast<int32_t>(tag >> 3);
            const auto wireType = static_cast<WireType>(tag & 7);
            if (wireType == EndGroup) {
                if (number != group) Fail(type, start, "a group's end that was not begun");
                isClosed = true;
                break;
            }
            const Field* field = type.FindField(number);
            // A message field whose type the schema does not give is skipped like an unknown one,
            // so ReadValue can rely on Target.
            if (!field || (field->IsMessage() && !Target(*field))) {
                if (!reader.Skip(wireType)) Fail(type, start, "an unknown field cut short");
                continue;
            }
            const size_t index = first + static_cast<size_t>(field - type.fields.data());
            // When merging, the table may hold any field from the earlier reading, though these
            // flags are new.
            const bool wasSeen = seen[index] || isMerging;
            seen[index] = true;
            ReadField(type, *field, wireType, reader, wasSeen, start);
        }
        if (!isClosed) Fail(type, reader.at, "a group without its end");
        // A merged message was filled at its first reading. Filling it again would overwrite
        // values from that reading with defaults, since the new flags do not know them.
        if (!isMerging) FillAbsent(type, std::span(seen).subspan(first));
        seen.resize(first);
        --depth;
        // Comes last, so that the hook sees the filled table. A message that arrives in two parts
        // gets its hook after each part.
        if (context.options.decodeHooks) RunHook(type);
    }

private:
    [[noreturn]] void Fail(const Type& type, const uint8_t* at, std::string_view what, const Field* field = nullptr) {
        // Counted from 1, as Lua counts the positions of a string.
        const size_t offset = static_cast<size_t>(at - reinterpret_cast<const uint8_t*>(whole.data())) + 1;
        if (field)
            throw Orvid::Error("the bytes are no valid '{}': field '{}' has {} at offset {}", Unqualified(type),
                               field->name, what, offset);
        throw Orvid::Error("the bytes are no valid '{}': {} at offset {}", Unqualified(type), what, offset);
    }

    void ReadField(const Type& type, const Field& field, WireType wireType, WireReader& reader, bool wasSeen,
                   const uint8_t* start) {
        // A packable repeated field may come in either form, and both forms may be mixed. Repeated
        // text is Delimited too but not packable, so each piece is one element.
        const bool isPacked = field.isRepeated && wireType == Delimited && IsPackable(field.type);
        if (!isPacked && wireType != WireTypeOf(field.type)) Fail(type, start, "the wrong wire type", &field);
        // Must come before the name is pushed, because SetChoice needs the message's table at the
        // top.
        if (field.oneof >= 0) SetChoice(type, field);
        PushText(lua, field.name);
        if (field.isRepeated) {
            if (!(wasSeen && PushKnownTable())) lua_newtable(lua);
            if (context.schema.IsMap(field)) {
                ReadMapEntry(type, field, reader, start);
            } else if (isPacked) {
                ReadPacked(type, field, reader, start);
            } else {
                // A new element goes after those already there: with two in the table, it gets
                // index 3. Elements that are messages are not merged with each other.
                const int count = static_cast<int>(lua_objlen(lua, -1));
                ReadValue(type, field, reader, start, false);
                lua_rawseti(lua, -2, count + 1);
            }
        } else {
            // A message field that comes twice is merged into its first table, while a later
            // scalar replaces the earlier one. A oneof member that another one displaced in
            // between has no table left, so it starts anew.
            ReadValue(type, field, reader, start, wasSeen && field.IsMessage() && PushKnownTable());
        }
        lua_rawset(lua, -3);
    }

    // Pushes one value of the field; a message read again into the table at the top when merging.
    void ReadValue(const Type& type, const Field& field, WireReader& reader, const uint8_t* start, bool isMerging) {
        if (!field.IsMessage()) {
            if (!PushScalar(field, reader)) Fail(type, start, "a value cut short", &field);
            return;
        }
        const Type& target = *Target(field);
        if (!isMerging) lua_createtable(lua, 0, static_cast<int>(target.fields.size()));
        // A group has no length, so it reads on in the same reader until the end tag with its own
        // number.
        if (field.type == FieldType::Group) return ReadFields(target, reader, field.number, isMerging);
        std::string_view content;
        if (!reader.Delimited(content)) Fail(type, start, "a length beyond the bytes", &field);
        WireReader inner = Within(reader, content);
        ReadFields(target, inner, 0, isMerging);
    }

    static WireReader Within(const WireReader& outer, std::string_view content) {
        WireReader inner = outer;
        inner.at = reinterpret_cast<const uint8_t*>(content.data());
        inner.end = inner.at + content.size();
        return inner;
    }

    void ReadPacked(const Type& type, const Field& field, WireReader& reader, const uint8_t* start) {
        std::string_view content;
        if (!reader.Delimited(content)) Fail(type, start, "a length beyond the bytes", &field);
        WireReader inner = Within(reader, content);
        // A field may be split into several packed runs: after a run of three values, the next run
        // starts at index 4.
        int count = static_cast<int>(lua_objlen(lua, -1));
        while (!inner.AtEnd()) {
            if (!PushScalar(field, inner)) Fail(type, inner.at, "a packed value cut short", &field);
            lua_rawseti(lua, -2, ++count);
        }
    }

    // An entry's key and value go straight into the map at the top of the stack; what it leaves out is a default.
    void ReadMapEntry(const Type& type, const Field& field, WireReader& reader, const uint8_t* start) {
        std::string_view content;
        if (!reader.Delimited(content)) Fail(type, start, "a length beyond the bytes", &field);
        const Type& entry = *Target(field);
        const Field* key = entry.FindField(1);
        const Field* value = entry.FindField(2);
        if (!key || !value || key->IsMessage() || (value->IsMessage() && !Target(*value))) return;
        WireReader inner = Within(reader, content);
        // The two slots directly above the map hold the key and the value, nil as long as that
        // part has not been read. The map itself is at slots - 1.
        const int slots = lua_gettop(lua) + 1;
        lua_pushnil(lua);
        lua_pushnil(lua);
        while (!inner.AtEnd()) {
            const uint8_t* at = inner.at;
            uint64_t tag = 0;
            if (!inner.Varint(tag)) Fail(entry, at, "a bad tag");
            const auto number = static_cast<int32_t>(tag >> 3);
            const Field* part = number == 1 ? key : number == 2 ? value : nullptr;
            const auto wireType = static_cast<WireType>(tag & 7);
            // Here a part of the wrong wire type is skipped, whereas ReadField throws for one.
            if (!part || wireType != WireTypeOf(part->type)) {
                if (!inner.Skip(wireType)) Fail(entry, at, "an unknown field cut short");
                continue;
            }
            ReadValue(entry, *part, inner, at, false);
            // The comparison adds 0 for the key and 1 for the value. A part that comes again
            // replaces the earlier one and is not merged with it.
            lua_replace(lua, slots + (part == value));
        }
        if (lua_isnil(lua, slots)) {
            PushZero(*key);
            lua_replace(lua, slots);
        }
        // A table takes no NaN for a key.
        if (lua_type(lua, slots) == LUA_TNUMBER && std::isnan(lua_tonumber(lua, slots)))
            return lua_settop(lua, slots - 1);
        if (lua_isnil(lua, slots + 1)) {
            PushAbsentValue(*value);
            lua_replace(lua, slots + 1);
        }
        // A later entry with the same key replaces the earlier value.
        lua_rawset(lua, slots - 1);
    }

    // A message is read from no bytes, so it gets the same filling and the same hook as one that
    // was sent empty.
    void PushAbsentValue(const Field& value) {
        if (!value.IsMessage()) return PushZero(value);
        lua_createtable(lua, 0, 0);
        WireReader empty(std::string_view{});
        ReadFields(*Target(value), empty);
    }

    // Pushes one value, or returns false with nothing pushed when the bytes run out. Fixed-width
    // and text types return from the first switch; what gets past it is a varint.
    bool PushScalar(const Field& field, WireReader& reader) {
        uint64_t bits = 0;
        uint32_t narrow = 0;
        const Options::Int64 mode = context.options.int64;
        switch (field.type) {
            case FieldType::Double:
                if (!reader.Fixed64(bits)) return false;
                return lua_pushnumber(lua, std::bit_cast<double>(bits)), true;
            case FieldType::Float:
                if (!reader.Fixed32(narrow)) return false;
                return lua_pushnumber(lua, std::bit_cast<float>(narrow)), true;
            case FieldType::Fixed32:
            case FieldType::Sfixed32:
                if (!reader.Fixed32(narrow)) return false;
                if (field.type == FieldType::Fixed32) return lua_pushnumber(lua, narrow), true;
                return lua_pushnumber(lua, static_cast<int32_t>(narrow)), true;
            case FieldType::Fixed64:
            case FieldType::Sfixed64:
                if (!reader.Fixed64(bits)) return false;
                field.type == FieldType::Fixed64 ? PushWide(lua, bits, mode)
                                                 : PushWide(lua, static_cast<int64_t>(bits), mode);
                return true;
            case FieldType::String:
            case FieldType::Bytes: {
                std::string_view text;
                if (!reader.Delimited(text)) return false;
                return PushText(lua, text), true;
            }
            default: break;
        }
        if (!reader.Varint(bits)) return false;
        // A negative int32 is sent as a 64-bit varint, and its low half is enough: -1 arrives as
        // 0xFFFFFFFFFFFFFFFF, and 0xFFFFFFFF cast to int32_t is -1 again.
        narrow = static_cast<uint32_t>(bits);
        switch (field.type) {
            case FieldType::Bool: lua_pushboolean(lua, bits != 0); break;
            case FieldType::Enum: PushEnum(field, static_cast<int32_t>(narrow)); break;
            case FieldType::Int32: lua_pushnumber(lua, static_cast<int32_t>(narrow)); break;
            case FieldType::Uint32: lua_pushnumber(lua, narrow); break;
            // ZigZag keeps the sign in the lowest bit: 3 stands for -2 and 4 for 2.
            case FieldType::Sint32: lua_pushnumber(lua, UnZigZag32(narrow)); break;
            case FieldType::Sint64: PushWide(lua, UnZigZag64(bits), mode); break;
            case FieldType::Uint64: PushWide(lua, bits, mode); break;
            default: PushWide(lua, static_cast<int64_t>(bits), mode); break;
        }
        return true;
    }

    void PushEnum(const Field& field, int32_t number) {
        const Type* target = context.options.enumAsName ? Target(field) : nullptr;
        const EnumValue* value = target ? target->FindValue(number) : nullptr;
        value ? PushText(lua, value->name) : lua_pushnumber(lua, number);
    }

    // The zero of the type; an enumeration's zero is its first value in proto2.
    void PushZero(const Field& field) {
        switch (field.type) {
            case FieldType::Bool: return lua_pushboolean(lua, false);
            case FieldType::String:
            case FieldType::Bytes: return lua_pushliteral(lua, "");
            case FieldType::Enum: {
                const Type* target = Target(field);
                const bool isFirst = target && !target->values.empty();
                return PushEnum(field, isFirst ? target->values.front().number : 0);
            }
            default: return lua_pushnumber(lua, 0);
        }
    }

    // The field must have a declared default. An enumeration's default is kept as a name and
    // looked up here; a name that the type lacks gives the zero instead.
    void PushDeclared(const Field& field) {
        const Default& value = *field.declaredDefault;
        switch (field.type) {
            case FieldType::Bool: return lua_pushboolean(lua, value.truth);
            case FieldType::String:
            case FieldType::Bytes: return PushText(lua, value.text);
            case FieldType::Enum: {
                const Type* target = Target(field);
                const EnumValue* named = target ? target->FindValue(value.text) : nullptr;
                if (!named) return PushZero(field);
                return context.options.enumAsName ? PushText(lua, named->name) : lua_pushnumber(lua, named->number);
            }
            case FieldType::Int64:
            case FieldType::Sint64:
            case FieldType::Sfixed64: return PushWide(lua, static_cast<int64_t>(value.bits), context.options.int64);
            case FieldType::Uint64:
            case FieldType::Fixed64: return PushWide(lua, value.bits, context.options.int64);
            default: return lua_pushnumber(lua, value.number);
        }
    }

    // With a table and a key on the stack: pushes the table under that key, if it is one.
    bool PushKnownTable() {
        lua_pushvalue(lua, -1);
        lua_rawget(lua, -3);
        if (lua_istable(lua, -1)) return true;
        lua_pop(lua, 1);
        return false;
    }

    // The oneof's name gives the member that is set; the other members go.
    void SetChoice(const Type& type, const Field& field) {
        // With a and b in one oneof, a followed by b leaves only b's value, and the oneof's name
        // holds "b". Members are told apart by address, so field must be an element of
        // type.fields.
        for (const Field& other : type.fields) {
            if (other.oneof != field.oneof || &other == &field) continue;
            PushText(lua, other.name);
            lua_pushnil(lua);
            lua_rawset(lua, -3);
        }
        PushText(lua, type.oneofs[field.oneof]);
        PushText(lua, field.name);
        lua_rawset(lua, -3);
    }

    void FillAbsent(const Type& type, std::span<const uint8_t> wasSeen) {
        const Options& options = context.options;
        const bool isMetatable = options.defaults == Options::Defaults::Metatable;
        // fillsAll gives every absent scalar outside a oneof a value, the declared default if
        // there is one. fillsZeros alone gives zeros to proto3 scalars without presence. Either
        // one also gives absent repeated fields an empty table.
        const bool fillsAll = type.isMap || options.defaults == Options::Defaults::Always;
        const bool fillsZeros = fillsAll || (options.defaults == Options::Defaults::ForProto3 && type.isProto3);
        if (!fillsZeros && !options.defaultArrays && !options.defaultMessages && !isMetatable) return;
        for (size_t i = 0; i < type.fields.size(); ++i) {
            const Field& field = type.fields[i];
            if (wasSeen[i] || field.oneof >= 0) continue;
            if (field.isRepeated) {
                if (!fillsZeros && !options.defaultArrays) continue;
                PushText(lua, field.name);
                lua_newtable(lua);
            } else if (field.IsMessage()) {
                const Type* target = Target(field);
                if (!options.defaultMessages || !target || IsBeingFilled(*target)) continue;
                PushText(lua, field.name);
                PushDefaultMessage(*target);
            } else if (fillsAll || (fillsZeros && !field.hasPresence)) {
                PushText(lua, field.name);
                field.declaredDefault&& fillsAll ? PushDeclared(field) : PushZero(field);
            } else {
                continue;
            }
            lua_rawset(lua, -3);
        }
        if (isMetatable) SetDefaultMetatable(type);
    }

    const Type* Target(const Field& field) const { return context.schema.Target(field); }

    // The whole chain is searched, so longer cycles end too: if A and B hold each other, a default
    // B gets a default A, whose own B stays absent.
    bool IsBeingFilled(const Type& type) const { return std::ranges::find(filling, &type) != filling.end(); }

    // A message that is not there, as one of no bytes; one that holds itself stays out.
    void PushDefaultMessage(const Type& type) {
        filling.push_back(&type);
        lua_createtable(lua, 0, static_cast<int>(type.fields.size()));
        WireReader empty(std::string_view{});
        ReadFields(type, empty);
        filling.pop_back();
    }

    void SetDefaultMetatable(const Type& type) {
        // The metatable is made once for a type's name and kept in the environment, so messages of
        // that type share one table of defaults.
        lua_getfield(lua, context.environment, "metatables");
        PushText(lua, type.name);
        lua_rawget(lua, -2);
        if (!lua_istable(lua, -1)) {
            lua_pop(lua, 1);
            lua_createtable(lua, 0, 1);
            // PushDefaults decodes under Defaults::Always, which sets no metatable, so this does
            // not lead back here.
            PushDefaults(context, type);
            lua_setfield(lua, -2, "__index");
            PushText(lua, type.name);
            lua_pushvalue(lua, -2);
            lua_rawset(lua, -4);
        }
        lua_setmetatable(lua, -3);
        lua_pop(lua, 1);
    }

    void RunHook(const Type& type) {
        lua_getfield(lua, context.environment, "hooks");
        PushText(lua, type.name);
        lua_rawget(lua, -2);
        lua_remove(lua, -2);
        if (!lua_isfunction(lua, -1)) return lua_pop(lua, 1);
        CallHook(context);
    }

    const Context& context;
    lua_State* lua;
    std::string_view whole;
    int depth = 0;
    // A flag for each field of each message that is being read, the outermost first.
    std::vector<uint8_t> seen;
    std::vector<const Type*> filling;
};

}  // namespace

bool WireReader::Skip(WireType wireType, int depth) {
    uint64_t ignored = 0;
    uint32_t narrow = 0;
    std::string_view bytes;
    switch (wireType) {
        // The prefix reaches the enumerators, since inside this class Varint and Delimited name
        // its own methods.
        case Pb::Varint: return Varint(ignored);
        case Pb::Fixed64Bits: return Fixed64(ignored);
        case Pb::Fixed32Bits: return Fixed32(narrow);
        case Pb::Delimited: return Delimited(bytes);
        case Pb::StartGroup:
            // The fields of a group are skipped one at a time up to an end tag, as no length is
            // given. Running out of bytes or nesting beyond MaxDepth gives false.
            while (depth < MaxDepth && Varint(ignored)) {
                if ((ignored & 7) == Pb::EndGroup) return true;
                if (!Skip(static_cast<WireType>(ignored & 7), depth + 1)) return false;
            }
            return false;
        default: return false;
    }
}

// Expects the table to fill at the top of the stack, and leaves there either that table or what
// its hook returned.
void Decode(const Context& context, const Type& type, std::string_view bytes) {
    WireReader reader(bytes);
    Decoder(context, bytes).ReadFields(type, reader);
}

void PushDefaults(const Context& context, const Type& type) {
    lua_State* lua = context.lua;
    // A table under "defaults" wins over one that was generated earlier.
    for (const char* slot : {"defaults", "generated"}) {
        lua_getfield(lua, context.environment, slot);
        PushText(lua, type.name);
        lua_rawget(lua, -2);
        lua_remove(lua, -2);
        if (lua_istable(lua, -1)) return;
        lua_pop(lua, 1);
    }
    // The declared defaults, and the zeros of proto3, as decoding with every default would give them.
    Options everything = context.options;
    everything.defaults = Options::Defaults::Always;
    everything.decodeHooks = everything.defaultArrays = everything.defaultMessages = false;
    const Context filling{lua, context.schema, everything, context.environment, context.hookDepth};
    lua_createtable(lua, 0, static_cast<int>(type.fields.size()));
    Decode(filling, type, "");
    // Defaults::Always also gives zeros to fields that have presence and no declared default. They
    // are taken out again, so that such a field still reads as nil.
    for (const Field& field : type.fields) {
        if (field.isRepeated || field.IsMessage() || field.declaredDefault || (type.isProto3 && !field.hasPresence))
            continue;
        PushText(lua, field.name);
        lua_pushnil(lua);
        lua_rawset(lua, -3);
    }
    // Messages reach this table through __index. An element added to an empty list in it would
    // show up in other messages of the type, so repeated fields stay nil.
    for (const Field& field : type.fields) {
        if (!field.isRepeated) continue;
        PushText(lua, field.name);
        lua_pushnil(lua);
        lua_rawset(lua, -3);
    }
    lua_getfield(lua, context.environment, "generated");
    PushText(lua, type.name);
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
    lua_pop(lua, 1);
}

// Expects the hook at the top of the stack and the message directly below it, and leaves one value
// in place of both.
void CallHook(const Context& context) {
    lua_State* lua = context.lua;
    constexpr int MaxHookDepth = 100;
    if (*context.hookDepth >= MaxHookDepth) throw Orvid::Error("hooks call each other too deeply");
    ++*context.hookDepth;
    lua_pushvalue(lua, -2);
    const int status = lua_pcall(lua, 1, 1, 0);
    // Lowered before the status is looked at, so that a failed hook does not leave the count
    // raised.
    --*context.hookDepth;
    if (status != 0) {
        std::string message(lua_isstring(lua, -1) ? TextAt(lua, -1) : "an error that is no text");
        lua_pop(lua, 1);
        throw Orvid::Error("a hook failed: {}", message);
    }
    // With nil the message stays, along with what the hook changed in it. Any other result takes
    // its place, even false or a value that is no table.
    lua_isnil(lua, -1) ? lua_pop(lua, 1) : lua_replace(lua, -2);
}

}  // namespace Varnu::Pb
