/*
 * Packs the sample project with lumo-pack, then either runs it in lumo-player as a child process
 * or launches it inside the test process. The child runs are judged from outside, by exit status,
 * printed text and picture files, while a Lua drive script does the work within the player. The
 * Sample fixture copies the project into its own folder, and its in-process tests compare counts
 * of live objects before and after hundreds of rounds. Packing comes before any run, since the
 * player is pointed at the folder that the packer filled.
 */
#include <nlohmann/json.hpp>
#include "app/shell/QvMgrCenter.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dropdown.h"
#include "resource/QvResourceManager.h"
#include "second/shell/Main.h"

#include "platform/base/Files.h"
#include "tests/second/net/Peers.h"
#include "tests/support/PackageTest.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Morvane;

// With `shots`, the drive script's pictures go there.
ShellResult RunPlayer(const std::string& package, std::string_view options, const std::string& shots = "") {
    // Standard error is merged into the output, so searches for "error" see both streams. With
    // shots set to /tmp/a the command starts with "SHOTS=/tmp/a "; with the empty default it
    // starts at the program's path. User data goes into a user folder inside the package folder,
    // so it goes away with the temporary folder.
    return Shell(fmt::format("{}{} --package={} --data={}/user --headless --step=0.04 {} 2>&1",
                             shots.empty() ? "" : "SHOTS=" + shots + " ", ProgramPath("lumo-player"), package, package,
                             options));
}

// The parameter is the identity handed to --platform, and it doubles as the suffix of the test's
// name.
class SampleTour : public testing::TestWithParam<const char*> {};

TEST_P(SampleTour, VisitsEveryPageWithoutAWarning) {
    const TemporaryFolder folder;
    // An ASSERT, because without a package the player's run would say nothing about the pages.
    ASSERT_EQ(
        Shell(fmt::format("{} --android {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status,
        0);
    const ShellResult result = RunPlayer(
        folder.Path(), fmt::format("--platform={} --drive={}", GetParam(), SourcePath("tests/whole/tour.lua")),
        folder.Path());
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
    // A page counts as visited when its picture exists under its own name, so "Close-up" needs
    // Close-up.png. A page added to the tour has to be added here too, or its absence goes
    // unnoticed.
    for (const char* page :
         {"Menu", "List", "Grid", "Carousel", "Form", "Gestures", "Map", "Battle", "Blurred", "Sound", "Skeleton",
          "Close-up", "Skill preview", "Scenery", "Scenery strip", "Scenery idle"})
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(page) + ".png"))) << page;
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so a new value
// such as "my-phone" would need a different name function.
INSTANTIATE_TEST_SUITE_P(Identity, SampleTour, testing::Values("desktop", "android"),
                         [](const auto& info) { return info.param; });

// Headless, nothing presents a frame; the driver must not keep frame upon frame of drawing queued.
TEST(SampleMemory, AnIdleMenuDrawnFrameAfterFrameHoldsItsResidentMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from the test, so nothing below runs in such a build, though it is still
    // compiled.
    GTEST_SKIP() << "the address sanitizer holds freed memory back on purpose";
#endif
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status, 0);
    // The script measures its own process through /proc, which ties the test to Linux. It waits
    // for the splash to go and 30 more frames before the first reading, so start-up costs stay out
    // of the difference. The limit of 4096 KiB over 150 frames is about 27 KiB a frame: a steady
    // 28 KiB would add 4200 KiB and trip the assert. The test sees that only through the player's
    // exit status.
    const std::string script = folder.Path() + "/drive.lua";
    WriteFile(script, R"lua(
        local function resident()
            for line in io.lines("/proc/self/status") do
                local kib = line:match("^VmRSS:%s*(%d+)")
                if kib then return tonumber(kib) end
            end
        end
        while Orvid.SceneObject.Find("UISplash") do Driver.Frames(1) end
        Driver.Frames(30)
        local before = resident()
        Driver.Frames(150)
        local grown = resident() - before
        assert(grown < 4096, "grew by " .. grown .. " KiB"))lua");
    const ShellResult result = RunPlayer(folder.Path(), "--drive=" + script);
    EXPECT_EQ(result.status, 0) << result.output;
}

