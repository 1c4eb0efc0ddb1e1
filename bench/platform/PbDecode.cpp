// Decoding a 3 KB message with maps and repeated messages into a Lua table: `pb`, against libprotobuf's dynamic
// message parsing the same bytes and a walk over its reflection that builds the same table.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>

#include <lua.hpp>

#include "bench/Pair.h"
#include "platform/script/LuaState.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Builds one sample message and times turning its bytes into a Lua table in two ways. Both sides
// take the schema from Types and the bytes from running the Guild chunk, so they decode the same
// content. The client calls pb.decode from a compiled chunk; the floor calls a C function that
// parses into a dynamic message, then PushMessage and PushSingle recurse through its fields. Each
// of these two leaves exactly one value on the Lua stack, which the table code depends on.
constexpr const char* Types = R"(file { name: "guild.proto" package: "bench" syntax: "proto3"
    message_type { name: "Item"
        field { name: "id" number: 1 type: TYPE_INT32 } field { name: "count" number: 2 type: TYPE_INT32 } }
    message_type { name: "Member"
        field { name: "id" number: 1 type: TYPE_INT64 } field { name: "name" number: 2 type: TYPE_STRING }
        field { name: "level" number: 3 type: TYPE_INT32 } field { name: "power" number: 4 type: TYPE_DOUBLE }
        field { name: "online" number: 5 type: TYPE_BOOL }
        field { name: "tags" number: 6 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".bench.Member.TagsEntry" }
        nested_type { name: "TagsEntry" options { map_entry: true }
            field { name: "key" number: 1 type: TYPE_STRING } field { name: "value" number: 2 type: TYPE_INT32 } } }
    message_type { name: "Guild"
        field { name: "name" number: 1 type: TYPE_STRING } field { name: "id" number: 2 type: TYPE_UINT64 }
        field { name: "members" number: 3 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".bench.Member" }
        field { name: "stock" number: 4 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".bench.Guild.StockEntry" }
        field { name: "log" number: 5 label: LABEL_REPEATED type: TYPE_INT32 }
        nested_type { name: "StockEntry" options { map_entry: true }
            field { name: "key" number: 1 type: TYPE_STRING }
            field { name: "value" number: 2 type: TYPE_MESSAGE type_name: ".bench.Item" } } } })";

