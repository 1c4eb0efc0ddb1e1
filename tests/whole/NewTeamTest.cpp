// What a new game team meets first, in the real player and packer: wrong arguments, a start-up that stops, the first
// save, a package that cannot be written to, and an error that comes in every frame.
#include <unistd.h>

#include <csignal>

#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/PlayerTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using testing::Not;

// Runs the built lumo-player and lumo-pack as separate processes and judges them by what a user
// would see: exit status, printed text, window title, screenshot and saved files. Status 2 stands
// for refused arguments, 1 for a start that stopped and 0 for a good run. Tests that need a
// package call Packed first, which fills "out" in the test's folder; the others start the player
// through the helpers of PlayerTest.
class ANewTeam : public PlayerTest {
protected:
    // Packs the project into "out", and gives the command that runs that package under the desktop identity.
    std::string Packed() const {
        const ShellResult packed =
            Shell(fmt::format("'{}' '{}' '{}' 2>&1", ProgramPath("lumo-pack"), folder.Path(), folder / "out"));
        // Throws here, since a player started on a half-made package would fail later for a less
        // telling reason.
        if (packed.status != 0) throw Error("the pack failed: {}", packed.output);
        return fmt::format("'{}' --package='{}' --headless --step=0.02", ProgramPath("lumo-player"), folder / "out");
    }
};

TEST_F(ANewTeam, AMistakeInTheArgumentsIsRefusedWithStatusTwo) {
    // Called only to fill "out": the android case needs a real package, so that the platform is
    // what gets refused.
    Packed();
    const std::string player = ProgramPath("lumo-player"), packer = ProgramPath("lumo-pack");
    const std::tuple<std::string, int, std::string> cases[] = {
        {Player("--headless --frame=3"), 2, "there is no option --frame; --help lists them"},
        {Player("--headless --frames=x"), 2, "--frames"},
        {fmt::format("{} --package={}", player, folder.Path()), 2,
         "is a project, not a package: pack it with lumo-pack"},
        {fmt::format("{} --package={}/nowhere", player, folder.Path()), 2, "nowhere"},
        {fmt::format("{} --package={} --platform=android", player, folder / "out"), 2, "pack it with --android"},
        {fmt::format("{} {}", packer, folder.Path()), 2, "OUT is required"},
        {fmt::format("{} --frame {} {}", packer, folder.Path(), folder / "out"), 2, "--frame"},
        {packer + " --bogus", 2, "lumo-pack: there is no option --bogus; --help lists them"},
        {packer + " --bogus=1 nowhere out", 2, "there is no option --bogus"},
        {player + " -h", 0, "-respath DIR/"},
        {player + " --help", 0, "--data DIR"},
        {player + " --version", 0, "lumo-player "},
        {packer + " --version", 0, "lumo-pack "},
    };
    for (const auto& [command, status, message] : cases) {
        // Both streams are joined, so a message counts whichever one it was printed to.
        const ShellResult result = Shell(command + " 2>&1");
        EXPECT_EQ(result.status, status) << command;
        EXPECT_THAT(result.output, HasSubstr(message)) << command;
    }
}

TEST_F(ANewTeam, AStoppedStartUpShowsItsErrorOnTheScreenAndFails) {
    // The doubled equals sign is on the second line, which is why the message must say main.lua:2.
    folder.Write(MainFile, "Game = {}\nlocal lives = = 3");
    const ShellResult stopped = RunHeadless("--frames=5 --screenshot=" + folder / "stopped.png");
    EXPECT_EQ(stopped.status, 1) << stopped.output;
    EXPECT_THAT(stopped.output, HasSubstr("error: main.lua:2: unexpected symbol near '='"));
    EXPECT_THAT(stopped.output, Not(HasSubstr("[Varnu]")));

    // The error is written in light red over a dark veil, from the top left.
    const Picture shot = Picture::Decode(ReadFile(folder / "stopped.png"));
    int lettering = 0;
    // Rows count from the bottom, so the top of the picture lies at the large values of y. The
    // area is 60 rows by 380 columns, 22800 pixels, of which more than 200 must be lettering.
    for (int y = shot.Height() - 80; y < shot.Height() - 20; ++y) {
        // Adds 1 for each pixel with strong red and limited green; white has full green and is not
        // counted.
        for (int x = 20; x < 400; ++x) lettering += shot.At(x, y).r > 150 && shot.At(x, y).g < 170;
    }
    EXPECT_GT(lettering, 200);
    EXPECT_LT(shot.At(shot.Width() / 2, 100).r, 60);

    // The broken script is still in place, yet the output must now name the settings file.
    std::filesystem::remove(folder / SettingsFile);
    const ShellResult unset = RunHeadless("--frames=5");
    EXPECT_EQ(unset.status, 1);
    EXPECT_THAT(unset.output, HasSubstr("GameSettings.json"));
}

