// `pb` in the client's own state, with the schema compiler that games ship compiling their schemas at run time.
#include "platform/base/Files.h"
#include "tests/support/PlayerTest.h"

namespace Testing {
namespace {

// Proto3 takes the first value of an enum, which must be 0, as the default. RARITY_NONE is
// therefore what an ItemStack without a rarity decodes to, and the script checks that on the
// scroll in the bag.
constexpr std::string_view CommonProto = R"(syntax = "proto3";
package game.common;
enum Rarity { RARITY_NONE = 0; COMMON = 1; RARE = 2; EPIC = 3; LEGEND = 4; }
enum Currency { GOLD = 0; GEM = 1; }
message Vec2 { float x = 1; float y = 2; }
message ItemStack { int32 item_id = 1; int32 count = 2; Rarity rarity = 3; int64 expires_at = 4; }
)";

// The fields spread over the kinds of the wire format: plain and zigzag varints, fixed widths,
// packed lists, maps, nested messages and a oneof. The import must name the path under which the
// test writes CommonProto.
constexpr std::string_view PlayerProto = R"(syntax = "proto3";
package game;
import "game/common.proto";
option optimize_for = LITE_RUNTIME;

message Hero {
    int32 id = 1;
    int32 star = 2 [json_name = "stars"];
    repeated int32 skills = 3;
    map<int32, common.ItemStack> equip = 4;
    common.Rarity rarity = 5;
    sint32 power_delta = 6;
    double crit = 7;
}
message Mail {
    fixed32 id = 1; string title = 2; string body = 3; repeated common.ItemStack attachments = 4;
    bool read = 5; fixed64 expires = 6;
}
message Battle { uint32 stage = 1; repeated sint64 damage_log = 2; common.Vec2 camera = 3; }
message PlayerSnapshot {
    uint64 uid = 1; string name = 2; int32 level = 3; int64 exp = 4; sint64 gold_delta = 5;
    common.Vec2 pos = 6;
    repeated Hero heroes = 7;
    map<string, common.ItemStack> bag = 8;
    repeated bool flags = 9;
    bytes avatar = 10;
    oneof status { bool idle = 11; Battle battle = 12; }
    repeated Mail mails = 13;
    sfixed32 guild_rank = 14;
    map<string, string> settings = 15;
    map<uint32, common.Currency> wallet = 16;
    float volume = 17;
}
)";

// The same snapshot as libprotobuf's text, with the keys of maps in order.
constexpr std::string_view SnapshotText = R"(uid: 9007199254740993 name: "Ayla \342\234\246" level: 42
exp: 123456789012 gold_delta: -5000000000 pos { x: 1.5 y: -2.25 }
heroes { id: 101 star: 5 skills: 1 skills: 2 skills: 300
    equip { key: 1 value { item_id: 9001 count: 1 rarity: EPIC } }
    equip { key: 2 value { item_id: 9002 count: 1 rarity: LEGEND expires_at: 1700000000000 } }
    rarity: LEGEND power_delta: -12 crit: 0.125 }
heroes { id: 102 star: 3 rarity: RARE }
bag { key: "elixir" value { item_id: 501 count: 20 rarity: COMMON } }
bag { key: "scroll" value { item_id: 502 count: 3 } }
flags: true flags: false flags: true avatar: "\211PNG\000\001"
battle { stage: 17 damage_log: 100 damage_log: -250 damage_log: 0 camera { x: 0.5 y: 0 } }
mails { id: 7 title: "Welcome" body: "Gifts inside" attachments { item_id: 1 count: 100 }
    attachments { item_id: 2 count: 5 rarity: RARE } read: false expires: 1893456000 }
guild_rank: -3 settings { key: "lang" value: "cy" } settings { key: "music" value: "off" }
wallet { key: 0 value: GOLD } wallet { key: 1 value: GEM } volume: 0.75
)";

