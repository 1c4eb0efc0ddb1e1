/*
 * Checks the Lua module pb against the real protoc, which the shell must be able to find. The
 * fixture writes two schemas to a folder, has protoc compile them and loads both into the test's
 * Lua state; the tests then run Lua scripts that do most of the checking themselves. Messages
 * travel both ways: protoc prints as text what pb encoded, and pb decodes what protoc encoded.
 * Other bytes are spelled out as decimal Lua escapes, where a tag is the field number times 8 plus
 * the wire type. Loaded types, options and hooks outlast a single script within a test, so the
 * order of the steps matters.
 */
#include "tests/support/EngineTest.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

// The proto2 side supplies what proto3 cannot declare: a required field, an explicit default and
// an enum without a zero entry. The tests depend on these numbers, for example tag 24 for rarity
// (3 * 8 + 0) in handwritten bytes.
constexpr std::string_view OldProto = R"(
    syntax = "proto2"; package game;
    enum Rarity { COMMON = 1; RARE = 2; }
    message Item { required int32 id = 1; optional string name = 2 [default = "stone"]; optional Rarity rarity = 3; })";

// Hero contains itself through leader, which lets the tests nest messages to any depth. Members of
// the oneof keep their presence even at zero, unlike plain proto3 fields such as name and gold. A
// change to a field number also breaks the handwritten bytes: 58 is leader (7 * 8 + 2) and 32 is
// an unpacked path (4 * 8 + 0).
constexpr std::string_view NewProto = R"(
    syntax = "proto3"; package game; import "old.proto";
    message Hero {
        string name = 1; sint64 gold = 2; uint64 id = 3; repeated int32 path = 4; map<string, Item> bag = 5;
        oneof post { bool idle = 6; Hero leader = 7; }
        bytes face = 8; double speed = 9;
    })";

// Compared character by character with protoc's output, so field order, indentation and the last
// newline must stay as protoc prints them. The gold value is -(2^53 + 1), the first negative
// integer a double cannot hold, and id is the largest uint64. The raw string keeps the
// backslashes, so face reaches protoc as octal escapes for the bytes 0 and 255.
constexpr std::string_view HeroText = R"(name: "Ann"
gold: -9007199254740993
id: 18446744073709551615
path: 1
path: -2
bag {
  key: "left"
  value {
    id: 7
    rarity: RARE
  }
}
leader {
  idle: false
}
face: "\000\377"
speed: 1.5
)";

class Pb : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both schemas must be on disk before new.proto is compiled, because protoc resolves its
        // import from this folder.
        folder.Write("old.proto", OldProto);
        folder.Write("new.proto", NewProto);
        Lua().OpenLibrary("pb");
        // The descriptor set is taken from standard output and handed to Lua as a string, while
        // the other one stays a file, so that both load and loadfile are used.
        Lua().Publish("oldSet", Protoc("-o /dev/stdout old.proto"));
        // Without --include_imports the set holds new.proto alone. Item is therefore unknown to pb
        // until oldSet is loaded, and Hero must be linked to it afterwards. The second result of
        // load is the position after the last byte read, hence #oldSet + 1.
        Protoc("-o new.pb new.proto");
        Lua().Publish("newFile", folder / "new.pb");
        // The importing file comes first.
        RunLua("pb = require 'pb'; assert(pb.loadfile(newFile)); expect(select(2, pb.load(oldSet)), #oldSet + 1)");
    }

    // Runs protoc inside the folder and returns what it printed. Input goes through a file that
    // each call overwrites, so it may contain zero bytes; with no input, protoc reads an empty
    // file.
    std::string Protoc(const std::string& arguments, std::string_view input = "") {
        const ShellResult result =
            Shell(fmt::format("cd {} && protoc {} < {}", folder.Path(), arguments, folder.Write("input", input)));
        // A failed run does not stop the test: the output is still returned, and later checks may
        // fail because of it.
        EXPECT_EQ(result.status, 0) << arguments;
        return result.output;
    }
};

