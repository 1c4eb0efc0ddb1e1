/*
 * Carries out what Lua scripts ask of protocol buffers: loading types, encoding, decoding, listing
 * types, and setting hooks, defaults and options. Open builds the module table, whose functions
 * are closures over one slot userdata, and the slot points at the state in force. The constructor
 * of Call takes that state's schema and puts its environment table at stack index 1, beneath the
 * arguments, where the table helpers expect it. A change of types edits no schema: a new one goes
 * into the state, and the tables made from the old types are replaced.
 */
#include "platform/script/pb/Module.h"

#include <climits>

#include "platform/base/Files.h"
#include "platform/script/pb/Call.h"

namespace Varnu::Pb {
namespace {

using Orvid::Error;

constexpr const char* StateMetatable = "pb.State";
// The tables of a state's environment. The last two are made from the types, and made again when they change.
constexpr const char* HookTables[] = {"hooks", "encodeHooks", "defaults"};
constexpr const char* MadeTables[] = {"generated", "metatables"};

// In the environment at stack index 1.
void ResetTables(lua_State* lua, std::span<const char* const> names) {
    for (const char* name : names) {
        lua_newtable(lua);
        lua_setfield(lua, 1, name);
    }
}

// Forgets what was made from the types, once the types change.
void Replace(Call& call, std::shared_ptr<const Schema> next) {
    // The hooks and defaults stay, since scripts set them and they cannot be made again from the
    // types. The running call keeps its own schema.
    ResetTables(call.lua, MadeTables);
    call.Current().schema = std::move(next);
}

// Sets or clears the entry of a type in one of the environment's tables.
void SetEntry(lua_State* lua, const char* table, std::string_view name, int value) {
    // A value is a stack index counted from the bottom, as the pushes here would shift a negative
    // one. Zero is no valid index and means clearing: storing nil removes the key.
    lua_getfield(lua, 1, table);
    PushText(lua, name);
    value ? lua_pushvalue(lua, value) : lua_pushnil(lua);
    lua_rawset(lua, -3);
    lua_pop(lua, 1);
}

void PushEntry(lua_State* lua, const char* table, std::string_view name) {
    lua_getfield(lua, 1, table);
    PushText(lua, name);
    lua_rawget(lua, -2);
    lua_remove(lua, -2);
}

// Gives whether the bytes were loaded and the offset where reading stopped. On failure the state
// keeps its old schema and what was made from it.
int LoadBytes(Call& call, std::string_view bytes) {
    size_t stop = 0;
    std::shared_ptr<const Schema> next = call.schema->With(bytes, stop);
    const bool isLoaded = next != nullptr;
    if (isLoaded) Replace(call, std::move(next));
    lua_pushboolean(call.lua, isLoaded);
    lua_pushnumber(call.lua, static_cast<double>(stop));
    return 2;
}

int Load(Call& call) {
    return LoadBytes(call, call.Bytes(1));
}

int LoadFile(Call& call) {
    const std::string path(call.Text(1));
    if (!Orvid::IsFile(path)) {
        lua_pushnil(call.lua);
        PushText(call.lua, "cannot open " + path);
        return 2;
    }
    return LoadBytes(call, Orvid::ReadFile(path));
}

// With no name, everything goes but the options. With a name, that type goes with its hooks and
// defaults. With a second name, just that field or enumeration value goes, and the hooks stay.
int Clear(Call& call) {
    if (call.IsAbsent(1)) {
        ResetTables(call.lua, HookTables);
        Replace(call, std::make_shared<Schema>());
        return 0;
    }
    const std::string name = FullName(call.Text(1));
    if (!call.IsAbsent(2)) {
        Replace(call, call.schema->WithoutField(name, call.Text(2)));
        return 0;
    }
    for (const char* table : HookTables) SetEntry(call.lua, table, name, 0);
    Replace(call, call.schema->WithoutType(name));
    return 0;
}

// Into a new string, or onto the end of a buffer, which is given back then.
int EncodeTable(Call& call) {
    const Type& type = call.MessageType(1);
    if (lua_isnone(call.lua, Call::At(2))) throw Error("argument 2 must be a table, got no value");
    Buffer* buffer = call.IsAbsent(3) ? nullptr : BufferAt(call.lua, Call::At(3));
    if (!call.IsAbsent(3) && !buffer)
        throw Error("argument 3 must be a buffer, got {}", Vm::Describe(call.lua, Call::At(3)));
    // Encoded apart from the buffer, so an error halfway leaves the buffer as it was.
    std::string output;
    Encode(call.MakeContext(), Call::At(2), type, output);
    if (!buffer) return PushText(call.lua, output), 1;
    // The buffer stays on the stack, so a hook may have changed it but cannot have freed it.
    buffer->bytes += output;
    lua_pushvalue(call.lua, Call::At(3));
    return 1;
}

int DecodeBytes(Call& call) {
    const Type& type = call.MessageType(1);
    const std::string_view bytes = call.IsAbsent(2) ? std::string_view() : call.Bytes(2);
    // Decode fills the table on top of the stack, so a table given as argument 3 is pushed again.
    // Anything else in that place is ignored.
    lua_istable(call.lua, Call::At(3)) ? lua_pushvalue(call.lua, Call::At(3)) : lua_newtable(call.lua);
    Decode(call.MakeContext(), type, bytes);
    return 1;
}

// The fields of a message in the order of their numbers.
int Pack(Call& call) {
    const Type& type = call.MessageType(1);
    lua_createtable(call.lua, 0, static_cast<int>(type.fields.size()));
    const int table = lua_gettop(call.lua);
    // Argument 2 belongs to the lowest field number, argument 3 to the next: with fields 7 and 2,
    // the first value goes to 2. The arguments end where the new table stands, so the second test
    // stops the loop when there are fewer values than fields. Surplus values are ignored.
    for (size_t i = 0; i < type.byNumber.size() && Call::At(static_cast<int>(i) + 2) < table; ++i) {
        PushText(call.lua, type.fields[type.byNumber[i]].name);
        lua_pushvalue(call.lua, Call::At(static_cast<int>(i) + 2));
        lua_rawset(call.lua, table);
    }
    std::string output;
    Encode(call.MakeContext(), table, type, output);
    PushText(call.lua, output);
    return 1;
}

int Unpack(Call& call) {
    const Type& type = call.MessageType(2);
    const std::string_view bytes = Range(call, call.Bytes(1), 3);
    lua_newtable(call.lua);
    Decode(call.MakeContext(), type, bytes);
    const int table = lua_gettop(call.lua);
    // Each field pushes one value, and Lua promises a C function no more than LUA_MINSTACK free
    // places, so room is asked for first.
    if (!lua_checkstack(call.lua, static_cast<int>(type.fields.size()) + LUA_MINSTACK))
        throw Error("the type '{}' has too many fields", type.name);
    for (const int i : type.byNumber) lua_getfield(call.lua, table, type.fields[i].name.c_str());
    return static_cast<int>(type.fields.size());
}

// The letter of the buffer and slice formats for a type's name, and the name for a letter.
int TypeFormat(Call& call) {
    static constexpr std::pair<std::string_view, std::string_view> Formats[] = {
        {"double", "F"},  {"float", "f"},    {"int64", "I"},    {"uint64", "U"}, {"int32", "i"},   {"fixed64", "X"},
        {"fixed32", "x"}, {"bool", "b"},     {"string", "s"},   {"bytes", "s"},  {"message", "s"}, {"uint32", "u"},
        {"enum", "i"},    {"sfixed32", "y"}, {"sfixed64", "Y"}, {"sint32", "j"}, {"sint64", "J"},
    };
    const std::string_view name = call.Text(1);
    // The first match wins, so the order matters where a letter is shared: "s" gives "string", not
    // "bytes" or "message", and "i" gives "int32", not "enum".
    for (const auto& [type, letter] : Formats) {
        if (name == type || name == letter) return PushText(call.lua, name == type ? letter : type), 1;
    }
    throw Error("'{}' is no type of a field", name);
}

// The full name, the last name and the kind.
int PushType(lua_State* lua, const Type* type) {
    if (!type) return 0;
    PushText(lua, type->name);
    PushText(lua, type->baseName);
    PushText(lua, type->isEnum ? "enum" : type->isMap ? "map" : "message");
    return 3;
}

// The name, the number, the type, the declared default or nil, the label, and the oneof's name and place.
int PushField(lua_State* lua, const Type& owner, const Field* field) {
    if (!field) return 0;
    PushText(lua, field->name);
    lua_pushinteger(lua, field->number);
    PushText(lua, field->typeName.empty() ? NameOf(field->type) : field->typeName);
    field->declaredDefault ? PushText(lua, field->declaredDefault->text) : lua_pushnil(lua);
    PushText(lua, field->isPacked ? "packed" : field->isRepeated ? "repeated" : "optional");
    // Five results outside a oneof, seven inside one. The place counts from 1, as Lua does, so
    // oneof 0 gives 1.
    if (field->oneof < 0) return 5;
    PushText(lua, owner.oneofs[field->oneof]);
    lua_pushinteger(lua, field->oneof + 1);
    return 7;
}

int PushValue(lua_State* lua, const EnumValue* value) {
    if (!value) return 0;
    PushText(lua, value->name);
    lua_pushinteger(lua, value->number);
    return 2;
}

std::optional<int32_t> NumberAt(lua_State* lua, int index) {
    // Not lua_isnumber, which also accepts a string such as "12"; a string has to be looked up as
    // a name.
    if (lua_type(lua, index) != LUA_TNUMBER) return std::nullopt;
    const std::optional<uint64_t> bits = WrapToBits(lua_tonumber(lua, index));
    return static_cast<int32_t>(bits.value_or(0));
}

int TypeOf(Call& call) {
    return PushType(call.lua, call.schema->Find(call.Text(1)));
}

int FieldOf(Call& call) {
    const Type* type = call.schema->Find(call.Text(1));
    if (!type) return 0;
    const std::optional<int32_t> number = NumberAt(call.lua, Call::At(2));
    if (type->isEnum) return PushValue(call.lua, number ? type->FindValue(*number) : type->FindValue(call.Text(2)));
    return PushField(call.lua, *type, number ? type->FindField(*number) : type->FindField(call.Text(2)));
}

// The name for a number and the number for a name.
int EnumOf(Call& call) {
    const Type* type = call.schema->Find(call.Text(1));
    if (!type || !type->isEnum) return 0;
    const std::optional<int32_t> number = NumberAt(call.lua, Call::At(2));
    const EnumValue* value = number ? type->FindValue(*number) : type->FindValue(call.Text(2));
    if (!value) return 0;
    number ? PushText(call.lua, value->name) : lua_pushinteger(call.lua, value->number);
    return 1;
}

// The two iterators are given what they gave last, so they keep no state.
int NextType(Call& call) {
    const auto& names = call.schema->Names();
    // The names are sorted, and upper_bound finds the first one after the last given, so the walk
    // can go on even if that type was cleared in between. Names with an empty slot are passed
    // over.
    auto next = call.IsAbsent(2) ? names.begin() : names.upper_bound(FullName(call.Text(2)));
    while (next != names.end() && !call.schema->At(next->second)) ++next;
    return next == names.end() ? 0 : PushType(call.lua, call.schema->At(next->second));
}

int NextField(Call& call) {
    const Type* type = call.schema->Find(call.Text(1));
    if (!type) return 0;
    const bool isFirst = call.IsAbsent(2);
    const std::string_view last = isFirst ? std::string_view() : call.Text(2);
    if (type->isEnum) {
        size_t next = 0;
        while (!isFirst && next < type->values.size() && type->values[next].name != last) ++next;
        // The search stops at the last value given, so one more step reaches the following one. A
        // name that is not found ends past the last value and gives no result.
        next += isFirst ? 0 : 1;
        return next < type->values.size() ? PushValue(call.lua, &type->values[next]) : 0;
    }
    const Field* previous = isFirst ? nullptr : type->FindField(last);
    // The pointer difference is the index of the last field, so fields[3] follows fields[2]. An
    // unknown name gives SIZE_MAX, which fails the test below and ends the loop.
    const size_t next = isFirst ? 0 : previous ? static_cast<size_t>(previous - type->fields.data()) + 1 : SIZE_MAX;
    return next < type->fields.size() ? PushField(call.lua, *type, &type->fields[next]) : 0;
}

// pb.types() and pb.fields(type) give an iterator, its argument and nothing.
template <int (*Next)(Call&)>
int Iterate(lua_State* lua) {
    // Leaves exactly one value, the argument or a nil, so that the insert below puts the iterator
    // first and the argument second. The for loop then starts with a nil control value, which the
    // iterators take as the beginning.
    lua_settop(lua, 1);
    // The iterator needs both upvalues of its own, because the constructor of Call looks for the
    // slot in upvalue 1.
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_pushcclosure(lua, Enter<Next>, 2);
    lua_insert(lua, 1);
    return 2;
}

// With a table, it becomes the type's defaults; with nil, the declared ones return. Gives the ones in force before.
int Defaults(Call& call) {
    const Type& type = call.MessageType(1);
    PushDefaults(call.MakeContext(), type);
    // The count tells a plain query from a nil given on purpose, which clears the entry.
    if (call.Count() < 2) return 1;
    if (!call.IsAbsent(2) && !lua_istable(call.lua, Call::At(2)))
        throw Error("argument 2 must be a table or nil, got {}", Vm::Describe(call.lua, Call::At(2)));
    SetEntry(call.lua, "defaults", type.name, call.IsAbsent(2) ? 0 : Call::At(2));
    SetEntry(call.lua, "metatables", type.name, 0);
    return 1;
}

// Gives the hook in force, and sets the one given, or none for nil.
int SetHook(Call& call, const char* table) {
    // FindType lets enumerations have hooks too. Entries are keyed by the type's own name, so
    // "a.B" and ".a.B" reach the same hook.
    const Type& type = call.FindType(1);
    PushEntry(call.lua, table, type.name);
    if (call.Count() < 2) return 1;
    if (!call.IsAbsent(2) && !lua_isfunction(call.lua, Call::At(2)))
        throw Error("argument 2 must be a function or nil, got {}", Vm::Describe(call.lua, Call::At(2)));
    SetEntry(call.lua, table, type.name, call.IsAbsent(2) ? 0 : Call::At(2));
    return 1;
}

int Hook(Call& call) {
    return SetHook(call, "hooks");
}

int EncodeHook(Call& call) {
    return SetHook(call, "encodeHooks");
}

int SetOption(Call& call) {
    using enum Options::Int64;
    using enum Options::Defaults;
    static const std::map<std::string_view, void (*)(Options&), std::less<>> Choices = {
        {"enum_as_name", [](Options& options) { options.enumAsName = true; }},
        {"enum_as_value", [](Options& options) { options.enumAsName = false; }},
        {"int64_as_number", [](Options& options) { options.int64 = AsNumber; }},
        {"int64_as_string", [](Options& options) { options.int64 = AsString; }},
        {"int64_as_hexstring", [](Options& options) { options.int64 = AsHexString; }},
        {"auto_default_values", [](Options& options) { options.defaults = ForProto3; }},
        {"no_default_values", [](Options& options) { options.defaults = Never; }},
        {"use_default_values", [](Options& options) { options.defaults = Always; }},
        {"use_default_metatable", [](Options& options) { options.defaults = Metatable; }},
        {"enable_hooks", [](Options& options) { options.decodeHooks = true; }},
        {"disable_hooks", [](Options& options) { options.decodeHooks = false; }},
        {"enable_enchooks", [](Options& options) { options.encodeHooks = true; }},
        {"disable_enchooks", [](Options& options) { options.encodeHooks = false; }},
        {"encode_default_values", [](Options& options) { options.encodeDefaults = true; }},
        {"no_encode_default_values", [](Options& options) { options.encodeDefaults = false; }},
        {"decode_default_array", [](Options& options) { options.defaultArrays = true; }},
        {"no_decode_default_array", [](Options& options) { options.defaultArrays = false; }},
        {"decode_default_message", [](Options& options) { options.defaultMessages = true; }},
        {"no_decode_default_message", [](Options& options) { options.defaultMessages = false; }},
        {"encode_order", [](Options& options) { options.encodeOrder = true; }},
        {"no_encode_order", [](Options& options) { options.encodeOrder = false; }},
    };
    const auto choice = Choices.find(call.Text(1));
    if (choice == Choices.end()) throw Error("invalid option '{}'", call.Text(1));
    // Options belong to the state, so they change with it when SwapState puts another one in
    // force.
    choice->second(call.Current().options);
    return 0;
}

// A new state, with no types, the first of each option and no hooks.
void PushState(lua_State* lua) {
    // The State is built in memory that Lua owns. The metatable is set only afterwards, so the
    // collector cannot run __gc on raw memory.
    new (lua_newuserdata(lua, sizeof(State))) State;
    luaL_getmetatable(lua, StateMetatable);
    lua_setmetatable(lua, -2);
    lua_createtable(lua, 0, 5);
    for (const auto& names : {std::span<const char* const>(HookTables), std::span<const char* const>(MadeTables)}) {
        for (const char* name : names) {
            lua_newtable(lua);
            lua_setfield(lua, -2, name);
        }
    }
    lua_setfenv(lua, -2);
}

// Makes the state at the top of the stack the one in force, and pops it.
void Install(lua_State* lua, int slotIndex) {
    Slot& slot = *static_cast<Slot*>(lua_touserdata(lua, slotIndex));
    // The collector does not see the plain pointer in slot.current; the reference in the slot's
    // environment keeps the state alive. It is stored before the pointer changes, so an error
    // while storing leaves the old state in force.
    lua_getfenv(lua, slotIndex);
    lua_pushvalue(lua, -2);
    lua_setfield(lua, -2, "state");
    slot.current = static_cast<State*>(lua_touserdata(lua, -2));
    lua_pop(lua, 2);
}

void PushInstalled(lua_State* lua, int slotIndex) {
    lua_getfenv(lua, slotIndex);
    lua_getfield(lua, -1, "state");
    lua_remove(lua, -2);
}

// Gives the state in force; with an argument, puts that state, or a new one for nil, in its place.
int SwapState(Call& call) {
    lua_State* lua = call.lua;
    const int slotIndex = lua_upvalueindex(1);
    // Pushed before the swap, so the old state is the result, and the stack keeps it from being
    // collected once Install drops the slot's reference.
    PushInstalled(lua, slotIndex);
    if (call.Count() == 0) return 1;
    if (call.IsAbsent(1)) {
        PushState(lua);
    } else {
        // A value without a metatable pushes nothing here. The comparison then meets the state
        // pushed before it, a userdata that cannot equal the metatable, so the argument is
        // refused.
        lua_getmetatable(lua, Call::At(1));
        luaL_getmetatable(lua, StateMetatable);
        const bool isState = lua_rawequal(lua, -1, -2);
        lua_pop(lua, isState ? 2 : 1);
        if (!isState) throw Error("argument 1 must be a state of pb, got {}", Vm::Describe(lua, Call::At(1)));
        lua_pushvalue(lua, Call::At(1));
    }
    Install(lua, slotIndex);
    return 1;
}

int ToHex(Call& call) {
    PushText(call.lua, Hex(Range(call, call.Bytes(1), 2)));
    return 1;
}

// Hexadecimal digits in pairs; anything else between them is ignored.
int FromHex(Call& call) {
    // Pairs form across whatever is skipped: "1 2 34" gives the bytes 12 and 34. A digit left over
    // at the end is an error.
    std::string bytes, digits;
    for (const char character : call.Text(1)) {
        // The cast matters where char is signed: isxdigit is undefined for negative values other
        // than EOF.
        if (!std::isxdigit(static_cast<unsigned char>(character))) continue;
        digits += character;
        if (digits.size() < 2) continue;
        bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
        digits.clear();
    }
    if (!digits.empty()) throw Error("an odd number of hexadecimal digits in '{}'", call.Text(1));
    PushText(call.lua, bytes);
    return 1;
}

int Result(Call& call) {
    PushText(call.lua, Range(call, call.Bytes(1), 2));
    return 1;
}

constexpr Function Functions[] = {
    {"load", Enter<Load>},          {"loadfile", Enter<LoadFile>},
    {"clear", Enter<Clear>},        {"encode", Enter<EncodeTable>},
    {"decode", Enter<DecodeBytes>}, {"pack", Enter<Pack>},
    {"unpack", Enter<Unpack>},      {"typefmt", Enter<TypeFormat>},
    {"types", Iterate<NextType>},   {"type", Enter<TypeOf>},
    {"fields", Iterate<NextField>}, {"field", Enter<FieldOf>},
    {"enum", Enter<EnumOf>},        {"defaults", Enter<Defaults>},
    {"hook", Enter<Hook>},          {"encode_hook", Enter<EncodeHook>},
    {"option", Enter<SetOption>},   {"state", Enter<SwapState>},
    {"tohex", Enter<ToHex>},        {"fromhex", Enter<FromHex>},
    {"result", Enter<Result>},
};

}  // namespace

std::string Hex(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (!text.empty()) text += ' ';
        text += fmt::format("{:02X}", static_cast<uint8_t>(byte));
    }
    return text;
}

