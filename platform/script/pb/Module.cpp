#include "platform/script/pb/Module.h"

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/script/Vm.h"
#include "platform/script/pb/Wire.h"

namespace Varnu::Pb {
namespace {

using Orvid::Error;

struct Module {
    std::shared_ptr<Schema> schema = std::make_shared<Schema>();
    Options options;
};

// One call of a script. Should a finaliser load or clear types meanwhile, the call keeps those that it began with.
struct Call {
    lua_State* lua;
    Module& module;
    std::shared_ptr<Schema> schema = module.schema;

    std::string_view Text(int index) const {
        if (!lua_isstring(lua, index))
            throw Error("argument {} must be a string, got {}", index, Vm::Describe(lua, index));
        return TextAt(lua, index);
    }

    // A string, or a byte array such as the network hands to scripts.
    std::string_view Bytes(int index) const {
        const Box* box = Box::At(lua, index);
        if (!box || box->type != &Orvid::typeOf<std::vector<uint8_t>>) return Text(index);
        return Orvid::ViewOf(*static_cast<const std::vector<uint8_t>*>(box->CheckedData()));
    }

    const Descriptor& MessageType() const {
        const Descriptor* type = schema->FindMessage(Text(1));
        if (!type) throw Error("type '{}' does not exist, or a file that it imports is not loaded", Text(1));
        return *type;
    }