TEST_F(Pb, SpeaksWhatProtocSpeaks) {
    // The leading # lets a string carry an integer that a Lua number would round, and -1ULL wraps
    // to the largest uint64. The key stray names no field, so its function value has to be ignored
    // rather than refused.
    const auto encoded = RunLua<std::string>(R"(
        return pb.encode(".game.Hero", { name = "Ann", gold = "#-9007199254740993", id = -1ULL, path = { 1, -2 }, speed = 1.5,
            bag = { left = { id = 7, rarity = "RARE" } }, leader = { idle = false }, face = "\0\255", stray = print }))");
    EXPECT_EQ(Protoc("--decode=game.Hero new.proto", encoded), HeroText);

    // Published as an engine bytes object instead of a Lua string, so decode has to accept that
    // type too.
    Lua().Publish("bytes", Orvid::NewBytes(Protoc("--encode=game.Hero new.proto", HeroText)));
    // By default gold arrives as a number and rounds to -2^53; the string options keep the last
    // digit. Passing hero as the third argument fills and returns that same table. Options add up:
    // enum_as_value still holds at the end, so rarity is encoded from the number 2, and the result
    // must equal protoc's bytes exactly.
    RunLua(R"(
        local hero = pb.decode("game.Hero", bytes)
        expect(hero.name, "Ann"); expect(hero.gold, -2^53); expect(hero.path[2], -2); expect(hero.face, "\0\255")
        expect(hero.bag.left.rarity, "RARE"); expect(hero.idle, nil); expect(hero.leader.idle, false)
        pb.option("int64_as_string"); pb.option("enum_as_value")
        expect(pb.decode("game.Hero", bytes, hero), hero)
        expect(hero.gold, "#-9007199254740993"); expect(hero.bag.left.rarity, 2); expect(hero.leader.gold, 0)
        pb.option("int64_as_hexstring")
        hero = pb.decode("game.Hero", bytes)
        expect(hero.gold, "#-0x20000000000001"); expect(hero.id, "#0xFFFFFFFFFFFFFFFF")
        expect(pb.encode("game.Hero", hero), bytes:ToString()))");
}