// Must run before anything else is pushed, in a closure whose first upvalue is the slot. The
// environment goes beneath the arguments, so argument n then stands at index n + 1. The schema is
// taken once here, so a hook that loads types does not change what this call works with.
Call::Call(lua_State* lua, Slot& slot)
    : lua(lua), slot(slot), schema(slot.current->schema), options(slot.current->options) {
    PushInstalled(lua, lua_upvalueindex(1));
    lua_getfenv(lua, -1);
    lua_remove(lua, -2);
    lua_insert(lua, 1);
}

std::string_view Call::Text(int number) const {
    if (!lua_isstring(lua, At(number)))
        throw Error("argument {} must be a string, got {}", number, Vm::Describe(lua, At(number)));
    return TextAt(lua, At(number));
}

// A Lua string is viewed in place, as it never changes. The contents of a buffer, a slice or a
// boxed vector are copied into the call, because a hook may change them while the view is in use.
// There is one copy for each Call, so using this again on such an object ends the earlier view.
std::string_view Call::Bytes(int number) {
    const int index = At(number);
    if (lua_type(lua, index) == LUA_TSTRING) return TextAt(lua, index);
    if (const Buffer* buffer = BufferAt(lua, index)) return copy = buffer->bytes;
    if (const Slice* slice = SliceAt(lua, index)) {
        // The last view is the one in force. Its end is exclusive: from 2 to 5 gives three bytes.
        const Slice::View& view = slice->views.back();
        return copy = slice->bytes.substr(view.at, view.end - view.at);
    }
    const Box* box = Box::At(lua, index);
    if (!box || box->type != &Orvid::typeOf<std::vector<uint8_t>>) return Text(number);
    return copy = Orvid::ViewOf(*static_cast<const std::vector<uint8_t>*>(box->CheckedData()));
}