size_t CountOf(std::string_view text, std::string_view line) {
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count as well: "aa"
    // occurs twice in "aaa". The text must not be empty, as an empty one matches at every
    // position.
    for (size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

class SecondFrameworkScene : public testing::TestWithParam<const char*> {};

TEST_P(SecondFrameworkScene, StartsFromItsOwnScriptsAndQuitsOnce) {
    const TemporaryFolder folder;
    ASSERT_EQ(
        Shell(fmt::format("{} --android {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status,
        0);
    const ShellResult result = RunPlayer(
        folder.Path(),
        fmt::format("--platform={} --scene=Zelkin --drive={}", GetParam(), SourcePath("tests/whole/second.lua")),
        folder.Path());
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
    const std::string_view output = result.output;
    const size_t started = output.find("NetworkSocial.Start");
    EXPECT_LT(output.find("InitNecessary"), output.find("Network.Start"));
    EXPECT_LT(output.find("Network.Start"), started);
    // "Network.Unload" is not part of "NetworkSocial.Unload", because the dot follows directly, so
    // the two counts do not mix. A second shutdown would show up here as a count of 2.
    for (const char* line : {"Network.Unload", "NetworkSocial.Unload", "OnApplicationQuit", "StartLogo"})
        EXPECT_EQ(CountOf(output, line), 1u) << line;
    // The counts above already require these three lines to be present, so the comparisons only
    // have to settle their order.
    EXPECT_LT(output.find("Network.Unload"), output.find("NetworkSocial.Unload"));
    EXPECT_LT(output.find("NetworkSocial.Unload"), output.find("OnApplicationQuit"));
    // Only the output before the first "views start" is searched, so clicks reported later do not
    // count.
    EXPECT_EQ(CountOf(output.substr(0, output.find("views start")), "click at"), 1u);
    for (const char* shot : {"second-settings.png", "second-widgets.png", "second-fog.png", "second-map.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(Identity, SecondFrameworkScene, testing::Values("desktop", "android"),
                         [](const auto& info) { return info.param; });

// The servers speak both protocols as the test's peers do, and take the social key from the sample's settings.
TEST(SecondFrameworkSockets, TheSampleSceneTalksToAGameAndASocialServer) {
    const TemporaryFolder folder;
    ASSERT_EQ(Shell(fmt::format("{} {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status, 0);
    // A missing key would yield a JSON null, whose conversion to std::string throws and fails the
    // test before any socket is used.
    const std::string key = nlohmann::json::parse(
        ReadFile(SourcePath("sample/client/streamingassets/etc/ZelkinSettings.json")))["SocialCipherKey"];
    // Both listeners exist before the player starts, since their ports have to be written into its
    // script.
    const Listener game, social;
    std::string ping, hello;
    // The thread serves the game first and the social connection second, and writes ping and hello
    // without a lock. They are declared before the thread and read only after the join. Should the
    // test leave early, the jthread's destructor joins too, so the captured locals outlive the
    // thread.
    std::jthread serve([&] {
        const Socket gamePeer = game.Accept();
        ping = ReceiveGameMessage(gamePeer);
        // The 6 matches the uncompressed body: two bytes of length and the four letters of "pong".
        gamePeer.Send(CompressedGameReply(BigEndian16(4) + "pong", 6));
        const Socket socialPeer = social.Accept();
        hello = ReceiveSocialMessage(socialPeer, key);
        socialPeer.Send(SocialFrame(BigEndian16(5) + "hi it", key));
        gamePeer.IsClosedByPeer();
    });
    // The ports go in front of the shared script as global variables, because they are known only
    // at run time and a local would not be needed by name elsewhere.
    const std::string drive =
        folder.Write("drive.lua", fmt::format("gamePort, socialPort = {}, {}\n", game.Port(), social.Port()) +
                                      ReadFile(SourcePath("tests/whole/sockets.lua")));
    const ShellResult result = RunPlayer(folder.Path(), "--scene=Zelkin --drive=" + drive);
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string_view output = result.output;
    size_t at = 0;
    for (const char* line : {"socket 191 ", "socket 194 pong", "socket 291 ", "socket 294 hi it", "socket 193 "}) {
        // Each search starts at the previous hit, which enforces the order. After a miss the
        // position is npos, so every later line is reported as missing too; the first failure is
        // the telling one.
        at = output.find(line, at);
        EXPECT_NE(at, std::string_view::npos) << line << " in order in\n" << output;
    }
    // The servers have answered, and seen the game's connection close, once the player has ended.
    serve.join();
    // The explicit length of 24 is needed because the text starts with a zero byte, at which a
    // plain C string would end.
    EXPECT_EQ(ping, std::string("\0\3\0\0\0\1\0\0\x04\x3E\0\6sample\0\4ping", 24));
    EXPECT_EQ(hello, BigEndian16(5) + "hello");
}

class Sample : public PackageTest {
protected:
    // The packing tests below work on this copy and can add files without touching the source
    // tree. Without overwrite_existing, a file that is already in the folder would make the copy
    // throw.
    Sample() {
        using enum std::filesystem::copy_options;
        std::filesystem::copy(SourcePath("sample"), folder.Path(), recursive | overwrite_existing);
    }

    // Once everything that is only waiting to be freed is gone.
    std::map<std::string, size_t> Counts() {
        // Lua is collected first so that assets held only by dead Lua values count as unused in
        // the next step. The frames give delayed frees time to happen, and the second collection
        // takes what those steps let go.
        Lua().CollectGarbage();
        Resources::UnloadUnusedAssets();
        Frames(30);
        Lua().CollectGarbage();
        // Compared as a whole map, so a failure prints which kind of thing has grown.
        return {{"objects", SceneObject::LiveCount()},
                {"bundles", QvMgrCenter::ResourceMgr->GetBundleLoadedCount()},
                {"textures", Asset::LiveCount<Texture>()},
                {"materials", Asset::LiveCount<Material>()},
                {"references", Lua().ReferenceCount()}};
    }
};

TEST_F(Sample, StartsInTheEditorFromLooseScripts) {
    Pack();
    // Written after Pack, so the package cannot contain it. The script's require therefore
    // succeeds only if the player reads loose files from lua_dev.
    folder.Write("lua_dev/Lua/unpacked.lua", "");
    const std::string script =
        folder.Write("drive.lua", "Driver.Frames(5); require 'unpacked'; assert(Orvid.SceneObject.Find('Menu/Grid'))");
    const ShellResult result = RunPlayer(folder.Path(), "--platform=editor -respath out/bundles/ --drive=" + script);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
}

TEST_F(Sample, OpeningAndClosingEveryPageLeavesNothingBehind) {
    settings.screenWidth = 64;
    settings.screenHeight = 114;
    Launch();
    // Returns false for an object that is not found, which lets the caller assert that a page's
    // button was there.
    const auto press = RunLua<Varnu::LuaFunction>(R"(return function(path)
        local object = Orvid.SceneObject.Find(path)
        if object then object:GetComponent(Orvid.UI.Button).onClick:Invoke() end
        return object ~= nil end)");
    // An ASSERT inside this lambda leaves only the current round, not the test, so one broken page
    // can be reported again in later rounds.
    const auto visitAll = [&] {
        for (const std::string page : {"List", "Grid", "Carousel", "Form", "Gestures", "Map", "Battle", "Window",
                                       "Sound", "Skeleton", "Close-up", "Skill preview", "Scenery"}) {
            ASSERT_TRUE(press.Call<bool>("Menu/" + page));
            Frames();
            // Each of its scenes in turn, back to the first.
            if (page == "Scenery")
                for (int scene = 0; scene < 3; ++scene) {
                    ASSERT_TRUE(press.Call<bool>("Next"));
                    Frames();
                }
            press.Call(page == "Window" ? "Card/Close" : "Bar/Back");
        }
    };
    // The first round fills what is kept on purpose: glyphs, the sound's bundle, the pool of render textures.
    Frames(100);
    visitAll();
    // Taken after one full round, so caches that fill once are part of the baseline. The 200
    // rounds that follow open 13 pages each, 2600 in all: one object lost per visit to a single
    // page would leave 200 too many, and even one is enough to fail.
    const auto before = Counts();
    for (int round = 0; round < 200; ++round) visitAll();
    EXPECT_EQ(Counts(), before);
}

// Its views switched, its tweens played, its drop-down opened and closed and its world views shown, over and over, in
// its host's own state.
TEST_F(Sample, WorkingTheSecondFrameworksSceneLeavesNothingBehind) {
    settings.screenWidth = 64;
    settings.screenHeight = 114;
    Launch();
    SceneManager::LoadSceneNow("Zelkin");
    Frames(10);
    // Everything below uses the instance and its state without checking them again.
    ASSERT_TRUE(Zelkin::Main::Instance() && Zelkin::Main::Instance()->State());
    // Hidden ones too.
    const auto objectAt = [](const std::string& path) -> SceneObject& {
        SceneObject* const canvas = SceneObject::Find("GameManager/RootUI/UICanvas");
        Transform* const found = canvas ? canvas->GetTransform().Find(path) : nullptr;
        // Throwing lets the function return a reference, and lets the drop-down check below use it
        // as a test of existence.
        if (!found) throw Error("no " + path);
        return found->Owner();
    };
    const auto press = [&](const std::string& path) {
        objectAt(path).GetComponent<UI::Button>()->onClick();
        Frames();
    };
    // The tab button steps through the views and the world button goes from fog to map, so the
    // order of presses matters. The round has to end on the settings view: only from there does
    // the first press of the next round lead to the widgets again.
    const auto workAll = [&] {
        press("Banner/Tab");
        ASSERT_TRUE(objectAt("UIViews/Widgets").ActiveSelf());
        UI::Dropdown& choice = *objectAt("UIViews/Widgets/Choice").GetComponent<UI::Dropdown>();
        choice.Show();
        Frames(2);
        ASSERT_NO_THROW(objectAt("UIViews/Widgets/Choice/Dropdown List"));
        choice.Hide();
        press("Banner/Tab");
        ASSERT_FALSE(objectAt("UIViews/Widgets").ActiveSelf());
        press("UIViews/Settings/Ok");
        Frames(40);
        press("Banner/World");
        Frames(10);
        ASSERT_TRUE(objectAt("UIViews/Fog").ActiveSelf());
        press("Banner/World");
        ASSERT_TRUE(objectAt("UIViews/Map").ActiveSelf());
        Frames(5);
        press("Banner/Tab");
        ASSERT_FALSE(objectAt("UIViews/Map").ActiveSelf());
        press("Banner/Tab");
        ASSERT_TRUE(objectAt("UIViews/Settings").ActiveSelf());
    };
    // This state is not the one that Counts looks at, so its references need their own collection
    // and count.
    const auto hostReferences = [] {
        Zelkin::Main::Instance()->State()->CollectGarbage();
        return Zelkin::Main::Instance()->State()->ReferenceCount();
    };
    workAll();
    const auto before = Counts();
    // Read after Counts here and at the end alike, so both readings follow the same clean-up.
    const size_t referencesBefore = hostReferences();
    for (int round = 0; round < 200; ++round) workAll();
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(hostReferences(), referencesBefore);
}

}  // namespace
}  // namespace Testing