TEST_F(Pb, ReadsWhatOtherEncodersMaySend) {
    // The handwritten parts are field 15, which Hero lacks (120 = 15 * 8), one path element
    // outside a packed run, and a bag entry with neither key nor value, which lands under the key
    // "". Path joins 1 and 9 to "19". A later leader displaces idle from the oneof, and two
    // leaders merge field by field. The loop then alters one byte and cuts the tail at random; the
    // fixed seed makes a run repeatable, and lengths of 300 bring in two-byte varints.
    RunLua(R"(
        local function hero(fields) return pb.encode("game.Hero", fields) end
        local unknown, unpacked, bareEntry = "\120\1", "\32\9", "\42\0"
        local merged = pb.decode("game.Hero", hero { idle = true, path = { 1 } } .. unknown .. unpacked .. bareEntry ..
                                              hero { leader = { name = "A" } } .. hero { leader = { gold = 2 } })
        expect(merged.idle, nil); expect(table.concat(merged.path), "19"); expect(type(merged.bag[""]), "table")
        expect(merged.leader.name, "A"); expect(merged.leader.gold, 2); expect(hero { name = "", gold = 0, path = {} }, "")

        local whole = hero { name = ("x"):rep(300), path = { 1, 300 }, bag = { a = { id = 1 } }, leader = { speed = 1 } }
        math.randomseed(5)
        for _ = 1, 5000 do
            local at = math.random(#whole)
            pcall(pb.decode, "game.Hero", whole:sub(1, at - 1) .. string.char(math.random(0, 255)) .. whole:sub(at + 1, math.random(at, #whole)))
        end
        expect(#pb.decode("game.Hero", whole).name, 300))");
}

TEST_F(Pb, FillsDefaultsAsTheOptionSays) {
    // Each pair holds the expected name of an empty Hero and of an empty Item. The automatic mode
    // fills proto3 fields only, so Item.name stays nil, while use_default_values also gives
    // "stone". A message field such as leader is filled in no mode. The order of pairs is
    // irrelevant, since every round sets its own option.
    RunLua(R"(
        for option, wanted in pairs { auto_default_values = { "", nil }, no_default_values = {}, use_default_values = { "", "stone" } } do
            pb.option(option)
            expect(pb.decode("game.Hero", "").name, wanted[1]); expect(pb.decode("game.Item", "").name, wanted[2])
            expect(pb.decode("game.Hero", "").leader, nil)
        end
        -- Only what is declared, and the zeros of proto3.
        local item, hero = pb.defaults("game.Item"), pb.defaults("game.Hero")
        expect(item.name, "stone"); expect(item.rarity, nil); expect(item.id, nil)
        expect(hero.name, ""); expect(hero.gold, 0); expect(hero.path, nil); expect(hero.idle, nil))");
}

TEST_F(Pb, DescribesAndForgetsItsTypes) {
    // The helper line counts with select("#") so that a nil in the middle, such as leader's
    // missing default, is printed instead of ending the list. BagEntry is the entry type protoc
    // generates for the map. In the hex check, 08 is the tag of id and 150 splits into 22 + 128
    // (96) and 1 (01). Clearing one name leaves Hero loaded; clearing without a name empties
    // everything.
    RunLua(R"(
        local function line(...) local parts = { ... }; for i = 1, select("#", ...) do parts[i] = tostring(parts[i]) end; return table.concat(parts, " ") end
        local function all(...) local names = {}; for name in ... do names[#names + 1] = name end; return line(unpack(names)) end
        expect(all(pb.types()), ".game.Hero .game.Hero.BagEntry .game.Item .game.Rarity")
        expect(all(pb.fields("game.Item")), "id name rarity"); expect(all(pb.fields("game.Rarity")), "COMMON RARE")
        expect(line(pb.type("game.Hero.BagEntry")), ".game.Hero.BagEntry BagEntry map")
        expect(line(pb.field("game.Item", 2)), "name 2 string stone optional")
        expect(line(pb.field("game.Hero", "leader")), "leader 7 .game.Hero nil optional post 1")
        expect(pb.enum("game.Rarity", 2), "RARE"); expect(pb.enum("game.Rarity", "RARE"), 2); expect(pb.enum("game.Rarity", 9), nil)
        expect(pb.tohex(pb.encode("game.Item", { id = 150 })), "08 96 01")
        pb.clear("game.Item"); expect(pb.type("game.Item"), nil); assert(pb.type("game.Hero"))
        assert(pb.load(oldSet) and pb.type("game.Item"))
        pb.clear(); expect(all(pb.types()), ""))");
}

TEST_F(Pb, RefusesWhatIsWrong) {
    // A refused descriptor set must leave the loaded types in place. The truncated message
    // announces 100 bytes for name but carries only the five of "short". The table pairs each
    // expected message with a Hero that causes it: a cycle, a wrong type, NaN for an integer, a
    // number for a map and an unknown enum name two levels down.
    RunLua(R"(
        expect(pb.load("\255\255"), false); assert(pb.type("game.Hero"))
        raises("type 'game.Nobody' does not exist", pb.encode, "game.Nobody", {})
        raises("no valid 'game.Hero'", pb.decode, "game.Hero", "\10\100short")
        raises("invalid option", pb.option, "fast")
        local loop = {}; loop.leader = loop
        for message, hero in pairs { ["too deeply"] = loop, ["a string expected for field 'game.Hero.name'"] = { name = {} },
                ["an integer"] = { gold = 0/0 }, ["a table"] = { bag = 1 },
                ["enumeration"] = { bag = { a = { rarity = "EPIC" } } } } do
            raises(message, pb.encode, "game.Hero", hero)
        end)");
}

TEST_F(Pb, EncodesGroupsAndExtensionsAsProtocDoes) {
    // A group's field is known to Lua by its lowercased name, so Slot becomes slot and Row becomes
    // row.
    folder.Write("legacy.proto", R"(syntax = "proto2"; package game;
        message Legacy { optional group Slot = 1 { optional int32 id = 2; } repeated group Row = 3 { optional string s = 4; }
                         extensions 10 to 20; }
        extend Legacy { optional string note = 10; })");
    Lua().Publish("legacy", Protoc("-o /dev/stdout legacy.proto"));
    const std::string text = "Slot {\n  id: 5\n}\nRow {\n  s: \"a\"\n}\nRow {\n}\n[game.note]: \"n\"\n";
    Lua().Publish("theirs", Protoc("--encode=game.Legacy legacy.proto", text));
    // Tag 11 opens group 1 (1 * 8 + 3) and the bytes end before its closing tag 12; tag 28 closes
    // group 3 (3 * 8 + 4) with none open. The extension is read and written under its short name,
    // note. The empty second row must survive the trip, as the comparison with protoc's text
    // shows.
    const auto ours = RunLua<std::string>(R"(
        assert(pb.load(legacy))
        local decoded = pb.decode("game.Legacy", theirs)
        expect(decoded.slot.id, 5); expect(decoded.row[1].s, "a"); expect(#decoded.row, 2); expect(decoded.note, "n")
        raises("a group without its end", pb.decode, "game.Legacy", "\11\16\5")
        raises("a group's end that was not begun", pb.decode, "game.Legacy", "\28")
        return pb.encode("game.Legacy", { slot = { id = 5 }, row = { { s = "a" }, {} }, note = "n" }))");
    EXPECT_EQ(Protoc("--decode=game.Legacy legacy.proto", ours), text);
}

TEST_F(Pb, RefusesHostileTablesAndBytesWithoutHarm) {
    // Finalisers run pb.clear in the middle of an encode, and a decode hook swaps the state; the
    // running call must still finish with the types it began with, which are gone afterwards.
    // Swapping also drops options, hence the repeated loads and enable_enchooks. Growing bag
    // during its own traversal may raise an error or not, so pcall accepts both. In the byte loop,
    // even rounds decode as Hero and odd ones as Item, and the bounds on decoded prove that both
    // success and refusal occur. The descriptor loop works in a fresh state, and the old one is
    // put back at the end.
    RunLua(R"(
        local loop = {}; loop.leader = loop
        raises("nested too deeply", pb.encode, "game.Hero", loop)
        local bytes = ""
        for _ = 1, 150 do bytes = "\58" .. pb.buffer():pack("s", bytes):result() end
        raises("nested too deeply", pb.decode, "game.Hero", bytes)

        -- Hooks and finalisers that clear the types, swap the state or change the table while it is encoded.
        pb.option("enable_enchooks"); pb.option("enable_hooks")
        local bag = {}
        for i = 1, 300 do bag["k" .. i] = { id = i } end
        pb.encode_hook("game.Item", function(item)
            for _ = 1, 5 do local proxy = newproxy(true); getmetatable(proxy).__gc = function() pb.clear() end end
            collectgarbage("step")
            return item
        end)
        local encoded = pb.encode("game.Hero", { name = "x", bag = bag })
        collectgarbage(); collectgarbage()
        expect(pb.type("game.Hero"), nil)
        assert(pb.load(oldSet) and pb.loadfile(newFile))
        pb.hook("game.Item", function() pb.state(nil); bag.extra = { id = 0 } end)
        expect(pb.decode("game.Hero", encoded).bag.k7.id, 7)
        expect(pb.type("game.Hero"), nil)
        assert(pb.load(oldSet) and pb.loadfile(newFile))
        pb.option("enable_enchooks")
        pb.encode_hook("game.Item", function(item) bag["new" .. item.id] = { id = 1 }; return item end)
        pcall(pb.encode, "game.Hero", { bag = bag })
        pb.encode_hook("game.Item", function(item) return pb.encode("game.Hero", { bag = { a = item } }) end)
        raises("", pb.encode, "game.Hero", { bag = { a = { id = 1 } } })
        pb.option("disable_enchooks")

        -- Bytes of every shape: each decode gives a table or an error.
        local whole = pb.encode("game.Hero", { name = ("x"):rep(40), gold = -5, id = "#0xFFFFFFFFFFFF", path = { 1, 300, -2 },
            bag = { a = { id = 1, name = "b", rarity = "RARE" } }, leader = { speed = 1, leader = { idle = true } }, face = "\0" })
        math.randomseed(31)
        local decoded = 0
        for round = 1, 40000 do
            local at, kind = math.random(#whole), round % 4
            local bytes
            if kind == 0 then
                bytes = whole:sub(1, at - 1) .. string.char(math.random(0, 255)) .. whole:sub(at + 1)
            elseif kind == 1 then
                bytes = whole:sub(1, at)
            elseif kind == 2 then
                bytes = whole:sub(1, at) .. string.char(math.random(0, 255), math.random(0, 255)) .. whole:sub(at + 1)
            else
                local noise = {}
                for i = 1, math.random(0, 24) do noise[i] = string.char(math.random(0, 255)) end
                bytes = table.concat(noise)
            end
            if pcall(pb.decode, round % 2 == 0 and "game.Hero" or "game.Item", bytes) then decoded = decoded + 1 end
        end
        assert(decoded > 1000 and decoded < 40000, decoded)

        -- Descriptor sets of every shape: loaded whole, or refused with nothing loaded.
        local before = pb.state(nil)
        for round = 1, 500 do
            local at = math.random(#oldSet)
            local ok, stop = pb.load(oldSet:sub(1, at - 1) .. string.char(math.random(0, 255)) .. oldSet:sub(at + 1))
            assert(type(stop) == "number")
            for name in pb.types() do pcall(pb.decode, name, whole); pcall(pb.encode, name, { id = 1, name = "x" }) end
        end
        pb.state(before))");
}

TEST_F(Pb, KeepsEachLuaStateApart) {
    Varnu::LuaState other;
    other.OpenLibrary("pb");
    // Globals are not shared between Lua states, so the second one needs its own copy of the set.
    other.Publish("oldSet", Protoc("-o /dev/stdout old.proto"));
    // The hook returns nothing, which leaves the decoded table as the result.
    RunLua("pb.option('enum_as_value'); pb.hook('game.Item', print)");
    // The type must be missing before load, although the fixture has loaded it in its own state.
    // The bytes 24 and 2 set rarity to 2, which reads as "RARE" here but as the number 2 in the
    // first state.
    EXPECT_TRUE(other.DoString<bool>(R"(
        local pb = require "pb"
        return pb.type("game.Item") == nil and pb.load(oldSet) and pb.decode("game.Item", "\24\2").rarity == "RARE"
            and pb.hook("game.Item") == nil)"));
    RunLua("expect(pb.decode('game.Item', '\\24\\2').rarity, 2)");
}

TEST_F(Pb, TakesWhatTheSchemaCompilerWrites) {
    Lua().Publish("compiler", ThirdPartyPath("protoc/protoc.lua"));
    // Expected bytes show packed being ignored on strings (12 01 61) and many written unpacked (18
    // 01 18 02). Loading First again replaces it whole: a is gone, and Second, compiled earlier,
    // reads its first field through the new definition. Both loads under "named.proto" keep their
    // types, so a repeated file name is not skipped. Outer's bytes for later are passed over until
    // Later exists, after which the same bytes yield v = 5 without reloading Outer.
    RunLua(R"(
        local protoc = assert(loadfile(compiler))()
        -- Inline options: a default of "nil" where none is given, packing on strings, defaults on repeated and
        -- message fields, and a default that does not parse.
        assert(protoc:load [[ syntax = "proto2";
            message Inline {
                optional int32 plain = 1 [json_name = "p", deprecated = true];
                repeated string tags = 2 [packed = true];
                repeated int32 many = 3 [default = 5];
                optional Inline self = 4 [default = 1];
                optional int32 bad = 5 [default = "abc"];
                optional string text = 6 [deprecated = true];
            } ]])
        expect(select(4, pb.field("Inline", "plain")), nil); expect(select(4, pb.field("Inline", "text")), nil)
        expect(select(5, pb.field("Inline", "tags")), "repeated"); expect(select(4, pb.field("Inline", "bad")), nil)
        expect(pb.tohex(pb.encode("Inline", { tags = { "a" }, many = { 1, 2 }, self = {} })), "12 01 61 18 01 18 02 22 00")
        pb.option("use_default_values")
        local inline = pb.decode("Inline", "")
        expect(inline.text, ""); expect(inline.plain, 0); expect(#inline.many, 0); expect(inline.self, nil)
        pb.option("auto_default_values")

        -- Unnamed inputs, one after another: each adds its types, and a type that comes again replaces the old one.
        local parser = protoc.new()
        assert(parser:load "message First { optional int32 a = 1; } message Kept { optional int32 k = 1; }")
        assert(parser:load "message Second { optional First first = 1; }")
        assert(protoc:load("message First { optional string b = 2; }", "named.proto"))
        assert(protoc:load("message Other { optional int32 o = 1; }", "named.proto"))
        expect(pb.field("First", "a"), nil); expect(pb.field("First", "b"), "b")
        assert(pb.type("Kept") and pb.type("Second") and pb.type("Other"))
        expect(pb.decode("Second", "\10\3\18\1x").first.b, "x")

        -- A type used before the file that holds it is loaded: nothing until it comes, a table once it has.
        local early = protoc.new()
        early.unknown_type = true
        assert(early:load "syntax = 'proto3'; message Outer { Later later = 1; int32 n = 2; }")
        local outer = pb.decode("Outer", "\10\2\8\5\16\1")
        expect(outer.later, nil); expect(outer.n, 1)
        assert(protoc:load "syntax = 'proto3'; message Later { int32 v = 1; }")
        expect(pb.decode("Outer", "\10\2\8\5").later.v, 5); expect(next(pb.decode("Outer", "\10\0").later), "v")
        pb.option("no_default_values"); expect(next(pb.decode("Outer", "\10\0").later), nil)
        expect(pb.tohex(pb.encode("Outer", { later = { v = 2 } })), "0A 02 08 02"))");
}

TEST_F(Pb, PassesEveryCaseOfTheModule) {
    Lua().Publish("compiler", ThirdPartyPath("protoc/protoc.lua"));
    // An error raised in the script passes through dofile to RunLua.
    RunLua(fmt::format("dofile '{}'", SourcePath("tests/platform/script/pb_cases.lua")));
}

}  // namespace
}  // namespace Testing