// Holds the same values as SnapshotText, so a change to one needs the same change in the other.
// Lua's escapes are decimal and those of the text octal: \226 and \342 are one byte. The uid is
// 2^53 + 1, which a double cannot hold, so it travels as a string with a leading #, and
// int64_as_string makes decoding give it back that way. Ordered encoding keeps the bytes from
// depending on how a Lua table is traversed.
constexpr std::string_view SnapshotScript = R"(
    local pb = require "pb"
    local protoc = assert(loadfile(compiler))()
    local parser = protoc.new()
    parser:addpath(folder)
    assert(parser:loadfile("game/common.proto")); assert(parser:loadfile("game/player.proto"))
    local snapshot = {
        uid = "#9007199254740993", name = "Ayla \226\156\166", level = 42, exp = 123456789012, gold_delta = -5000000000,
        pos = { x = 1.5, y = -2.25 },
        heroes = {
            { id = 101, star = 5, skills = { 1, 2, 300 }, rarity = "LEGEND", power_delta = -12, crit = 0.125,
              equip = { [1] = { item_id = 9001, count = 1, rarity = "EPIC" },
                        [2] = { item_id = 9002, count = 1, rarity = "LEGEND", expires_at = 1700000000000 } } },
            { id = 102, star = 3, rarity = "RARE" } },
        bag = { elixir = { item_id = 501, count = 20, rarity = "COMMON" }, scroll = { item_id = 502, count = 3 } },
        flags = { true, false, true }, avatar = "\137PNG\0\1",
        battle = { stage = 17, damage_log = { 100, -250, 0 }, camera = { x = 0.5, y = 0 } },
        mails = { { id = 7, title = "Welcome", body = "Gifts inside", read = false, expires = 1893456000,
                    attachments = { { item_id = 1, count = 100 }, { item_id = 2, count = 5, rarity = "RARE" } } } },
        guild_rank = -3, settings = { lang = "cy", music = "off" }, wallet = { [0] = "GOLD", [1] = "GEM" },
        volume = 0.75,
    }
    pb.option("encode_order")
    local out = assert(io.open(folder .. "/ours.bin", "wb")); out:write(pb.encode("game.PlayerSnapshot", snapshot)); out:close()

    local file = assert(io.open(folder .. "/theirs.bin", "rb")); local theirs = file:read("*a"); file:close()
    pb.option("int64_as_string")
    local decoded = pb.decode("game.PlayerSnapshot", theirs)
    assert(decoded.status == "battle" and decoded.uid == "#9007199254740993" and decoded.heroes[1].equip[2].rarity == "LEGEND")
    assert(decoded.bag.scroll.rarity == "RARITY_NONE" and decoded.avatar == "\137PNG\0\1" and decoded.battle.damage_log[2] == -250)
    assert(pb.encode("game.PlayerSnapshot", decoded) == theirs, "the bytes of libprotobuf come back the same")
)";

class PbInThePlayer : public PlayerTest {
protected:
    // Sets compiler and folder as globals rather than locals, so that a file run with dofile sees
    // them too. The long brackets take a path as it is, without escapes.
    ShellResult Drive(std::string_view script) {
        const std::string prelude =
            fmt::format("compiler, folder = [[{}]], [[{}]]\n", ThirdPartyPath("protoc/protoc.lua"), folder.Path());
        return RunHeadless(Driving(prelude + std::string(script)));
    }
};

// The file of cases has to return a true value: with nil or false the assert raises, and the
// player then ends with a status other than 0.
TEST_F(PbInThePlayer, PassesEveryCaseOfTheModule) {
    const ShellResult result =
        Drive(fmt::format("assert(dofile [[{}]])", SourcePath("tests/platform/script/pb_cases.lua")));
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(PbInThePlayer, CompilesAGameSchemaAtRunTimeAndSpeaksAsLibprotobufDoes) {
    folder.Write("game/common.proto", CommonProto);
    folder.Write("game/player.proto", PlayerProto);
    // folder.Write returns the path it wrote, and runs before the command does. The cd lets protoc
    // find the import from the working folder and puts theirs.bin where the script looks for it.
    const ShellResult encoded =
        Shell(fmt::format("cd {} && protoc --encode=game.PlayerSnapshot game/player.proto < {} > theirs.bin",
                          folder.Path(), folder.Write("snapshot.txt", SnapshotText)));
    // The script opens theirs.bin, so going on without it would only hide the cause.
    ASSERT_EQ(encoded.status, 0) << encoded.output;

    const ShellResult result = Drive(SnapshotScript);
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string theirs = Orvid::ReadFile(folder / "theirs.bin");
    // Guards the comparison below, which two empty files would pass as well.
    EXPECT_GT(theirs.size(), 200u);
    // Equal bytes need equal choices about defaults: read = false and the camera's y = 0 stay off
    // the wire, while the 0 within damage_log is an element of a list and is written.
    EXPECT_EQ(Orvid::ReadFile(folder / "ours.bin"), theirs);
}

}  // namespace
}  // namespace Testing
