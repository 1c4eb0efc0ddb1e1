/*
 * Runs the player as a child process on a Lua drive script and judges it by exit status, by lines
 * in its output and, in some tests, by the pixels of screenshots it saved. Drive builds the
 * command and hands the player ShotsFolder() in SHOTS; CheckLooks later reads the pictures from
 * that same folder, so it must follow the run whose output it gets. The last two tests first build
 * a package with lumo-pack.
 */
#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/PlayerTest.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// The world's components driven from Lua in the real player, on a stepped clock of 0.02 s. Each script under
// tests/world/drive/ checks its own series; the points that it prints to look at are checked here on its screenshots.
class WorldDriven : public PlayerTest {
protected:
    // The project as it lies, under the editor identity; or, given a package, that under the Windows player's.
    ShellResult Drive(const std::string& name, const std::string& options = "", const std::string& package = "") {
        // common.lua comes first so that what it defines exists when the named script runs. The
        // newline keeps its last line from merging with the script's first.
        const std::string script = ReadFile(SourcePath("tests/world/drive/common.lua")) + "\n" +
                                   ReadFile(SourcePath("tests/world/drive/" + name + ".lua"));
        std::string command = Player("--headless --step=0.02 " + options + Driving(script));
        // A package replaces the whole command, not only a part of it, so a flag both identities
        // need has to be put in both.
        if (!package.empty()) {
            command = fmt::format("{} --package={} --headless --step=0.02 {}{}", ProgramPath("lumo-player"), package,
                                  options, Driving(script));
        }
        // The SHOTS= prefix sets the variable for this one command. Errors are merged into the
        // output, so the message of a failed status check shows them too.
        return Shell(fmt::format("SHOTS={} {} 2>&1", ShotsFolder(), command));
    }
    // LUMO_SCREENSHOTS keeps the screenshots there.
    std::string ShotsFolder() const {
        const char* kept = std::getenv("LUMO_SCREENSHOTS");
        return kept ? kept : folder.Path();
    }
    // Checks every "look" line of the output; gives their number.
    int CheckLooks(const std::string& output) const {
        int looks = 0;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string word, shot;
            int x = 0, y = 0, r = 0, g = 0, b = 0;
            // A line such as "look page 320 400 40 60 90" names a shot, a pixel and its colour. A
            // line that is too short, has a word in place of a number or starts otherwise is
            // skipped silently, which is why callers compare the returned count.
            if (!(words >> word >> shot >> x >> y >> r >> g >> b) || word != "look") continue;
            const Picture picture = Picture::Decode(ReadFile(ShotsFolder() + "/" + shot + ".png"));
            // The colour parts must lie in 0 to 255; the cast would wrap 256 to 0.
            const Color32 expected(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
            // An ASSERT could not stand here, since it returns no value from a function that gives
            // an int. So a wrong pixel is reported with its line and the next lines are still
            // checked.
            EXPECT_THAT(picture.At(x, y), IsColor(expected, 3)) << line;
            // Counts the looks compared, whether or not they matched.
            ++looks;
        }
        return looks;
    }
};

TEST_F(WorldDriven, TheIdleScrollerWrapsPausesMovesAndFollows) {
    const ShellResult result = Drive("idle");
    ASSERT_EQ(result.status, 0) << result.output;
    // Four wraps, each 192 further down: 4 * -192 = -768.
    EXPECT_THAT(result.output, HasSubstr("idle wraps\t4\t-192 -384 -576 -768"));
}

TEST_F(WorldDriven, ParallaxLayersFollowADraggedCameraAndObjectsDriftWalkAndScale) {
    const ShellResult result = Drive("parallax");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("parallax\t27"));
}

TEST_F(WorldDriven, TheStripCameraWrapsAndItsLayersRecycleTheirRingsUnderBothAxes) {
    const ShellResult result = Drive("strip");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Strip0\twraps\t2\trecycled"));
    EXPECT_THAT(result.output, HasSubstr("Strip1\twraps\t2\trecycled"));
}

// On the sample, whose skeleton page has a skeletal object in the world.
TEST_F(WorldDriven, PointersReachWorldCollidersAndTheSkeletalTintShows) {
    const std::string package = folder / "sample";
    // Stops here if packing fails, since the player would have no package to open.
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), package)).status, 0);
    const std::string script = folder.Write("touch.lua", ReadFile(SourcePath("tests/world/drive/common.lua")) + "\n" +
                                                             ReadFile(SourcePath("tests/world/drive/touch.lua")));
    const ShellResult result = Shell(fmt::format("SHOTS={} {} --package={} --headless --step=0.02 --drive={} 2>&1",
                                                 ShotsFolder(), ProgramPath("lumo-player"), package, script));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("skeleton pointer\tok"));
    EXPECT_THAT(result.output, HasSubstr("building pointer\tok"));
    // The count matters: output without a "look" line would pass CheckLooks with 0 and check no
    // pixel.
    EXPECT_EQ(CheckLooks(result.output), 8) << result.output;
}

