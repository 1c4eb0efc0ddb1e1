// Encoding and decoding a message with `pb`, against cjson on the same table.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include "bench/Pair.h"
#include "platform/script/LuaState.h"

namespace {

// Times one Lua statement that encodes a table and decodes the result, with pb on one side and
// cjson on the other. RoundTrip prepares both sides alike: it loads both libraries, publishes the
// schema, builds the global bag and compiles the statement, so just the source passed in differs.
// The schema has no package, which is why the type is plain Bag.
constexpr const char* Types = R"(file { name: "bag.proto" syntax: "proto3"
    message_type { name: "Item"
        field { name: "id" number: 1 type: TYPE_INT32 } field { name: "name" number: 2 type: TYPE_STRING }
        field { name: "count" number: 3 type: TYPE_INT32 } field { name: "bound" number: 4 type: TYPE_BOOL } }
    message_type { name: "Bag"
        field { name: "owner" number: 1 type: TYPE_STRING } field { name: "gold" number: 2 type: TYPE_INT64 }
        field { name: "items" number: 3 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".Item" }
        field { name: "slots" number: 4 label: LABEL_REPEATED type: TYPE_INT32 } } })";

// Needs types published first. Item 3, for example, has id 1003 and count 3, and slot 3 holds 9.
constexpr std::string_view Bag = R"(
    pb, cjson = require "pb", require "cjson"
    assert(pb.load(types))
    bag = { owner = "Wanderer", gold = 1234567, items = {}, slots = {} }
    for i = 1, 20 do bag.items[i], bag.slots[i] = { id = 1000 + i, name = "item " .. i, count = i, bound = true }, i * 3 end)";

void RoundTrip(benchmark::State& state, std::string_view source) {
    google::protobuf::FileDescriptorSet types;
    google::protobuf::TextFormat::ParseFromString(Types, &types);
    Varnu::LuaState lua;
    lua.OpenLibrary("pb");
    lua.OpenLibrary("cjson");
    lua.Publish("types", types.SerializeAsString());
    // pb, cjson and bag are left global so that the chunk compiled next can reach them.
    lua.DoString(Bag);
    const Varnu::LuaFunction trip = lua.Compile(source, "=trip");
    for (auto _ : state) trip.Call();
}

const Bench::Pair pair(
    "PbRoundTrip", 1.0, [](auto& state) { RoundTrip(state, "pb.decode('Bag', pb.encode('Bag', bag))"); },
    [](auto& state) { RoundTrip(state, "cjson.decode(cjson.encode(bag))"); });

}  // namespace