TEST_F(ANewTeam, TheWindowIsNamedByTheProjectAndTellsOfAStop) {
    folder.Write("client/Assets/player.json", R"({ "productName": "Lumo Tiles" })");
    folder.Write(MainFile, "local lives = = 3");
    // Declared before the player, so it is destroyed after it and the window never loses its
    // display.
    const VirtualDisplay display;
    Process player(display.Environment() + Player(""));
    std::string title;
    // The title changes only once the script has been read, so it is asked for repeatedly, at most
    // 100 times to keep the test from hanging.
    for (int tries = 0; tries < 100 && title.find("main.lua") == std::string::npos; ++tries)
        title = display.Do("getwindowname %1");
    EXPECT_EQ(title, "Lumo Tiles: main.lua:1: unexpected symbol near '='\n");
    player.Signal(SIGTERM);
    // Being told to end does not turn the stopped start into a success.
    EXPECT_EQ(player.Wait(), 1);
}

TEST_F(ANewTeam, AFirstSaveGoesIntoThePerUserFolders) {
    folder.Write("client/Assets/player.json", R"({ "productName": "Lumo Tiles" })");
    // The assert turns a folder that does not exist or cannot be written to into a script error.
    const std::string save = Driving(R"(
        for _, path in ipairs { Orvid.Application.persistentDataPath, Orvid.Application.temporaryCachePath } do
            local file = assert(io.open(path .. "/score.txt", "w"))
            file:write("12"); file:close()
        end)");
    // The shell accepts a redirection anywhere in a command, so --data can still be added after it
    // below.
    const std::string run = Packed() + save + " 2>&1";

    // Both variables point into the test's folder, which keeps the real user's folders untouched.
    // The product name becomes the subfolder.
    const ShellResult byDesktop =
        Shell(fmt::format("XDG_DATA_HOME='{}' XDG_CACHE_HOME='{}' {}", folder / "share", folder / "cache", run));
    EXPECT_EQ(byDesktop.status, 0) << byDesktop.output;
    EXPECT_EQ(ReadFile(folder / "share/Lumo Tiles/score.txt"), "12");
    EXPECT_EQ(ReadFile(folder / "cache/Lumo Tiles/score.txt"), "12");

    // With a home that does not exist, the save can succeed only through --data, which holds
    // "data" and "cache" without the product name.
    const ShellResult byOption = Shell(fmt::format("HOME=/nonexistent {} --data='{}'", run, folder / "mine"));
    EXPECT_EQ(byOption.status, 0) << byOption.output;
    EXPECT_EQ(ReadFile(folder / "mine/data/score.txt"), "12");
    EXPECT_EQ(ReadFile(folder / "mine/cache/score.txt"), "12");
}

TEST_F(ANewTeam, APackageThatCannotBeWrittenToSaysWhereAndWhy) {
    // Packed before the permissions change, since packing writes to "out".
    const std::string run = Packed();
    // Permissions do not hold the superuser back, so it runs the player as nobody.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // The first step lets another user pass through the test's folder, the second makes the
    // package read-only, and the third gives --data a folder open to everyone, so that the package
    // is the only obstacle.
    ASSERT_EQ(Shell(fmt::format("chmod 755 '{}' && chmod -R a-w '{}' && mkdir -m 777 '{}'", folder.Path(),
                                folder / "out", folder / "user"))
                  .status,
              0);
    const ShellResult result = Shell(fmt::format("{}{} --data='{}' --frames=2 2>&1", asUser, run, folder / "user"));
    // Restored before the checks, so the folder can be deleted afterwards whatever they find.
    Shell(fmt::format("chmod -R u+w '{}'", folder / "out"));
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output,
                HasSubstr(fmt::format("cannot write to the folder \"{}\": Permission denied", folder / "out")));
}

TEST_F(ANewTeam, AnErrorInEveryFrameIsPrintedOnceAndCounted) {
    // Of 8 frames the first 6 raise the error. The log must hold all 6, while the output shows the
    // text once and then counts the other 5.
    const ShellResult result = RunHeadless(Driving(R"(
        local beats = 0
        UpdateBeat:AddListener(function() beats = beats + 1; if beats <= 6 then error("the same fault") end end)
        Driver.Frames(8)
        local logged = 0
        for _, entry in ipairs(Driver.TakeLog()) do logged = logged + (entry.text:find("the same fault") and 1 or 0) end
        assert(logged == 6, logged))"));
    EXPECT_EQ(result.status, 0) << result.output;
    size_t printed = 0;
    // Searching on from at + 1 finds every occurrence, so the line that counts the repeats must
    // not quote the error again.
    for (size_t at = result.output.find("the same fault"); at != std::string::npos;
         at = result.output.find("the same fault", at + 1))
        ++printed;
    EXPECT_EQ(printed, 1u) << result.output;
    EXPECT_THAT(result.output, HasSubstr("the same error again, 5 times"));
}

}  // namespace
}  // namespace Testing
