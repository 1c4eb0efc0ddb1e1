/*
 * Runs the second framework's asset loading and hot update in the real player and reads the
 * results from what the scripts print. The first test uses a script from the source tree and also
 * looks at the colour of a packed picture on a screenshot. The second writes its own script,
 * serves an archive from a local nginx, and has the same content loaded after a good update and
 * after a failed one. Packing must succeed before either run.
 */
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "tests/support/Nginx.h"
#include "tests/support/Paths.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

TEST(SecondFrameworkAssets, LoadFromThePackedSampleInTheRealPlayer) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status, 0);
    const ShellResult result = Shell(
        fmt::format("{} --package={} --data={} --headless --step=0.04 --scene=Zelkin --drive={} --screenshot={} 2>&1",
                    ProgramPath("lumo-player"), folder.Path(), folder / "user",
                    SourcePath("tests/whole/second-assets.lua"), folder / "shot.png"));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("error")));
    // Lua's print puts a tab between its arguments, hence the \t in these lines. The message about
    // the missing variant is expected output, and it passes the check above because it does not
    // contain "error".
    for (const char* line :
         {"welcome released\ttrue", "badge width\t64", "gem held\t1", "gem released\ttrue",
          "stripes shown\twtexPictures/stripes.png\tARGB4444", "no matching active variant: image_badge.big"})
        EXPECT_THAT(result.output, testing::HasSubstr(line));
    EXPECT_THAT(result.output, testing::HasSubstr("arena progress"));

    // The packaged picture's blue, kept in 4 bits a channel, shows in the middle of the screen.
    const Orvid::Picture shot = Orvid::Picture::Decode(Orvid::ReadFile(folder / "shot.png"));
    // The colour is matched exactly, which works because four bits a channel expand in steps of
    // 17: 34, 119 and 204 are 2, 7 and 12 times 17. A picture colour off that grid would come back
    // changed. The square is 60 by 60, or 3600 pixels, so more than a sixth of it must be this
    // blue; the screenshot must be at least that large for every read to stay inside it.
    int blue = 0;
    for (int y = shot.Height() / 2 - 30; y < shot.Height() / 2 + 30; ++y) {
        for (int x = shot.Width() / 2 - 30; x < shot.Width() / 2 + 30; ++x) {
            const Orvid::Color32 pixel = shot.At(x, y);
            blue += pixel.r == 34 && pixel.g == 119 && pixel.b == 204;
        }
    }
    EXPECT_GT(blue, 600);
}

// The archive brings a script and a newer bundle of the welcome text; a failed update after it leaves both.
TEST(SecondFrameworkAssets, AHotUpdateInTheRealPlayerBringsTheScriptsAndBundlesThatLoad) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status, 0);
    // The bundle is itself a zip that holds the text under its full asset path, and it is packed
    // again into the update archive under the bundle's name.
    const std::string welcome =
        Orvid::BuildZip({{"Assets/Zelkin/Art/Text/Welcome/welcome.txt", "Welcome back."}}, Orvid::Compression::Deflate);
    folder.Write("www/update.zip",
                 Orvid::BuildZip({{"Resources/Patched.lua", "return 'patched'"}, {"Resources/text_welcome", welcome}},
                                 Orvid::Compression::Deflate));
    // Declared after the folder, so it is destroyed first and its files outlive it. No missing.zip
    // is ever written, which is what makes the second update fail.
    const Nginx server(folder);
    // Doubled braces come out of fmt as single ones, and the one plain pair takes the server's
    // address. Update empties the event list, then steps frames until the last event is "end" or
    // "failed"; progress numbers in between keep it waiting. If neither callback came, the loop
    // would not end.
    folder.Write("drive.lua", fmt::format(R"(
        local url = "{}/"
        local events = {{}}
        local updater = Orvid.SceneObject("Updater"):AddComponent(Varnu.FindType("Zelkin.GameManager"))
        updater:SetProgressCallFunc(function(p) events[#events + 1] = p end)
        updater:SetUpdateFinishCallFunc(function() events[#events + 1] = "end" end)
        updater:SetUpdateErrorCallFunc(function() events[#events + 1] = "failed" end)
        local function Update(name)
            events = {{}}
            updater:StartHotUpdate(url .. name)
            while events[#events] ~= "end" and events[#events] ~= "failed" do Driver.Frames(1) end
            Driver.Frames(3)
            print("update " .. name, events[#events], #events)
        end
        local function Show()
            local Manager = Varnu.FindType("Pelgra.AssetManager")
            assert(Manager.Initialize())
            local path = "Assets/Zelkin/Art/Text/Welcome/welcome.txt"
            print("welcome", tostring(Manager.LoadAsset(path, Orvid.TextAsset).asset))
            Manager.UnloadAsset(path)
            Driver.Frames(1)
            Varnu.FindType("Pelgra.AssetBundles").ClearInvalidBundles()
            print("script", Varnu.FindType("Zelkin.LuaLoader")():ReadFile("Patched"))
        end
        Update("update.zip")
        Show()
        Update("missing.zip")
        Show())",
                                          server.plain.Url()));
    const ShellResult result =
        Shell(fmt::format("{} --package={} --data={} --headless --step=0.04 --scene=Zelkin "
                          "--drive={} 2>&1",
                          ProgramPath("lumo-player"), folder.Path(), folder / "user", folder / "drive.lua"));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::HasSubstr("update update.zip\tend"));
    EXPECT_THAT(result.output, testing::HasSubstr("update missing.zip\tfailed\t"));
    const std::string shown = "welcome\tWelcome back.\nscript\treturn 'patched'";
    EXPECT_THAT(result.output, testing::HasSubstr(shown));
    // The first and last positions differ only if the pair of lines was printed at least twice,
    // once after each update.
    EXPECT_NE(result.output.find(shown), result.output.rfind(shown)) << result.output;
    EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("Welcome to the second framework")));
}

}  // namespace
}  // namespace Testing
