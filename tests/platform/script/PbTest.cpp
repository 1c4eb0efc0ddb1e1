#include "tests/support/EngineTest.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

constexpr std::string_view OldProto = R"(
    syntax = "proto2"; package game;
    enum Rarity { COMMON = 1; RARE = 2; }
    message Item { required int32 id = 1; optional string name = 2 [default = "stone"]; optional Rarity rarity = 3; })";

constexpr std::string_view NewProto = R"(
    syntax = "proto3"; package game; import "old.proto";
    message Hero {
        string name = 1; sint64 gold = 2; uint64 id = 3; repeated int32 path = 4; map<string, Item> bag = 5;
        oneof post { bool idle = 6; Hero leader = 7; }
        bytes face = 8; double speed = 9;
    })";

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
        folder.Write("old.proto", OldProto);
        folder.Write("new.proto", NewProto);
        Lua().OpenLibrary("pb");
        Lua().Publish("oldSet", Protoc("-o /dev/stdout old.proto"));
        Protoc("-o new.pb new.proto");
        Lua().Publish("newFile", folder / "new.pb");
        // The importing file comes first.
        RunLua("pb = require 'pb'; assert(pb.loadfile(newFile)); expect(select(2, pb.load(oldSet)), #oldSet + 1)");
    }

    std::string Protoc(const std::string& arguments, std::string_view input = "") {
        const ShellResult result =
            Shell(fmt::format("cd {} && protoc {} < {}", folder.Path(), arguments, folder.Write("input", input)));
        EXPECT_EQ(result.status, 0) << arguments;
        return result.output;
    }
};

TEST_F(Pb, SpeaksWhatProtocSpeaks) {
    const auto encoded = RunLua<std::string>(R"(
        return pb.encode(".game.Hero", { name = "Ann", gold = "#-9007199254740993", id = -1ULL, path = { 1, -2 }, speed = 1.5,
            bag = { left = { id = 7, rarity = "RARE" } }, leader = { idle = false }, face = "\0\255", stray = print }))");
    EXPECT_EQ(Protoc("--decode=game.Hero new.proto", encoded), HeroText);

    Lua().Publish("bytes", Orvid::NewBytes(Protoc("--encode=game.Hero new.proto", HeroText)));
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

TEST_F(Pb, PassesEveryCaseOfTheModule) {
    Lua().Publish("compiler", ThirdPartyPath("protoc/protoc.lua"));
    RunLua(fmt::format("dofile '{}'", SourcePath("tests/platform/script/pb_cases.lua")));
}

}  // namespace
}  // namespace Testing