// The stand-alone scripts, loaded from the scene file "World", under the editor identity and the Windows player's.
TEST_F(WorldDriven, TheStandAloneScriptsWorkInTheirSceneAndGuidesShowInTheEditorOnly) {
    folder.Write("client/Assets/Resources/World/back.png", Picture(2000, 8, Color32(40, 60, 90)).EncodePng());
    // A piece is 640 pixels wide and the three Bg objects below stand 6.4 units apart, so at 100
    // pixels a unit they lie edge to edge.
    folder.Write("client/Assets/Resources/World/piece.png", Picture(640, 100, Color32(90, 40, 40)).EncodePng());
    // Objects refer to each other by name, so renaming one means changing its "ref" entries too.
    // Side's camera is disabled and serves only as the eyeCamera of Map. The guide runs level from
    // G1 to G2, both at height 4.505.
    folder.Write("client/Assets/Scenes/World.scene", R"({ "name": "World", "children": [
        { "name": "Eye", "tag": "MainCamera", "components": [
            { "type": "Orvid.Transform", "localPosition": [0, 0, -10] },
            { "type": "Orvid.Camera", "orthographicSize": 3 }, { "type": "CameraSetting" },
            { "type": "MoveCamera", "obj": { "ref": "Back" } } ] },
        { "name": "Side", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 0, -10] },
            { "type": "Orvid.Camera", "orthographicSize": 5.68, "enabled": false } ] },
        { "name": "Map", "components": [ { "type": "MapSetting", "width": 1280, "height": 1136,
            "eyeCamera": { "ref": "Side", "type": "Orvid.Camera" } } ] },
        { "name": "Back", "components": [ { "type": "Orvid.SpriteRenderer", "sortingOrder": -5,
            "sprite": { "asset": "World/back.png" } } ] },
        { "name": "Row", "components": [ { "type": "Orvid.Transform", "localPosition": [0, -4, 0] },
            { "type": "MoveMap", "isBg": true, "speed": 0.05, "num": 3 } ], "children": [
            { "name": "Bg1", "components": [ { "type": "Orvid.SpriteRenderer", "sprite": { "asset": "World/piece.png" } } ] },
            { "name": "Bg2", "components": [ { "type": "Orvid.Transform", "localPosition": [6.4, 0, 0] },
                { "type": "Orvid.SpriteRenderer", "sprite": { "asset": "World/piece.png" } } ] },
            { "name": "Bg3", "components": [ { "type": "Orvid.Transform", "localPosition": [12.8, 0, 0] },
                { "type": "Orvid.SpriteRenderer", "sprite": { "asset": "World/piece.png" } } ] } ] },
        { "name": "A" }, { "name": "B", "components": [ { "type": "Orvid.Transform", "localPosition": [2, -1, 0] } ] },
        { "name": "Top", "components": [ { "type": "Orvid.Transform", "localPosition": [0, 2, 0] } ] },
        { "name": "Line", "components": [ { "type": "Orvid.LineRenderer", "startWidth": 0.05, "endWidth": 0.05 },
            { "type": "LineRenderCtrl2", "startPoint": { "ref": "A", "type": "Orvid.Transform" },
              "endPoint": { "ref": "B", "type": "Orvid.Transform" },
              "rotPoint": { "ref": "Top", "type": "Orvid.Transform" }, "nodeCount": 10 } ] },
        { "name": "G1", "components": [ { "type": "Orvid.Transform", "localPosition": [-1, 4.505, 0] } ] },
        { "name": "G2", "components": [ { "type": "Orvid.Transform", "localPosition": [3, 4.505, 0] } ] },
        { "name": "Guides", "components": [ { "type": "LineDrawer", "m_lineData": {
            "top": [ { "startPoint": { "ref": "G1" }, "endPoint": { "ref": "G2" } } ] } } ] } ] })");
    const std::string package = folder / "packed";
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), folder.Path(), package)).status, 0);
    // One project, run first from its package and then as it lies; only the "guides" line is
    // expected to differ.
    for (const bool isEditor : {false, true}) {
        SCOPED_TRACE(isEditor ? "editor" : "desktop");
        const ShellResult result = Drive("scenery", "--scene=World", isEditor ? "" : package);
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_THAT(result.output, HasSubstr(isEditor ? "guides\ttrue" : "guides\tfalse"));
        // Checked inside the loop, because both runs save to the same folder and a second shot of
        // the same name would replace the first.
        EXPECT_EQ(CheckLooks(result.output), 1);
    }
}

}  // namespace
}  // namespace Testing