const Type& Call::FindType(int number) const {
    // The reference leads into the call's schema, so it must not outlive the Call.
    const Type* type = schema->Find(Text(number));
    if (!type) throw Error("type '{}' does not exist, or a file that it imports is not loaded", Text(number));
    return *type;
}

const Type& Call::MessageType(int number) const {
    const Type& type = FindType(number);
    if (type.isEnum) throw Error("type '{}' is an enumeration, not a message", Text(number));
    return type;
}

std::string_view Range(const Call& call, std::string_view bytes, int first) {
    // Positions count from 1 with both ends included, and negative ones count from the end. In
    // five bytes, -3 becomes 5 - 3 + 1 = 3, and with no second position the range is 3 to 5.
    const auto position = [&](int number, int64_t fallback) {
        const std::optional<uint64_t> bits =
            call.IsAbsent(number) ? static_cast<uint64_t>(fallback) : IntegerAt(call.lua, Call::At(number));
        if (!bits)
            throw Error("argument {} must be a position, got {}", number, Vm::Describe(call.lua, Call::At(number)));
        const auto value = static_cast<int64_t>(*bits);
        return value < 0 ? static_cast<int64_t>(bytes.size()) + value + 1 : value;
    };
    // With begin at least 1 and end at most the size, substr cannot throw once begin is no greater
    // than end. A begin of 7 in five bytes leaves end at 5 and gives an empty view.
    const int64_t begin = std::max<int64_t>(position(first, 1), 1);
    const int64_t end = std::min<int64_t>(position(first + 1, -1), static_cast<int64_t>(bytes.size()));
    if (begin > end) return {};
    return bytes.substr(static_cast<size_t>(begin - 1), static_cast<size_t>(end - begin + 1));
}

