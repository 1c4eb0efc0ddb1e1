#include "app/shell/QvMgrCenter.h"
#include "platform/assets/Resources.h"
#include "platform/render/Material.h"
#include "resource/QvResourceManager.h"
#include "tests/support/PackageTest.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Morvane;

ShellResult RunPlayer(const std::string& package, std::string_view options) {
    return Shell(fmt::format("{} --package={} --data={}/user --headless --step=0.04 {} 2>&1",
                             ProgramPath("lumo-player"), package, package, options));
}

class SampleTour : public testing::TestWithParam<const char*> {};

TEST_P(SampleTour, VisitsEveryPageWithoutAWarning) {
    const TemporaryFolder folder;
    ASSERT_EQ(
        Shell(fmt::format("{} --android {} {}", ProgramPath("lumo-pack"), SourcePath("sample"), folder.Path())).status,
        0);
    const ShellResult result = RunPlayer(
        folder.Path(), fmt::format("--platform={} --drive={}", GetParam(), SourcePath("tests/whole/tour.lua")));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(result.output, testing::Not(HasSubstr("error")));
}

INSTANTIATE_TEST_SUITE_P(Identity, SampleTour, testing::Values("desktop", "android"),
                         [](const auto& info) { return info.param; });

class Sample : public PackageTest {
protected:
    Sample() {
        using enum std::filesystem::copy_options;
        std::filesystem::copy(SourcePath("sample"), folder.Path(), recursive | overwrite_existing);
    }

    // Once everything that is only waiting to be freed is gone.
    std::map<std::string, size_t> Counts() {
        Lua().CollectGarbage();
        Resources::UnloadUnusedAssets();
        Frames(30);
        Lua().CollectGarbage();
        return {{"objects", SceneObject::LiveCount()},
                {"bundles", QvMgrCenter::ResourceMgr->GetBundleLoadedCount()},
                {"textures", Asset::LiveCount<Texture>()},
                {"materials", Asset::LiveCount<Material>()},
                {"references", Lua().ReferenceCount()}};
    }
};

TEST_F(Sample, StartsInTheEditorFromLooseScripts) {
    Pack();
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
    const auto press = RunLua<Varnu::LuaFunction>(R"(return function(path)
        local object = Orvid.SceneObject.Find(path)
        if object then object:GetComponent(Orvid.UI.Button).onClick:Invoke() end
        return object ~= nil end)");
    const auto visitAll = [&] {
        for (const std::string page : {"List", "Grid", "Carousel", "Form", "Gestures", "Map", "Window", "Sound"}) {
            ASSERT_TRUE(press.Call<bool>("Menu/" + page));
            Frames();
            press.Call(page == "Window" ? "Card/Close" : "Bar/Back");
        }
    };
    // The first round fills what is kept on purpose: glyphs, the sound's bundle, the pool of render textures.
    Frames(100);
    visitAll();
    const auto before = Counts();
    for (int round = 0; round < 200; ++round) visitAll();
    EXPECT_EQ(Counts(), before);
}

}  // namespace
}  // namespace Testing