// Needs the global types to be published first, and leaves its result in the global bytes. Member
// 2, for example, has level 32, power 2.5, online true and tags role 2, rank 2, days 14. The last
// assert holds the encoded size between 2,800 and 3,300 bytes, so a change to the sample that
// alters the job's scale fails at once.
constexpr std::string_view Guild = R"(
    pb = require "pb"
    assert(pb.load(types))
    local guild = { name = "Night Watch", id = 4242424242, members = {}, stock = {}, log = {} }
    for i = 1, 32 do
        guild.members[i] = { id = 100000 + i, name = "member number " .. i .. " of the watch", level = 30 + i, power = i * 1.25,
                             online = i % 2 == 0, tags = { role = i % 3, rank = i, days = i * 7 } }
    end
    for i = 1, 12 do guild.stock["item" .. i] = { id = 500 + i, count = i * 11 } end
    for i = 1, 60 do guild.log[i] = i * 37 end
    bytes = pb.encode("bench.Guild", guild)
    assert(#bytes > 2800 and #bytes < 3300, #bytes))";

google::protobuf::FileDescriptorSet TypeSet() {
    google::protobuf::FileDescriptorSet types;
    google::protobuf::TextFormat::ParseFromString(Types, &types);
    return types;
}

// Encodes in a Lua state of its own, which is gone before the floor is timed; the bytes outlive it
// as a std::string.
std::string GuildBytes() {
    Varnu::LuaState lua;
    lua.OpenLibrary("pb");
    lua.Publish("types", TypeSet().SerializeAsString());
    lua.DoString(Guild);
    return lua.DoString<std::string>("return bytes");
}

void PushMessage(lua_State* lua, const Message& message);

// A negative index reads a singular field, and 0 or more reads that element of a repeated one.
void PushSingle(lua_State* lua, const Message& message, const FieldDescriptor& field, int index) {
    const Reflection& reflection = *message.GetReflection();
    const bool isRepeated = index >= 0;
    // Reflection may put the string here when it has no std::string to refer to, so scratch has to
    // live until Lua has copied the text.
    std::string scratch;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return lua_pushnumber(lua, isRepeated ? reflection.GetRepeatedInt32(message, &field, index)
                                                  : reflection.GetInt32(message, &field));
        case FieldDescriptor::CPPTYPE_INT64:
            // Pushed as a double, which is exact for integers up to 2 to the 53rd; the member ids,
            // 100001 to 100032, are far below that.
            return lua_pushnumber(lua,
                                  static_cast<double>(isRepeated ? reflection.GetRepeatedInt64(message, &field, index)
                                                                 : reflection.GetInt64(message, &field)));
        case FieldDescriptor::CPPTYPE_UINT64:
            return lua_pushnumber(lua,
                                  static_cast<double>(isRepeated ? reflection.GetRepeatedUInt64(message, &field, index)
                                                                 : reflection.GetUInt64(message, &field)));
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return lua_pushnumber(lua, isRepeated ? reflection.GetRepeatedDouble(message, &field, index)
                                                  : reflection.GetDouble(message, &field));
        case FieldDescriptor::CPPTYPE_BOOL:
            return lua_pushboolean(lua, isRepeated ? reflection.GetRepeatedBool(message, &field, index)
                                                   : reflection.GetBool(message, &field));
        case FieldDescriptor::CPPTYPE_STRING: {
            const std::string& text = isRepeated
                                          ? reflection.GetRepeatedStringReference(message, &field, index, &scratch)
                                          : reflection.GetStringReference(message, &field, &scratch);
            return lua_pushlstring(lua, text.data(), text.size());
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return PushMessage(lua, isRepeated ? reflection.GetRepeatedMessage(message, &field, index)
                                               : reflection.GetMessage(message, &field));
        // Types that the schema does not use, such as enums, become nil, so the stack still gains
        // one value.
        default: return lua_pushnil(lua);
    }
}

void PushMessage(lua_State* lua, const Message& message) {
    const Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // ListFields leaves out empty repeated fields and proto3 scalars at their default, so member
    // 1, with online false, gets no online key.
    reflection.ListFields(message, &fields);
    lua_createtable(lua, 0, static_cast<int>(fields.size()));
    for (const FieldDescriptor* field : fields) {
        lua_pushlstring(lua, field->name().data(), field->name().size());
        if (!field->is_repeated()) {
            PushSingle(lua, message, *field, -1);
        } else {
            const int count = reflection.FieldSize(message, field);
            // Sized ahead to spare rehashing: the 32 members get array slots, the 12 stock entries
            // hash slots.
            lua_createtable(lua, field->is_map() ? 0 : count, field->is_map() ? count : 0);
            for (int i = 0; i < count; ++i) {
                if (!field->is_map()) {
                    PushSingle(lua, message, *field, i);
                    lua_rawseti(lua, -2, i + 1);
                    continue;
                }
                // Reflection shows a map as repeated entry messages with a key and a value. Both
                // are read directly, not through ListFields, so role = 0 of member 3 still gets
                // its entry.
                const Message& entry = reflection.GetRepeatedMessage(message, field, i);
                PushSingle(lua, entry, *field->message_type()->map_key(), -1);
                PushSingle(lua, entry, *field->message_type()->map_value(), -1);
                lua_rawset(lua, -3);
            }
        }
        lua_rawset(lua, -3);
    }
}

void Client(benchmark::State& state) {
    Varnu::LuaState lua;
    lua.OpenLibrary("pb");
    lua.Publish("types", TypeSet().SerializeAsString());
    lua.DoString(Guild);
    // Compiled once, so the timed calls pay for the decode and not for parsing Lua source.
    const Varnu::LuaFunction decode = lua.Compile("return pb.decode('bench.Guild', bytes)", "=decode");
    for (auto _ : state) decode.Call();
}

// The parse with a message made again each time, as a decode into a new table is.
struct Parser {
    Parser() {
        const google::protobuf::FileDescriptorSet types = TypeSet();
        for (const auto& file : types.file()) pool.BuildFile(file);
        // The prototype belongs to the factory and its descriptors to the pool, so neither may go
        // while messages are made from it.
        prototype = factory.GetPrototype(pool.FindMessageTypeByName("bench.Guild"));
    }

    // Finds its Parser in the closure's first upvalue. Bytes that fail to parse return nothing to
    // Lua.
    static int Decode(lua_State* lua) {
        auto& parser = *static_cast<Parser*>(lua_touserdata(lua, lua_upvalueindex(1)));
        size_t length = 0;
        const char* bytes = lua_tolstring(lua, 1, &length);
        const std::unique_ptr<Message> message(parser.prototype->New());
        if (!message->ParseFromArray(bytes, static_cast<int>(length))) return 0;
        PushMessage(lua, *message);
        return 1;
    }

    // Declared before the factory, which holds its address; members are destroyed in reverse, so
    // the factory goes first.
    google::protobuf::DescriptorPool pool;
    google::protobuf::DynamicMessageFactory factory{&pool};
    const Message* prototype = nullptr;
};

void Floor(benchmark::State& state) {
    Parser parser;
    const std::string bytes = GuildBytes();
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_pushlstring(lua, bytes.data(), bytes.size());
    lua_setglobal(lua, "bytes");
    // A light userdata is a bare pointer that Lua does not own; parser is a local that lasts past
    // lua_close.
    lua_pushlightuserdata(lua, &parser);
    lua_pushcclosure(lua, Parser::Decode, 1);
    lua_setglobal(lua, "decode");
    // Compiles without running, and luaL_ref then stores the chunk, so the timed loop starts from
    // compiled code as the client's does.
    luaL_loadstring(lua, "return decode(bytes)");
    const int chunk = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, chunk);
        lua_call(lua, 0, 1);
        lua_pop(lua, 1);
    }
    lua_close(lua);
}

const Bench::Pair pair("PbDecode", 1.0, Client, Floor);

}  // namespace