void SetFunctions(lua_State* lua, int slot, std::string_view prefix, std::span<const Function> functions) {
    for (const Function& function : functions) {
        // The table to fill must be on top of the stack, and slot must count from the bottom, or
        // these pushes would shift it. Each closure gets the slot as upvalue 1 and a name such as
        // "pb.load" as upvalue 2.
        lua_pushvalue(lua, slot);
        PushText(lua, fmt::format("{}.{}", prefix, function.name));
        lua_pushcclosure(lua, function.body, 2);
        lua_setfield(lua, -2, function.name);
    }
}

int Open(lua_State* lua) {
    // Filled by the first Open in a Lua state; later ones find it registered. It is pushed either
    // way, hence the pop afterwards.
    if (luaL_newmetatable(lua, StateMetatable)) {
        lua_pushcfunction(lua, [](lua_State* collector) {
            // Only its types go: a finaliser that runs later may still call the module, which then refuses.
            static_cast<State*>(lua_touserdata(collector, 1))->schema.reset();
            return 0;
        });
        lua_setfield(lua, -2, "__gc");
        // With this set, getmetatable in a script gives the string and setmetatable raises an
        // error, while lua_getmetatable in SwapState still gets the real table.
        lua_pushliteral(lua, "pb.State");
        lua_setfield(lua, -2, "__metatable");
    }
    lua_pop(lua, 1);
    new (lua_newuserdata(lua, sizeof(Slot))) Slot;
    const int slot = lua_gettop(lua);
    // A new userdata starts with the environment of the running function. A table of its own keeps
    // the "state" entry apart from that of other modules.
    lua_newtable(lua);
    lua_setfenv(lua, slot);
    PushState(lua);
    // A state has to be in force before a function is called, as the constructor of Call reads
    // slot.current.
    Install(lua, slot);
    lua_newtable(lua);
    SetFunctions(lua, slot, "pb", Functions);
    SetSubmodules(lua, slot);
    lua_remove(lua, slot);
    return 1;
}

}  // namespace Varnu::Pb