    // Leaves the table at `index`, or a new one, at the top of the stack.
    void TargetTable(int index) const { lua_istable(lua, index) ? lua_settop(lua, index) : lua_newtable(lua); }
};

int LoadBytes(const Call& call, std::string_view bytes) {
    const std::shared_ptr<Schema> next = call.schema->With(bytes);
    if (next) call.module.schema = next;
    const size_t offset = next ? bytes.size() + 1 : 1;
    lua_pushboolean(call.lua, next != nullptr);
    lua_pushnumber(call.lua, static_cast<double>(offset));
    return 2;
}

int Load(const Call& call) {
    return LoadBytes(call, call.Bytes(1));
}

int LoadFile(const Call& call) {
    const std::string path(call.Text(1));
    if (Orvid::IsFile(path)) return LoadBytes(call, Orvid::ReadFile(path));
    lua_pushnil(call.lua);
    PushText(call.lua, "cannot open " + path);
    return 2;
}

int Clear(const Call& call) {
    call.module.schema = lua_isnoneornil(call.lua, 1) ? std::make_shared<Schema>() : call.schema->Without(call.Text(1));
    return 0;
}

int EncodeTable(const Call& call) {
    const Descriptor& type = call.MessageType();
    if (!lua_istable(call.lua, 2)) throw Error("argument 2 must be a table, got {}", Vm::Describe(call.lua, 2));
    PushText(call.lua, Encode(call.lua, 2, type));
    return 1;
}

int DecodeBytes(const Call& call) {
    const Descriptor& type = call.MessageType();
    // A copy: a finaliser could change a byte array meanwhile.
    const std::string bytes(lua_isnoneornil(call.lua, 2) ? "" : call.Bytes(2));
    call.TargetTable(3);
    Decode(call.lua, type, bytes, call.module.options);
    return 1;
}

int Defaults(const Call& call) {
    const Descriptor& type = call.MessageType();
    Options options = call.module.options;
    options.defaults = Options::Defaults::Always;
    call.TargetTable(2);
    Decode(call.lua, type, "", options);
    return 1;
}

// The full name, the last name and the kind.
int PushType(const Call& call, std::string_view name) {
    const Descriptor* message = call.schema->FindMessage(name);
    const EnumDescriptor* enumeration = call.schema->FindEnum(name);
    if (!message && !enumeration) return 0;
    PushText(call.lua, "." + (message ? message->full_name() : enumeration->full_name()));
    PushText(call.lua, message ? message->name() : enumeration->name());
    PushText(call.lua, !message ? "enum" : message->options().map_entry() ? "map" : "message");
    return 3;
}

std::string TypeNameOf(const FieldDescriptor& field) {
    if (field.message_type()) return "." + field.message_type()->full_name();
    return field.enum_type() ? "." + field.enum_type()->full_name() : field.type_name();
}

// The name, the number, the type, the declared default as text, the label, and the oneof's name if it is in one.
int PushField(lua_State* lua, const FieldDescriptor* field) {
    if (!field) return 0;
    google::protobuf::FieldDescriptorProto declared;
    field->CopyTo(&declared);
    PushText(lua, field->name());
    lua_pushinteger(lua, field->number());
    PushText(lua, TypeNameOf(*field));
    declared.has_default_value() ? PushText(lua, declared.default_value()) : lua_pushnil(lua);
    PushText(lua, field->is_packed()     ? "packed"
                  : field->is_repeated() ? "repeated"
                  : field->is_required() ? "required"
                                         : "optional");
    if (!field->real_containing_oneof()) return 5;
    PushText(lua, field->real_containing_oneof()->name());
    return 6;
}

int PushEnumValue(lua_State* lua, const google::protobuf::EnumValueDescriptor* value) {
    if (!value) return 0;
    PushText(lua, value->name());
    lua_pushinteger(lua, value->number());
    return 2;
}

std::optional<int> NumberAt(lua_State* lua, int index) {
    if (lua_type(lua, index) != LUA_TNUMBER) return std::nullopt;
    int number = 0;
    StoreNumber(Orvid::typeOf<int>, &number, lua_tonumber(lua, index));
    return number;
}

int TypeOf(const Call& call) {
    return PushType(call, call.Text(1));
}

int FieldOf(const Call& call) {
    const std::optional<int> number = NumberAt(call.lua, 2);
    const std::string name(number ? "" : call.Text(2));
    if (const EnumDescriptor* type = call.schema->FindEnum(call.Text(1))) {
        return PushEnumValue(call.lua, number ? type->FindValueByNumber(*number) : type->FindValueByName(name));
    }
    const Descriptor* type = call.schema->FindMessage(call.Text(1));
    return type ? PushField(call.lua, number ? type->FindFieldByNumber(*number) : type->FindFieldByName(name)) : 0;
}

// The name for a number and the number for a name.
int EnumOf(const Call& call) {
    if (!call.schema->FindEnum(call.Text(1)) || FieldOf(call) == 0) return 0;
    if (NumberAt(call.lua, 2)) lua_pop(call.lua, 1);
    return 1;
}

// The two iterators are given what they gave last, so they keep no state.
int NextType(const Call& call) {
    const auto& names = call.schema->TypeNames();
    auto next = lua_isnoneornil(call.lua, 2) ? names.begin() : names.upper_bound(call.Text(2).substr(1));
    for (; next != names.end(); ++next) {
        if (const int count = PushType(call, *next)) return count;
    }
    return 0;
}

int NextField(const Call& call) {
    const bool isFirst = lua_isnoneornil(call.lua, 2);
    const std::string last(isFirst ? "" : call.Text(2));
    const auto after = [&](const auto* member) { return isFirst ? 0 : member ? member->index() + 1 : INT_MAX; };
    if (const EnumDescriptor* type = call.schema->FindEnum(call.Text(1))) {
        const int next = after(type->FindValueByName(last));
        return next < type->value_count() ? PushEnumValue(call.lua, type->value(next)) : 0;
    }
    const Descriptor* type = call.schema->FindMessage(call.Text(1));
    const int next = type ? after(type->FindFieldByName(last)) : 0;
    return type && next < type->field_count() ? PushField(call.lua, type->field(next)) : 0;
}

int ToHex(const Call& call) {
    const std::string_view bytes = call.Bytes(1);
    PushText(call.lua, fmt::format("{:02X}", fmt::join(std::vector<uint8_t>(bytes.begin(), bytes.end()), " ")));
    return 1;
}

int SetOption(const Call& call) {
    static const std::map<std::string_view, void (*)(Options&)> Choices = {
        {"enum_as_name", [](Options& options) { options.enumAsName = true; }},
        {"enum_as_value", [](Options& options) { options.enumAsName = false; }},
        {"int64_as_number", [](Options& options) { options.int64 = Options::Int64::AsNumber; }},
        {"int64_as_string", [](Options& options) { options.int64 = Options::Int64::AsString; }},
        {"int64_as_hexstring", [](Options& options) { options.int64 = Options::Int64::AsHexString; }},
        {"auto_default_values", [](Options& options) { options.defaults = Options::Defaults::ForProto3; }},
        {"no_default_values", [](Options& options) { options.defaults = Options::Defaults::Never; }},
        {"use_default_values", [](Options& options) { options.defaults = Options::Defaults::Always; }},
    };
    const auto choice = Choices.find(call.Text(1));
    if (choice == Choices.end()) throw Error("invalid option '{}'", call.Text(1));
    choice->second(call.module.options);
    return 0;
}

// Every function of the module has the Module as its first upvalue and its own name as its second.
template <int (*Body)(const Call&)>
int Enter(lua_State* lua) {
    Module& module = *static_cast<Module*>(lua_touserdata(lua, lua_upvalueindex(1)));
    return Boundary(lua, TextAt(lua, lua_upvalueindex(2)), [&] {
        if (!module.schema) throw Error("the state is closing");
        return Body({lua, module});
    });
}

template <int (*Next)(const Call&)>
int Iterate(lua_State* lua) {
    lua_settop(lua, 1);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_pushcclosure(lua, Enter<Next>, 2);
    lua_insert(lua, 1);
    return 2;
}

constexpr luaL_Reg Functions[] = {
    {"load", Enter<Load>},          {"loadfile", Enter<LoadFile>}, {"encode", Enter<EncodeTable>},
    {"decode", Enter<DecodeBytes>}, {"clear", Enter<Clear>},       {"type", Enter<TypeOf>},
    {"types", Iterate<NextType>},   {"field", Enter<FieldOf>},     {"fields", Iterate<NextField>},
    {"enum", Enter<EnumOf>},        {"defaults", Enter<Defaults>}, {"tohex", Enter<ToHex>},
    {"option", Enter<SetOption>},
};

void PushModuleState(lua_State* lua) {
    new (lua_newuserdata(lua, sizeof(Module))) Module;
    lua_newtable(lua);
    lua_pushcfunction(lua, [](lua_State* collector) {
        static_cast<Module*>(lua_touserdata(collector, 1))->schema = nullptr;
        return 0;
    });
    lua_setfield(lua, -2, "__gc");
    lua_setmetatable(lua, -2);
}

}  // namespace

int Open(lua_State* lua) {
    // Failures reach the scripts as errors; the library would also print them.
    google::protobuf::SetLogHandler(nullptr);
    PushModuleState(lua);
    lua_newtable(lua);
    for (const luaL_Reg& function : Functions) {
        lua_pushvalue(lua, -2);
        lua_pushfstring(lua, "pb.%s", function.name);
        lua_pushcclosure(lua, function.func, 2);
        lua_setfield(lua, -2, function.name);
    }
    return 1;
}

}  // namespace Varnu::Pb
