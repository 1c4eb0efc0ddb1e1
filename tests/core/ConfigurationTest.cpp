#include "core/AppConst.h"
#include "core/AppVariant.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;

class CoreConfiguration : public EngineTest {
protected:
    void StartAs(RuntimePlatform platform) {
        settings.platform = platform;
        settings.dataPath = "/a/b/c/d/D";
        settings.currentDirectory = "/C:\\game";
        settings.streamingAssetsPath = "/S";
        settings.persistentDataPath = "/P";
        settings.temporaryCachePath = "/T";
        Restart();
    }
};

TEST_F(CoreConfiguration, FollowsThePlatform) {
    // OSId, OSName, ResMode, IsDevelopMode, then the bundles, package, document, cache, content and work paths.
    using enum RuntimePlatform;
    const std::string editor =
        "-1  Editor true /a/b/c/publish/sys_/bundles/ /a/b/c/d/streamingassets/ /a/b/c/d/Persistent/LumoGame/ "
        "/a/b/c/d/Persistent/LumoGame/_appcache/ /a/b/c/d/D ";
    const std::pair<RuntimePlatform, std::string> cases[] = {
        {WindowsEditor, editor + "/C__game"},
        {MacEditor, editor + "_C_\\game"},
        {WindowsPlayer, "3 win Data false /a/sys_win/bundles/ /C:/game/streamingassets/ /C:/game/LumoGame/ "
                        "/C:/game/LumoGame/_appcache/ /a/b/c/d/D /C__game"},
        {Android, "1 android Data false /a/b/c/publish/sys_android/bundles/ /S/ /P/LumoGame/ /T/ "
                  "jar:file:///a/b/c/d/D!/assets/ /C__game"},
        {IPhone, "2 ios Data false /a/b/c/publish/sys_ios/bundles/ /S/ /P/LumoGame/ /T/ /a/b/c/d/D/Raw/ /C__game"},
        {WebGL, "0 unknown Data false /a/b/c/publish/sys_unknown/bundles/ /S/ /P/LumoGame/ /T/ /a/b/c/d/D /C__game"},
        {MacPlayer, "0 unknown Data true /a/b/c/publish/sys_unknown/bundles/ /S/ /P/LumoGame/ /P/LumoGame/_appcache/ "
                    "/a/b/c/d/D /C__game"},
    };
    for (const auto& [platform, expected] : cases) {
        StartAs(platform);
        EXPECT_EQ(RunLua<std::string>(R"(
            local V = Morvane.AppVariant
            return table.concat({V.OSId, V.OSName or "", tostring(V.ResMode), tostring(V.IsDevelopMode()),
                V.LocalBundlesRoot, V.AppAssetPath, V.AppDocumentPath, V.AppCachePath, V.AppContentPath,
                V.AppCurrentWorkPath}, " ")
        )"),
                  expected);
    }
}

TEST_F(CoreConfiguration, ASetterChangesOnlyWhatHasNotBeenRead) {
    StartAs(RuntimePlatform::Android);
    RunLua(R"(
        local V = Morvane.AppVariant
        expect(V.AppUpdateDataPath, "/P/LumoGame/uassets/data/")
        V.AppDocumentPath = "/elsewhere"
        expect(V.AppUpdateDataEtcPath, "/P/LumoGame/uassets/etc/")
        expect(V.AppUpdateCachePath, "/elsewherecaches/")
        V.AppDataPath = ""
        expect(V.AppDataPath, "")
        V.AppDataPath = nil
        expect(V.AppDataPath, "/S/data/")
        V.LocalPartsRoot = "x"
        expect(V.LocalAssetsPartsRootPath, "/a/b/c/publish/sys_android/assets_parts/")
    )");
}

TEST_F(CoreConfiguration, UpdatesNeedTheDataMode) {
    RunLua(R"(
        local V = Morvane.AppVariant
        expect(V.AutoUpdate, 0)
        V.ResMode = Morvane.QvResMode.Res
        assert(V.IsDevelopMode())
        V.AutoUpdate = 5
        V.ResMode = 7
        V.ResMode = Morvane.QvResMode.undefined
        V.AutoUpdate = 5
        expect(V.AutoUpdate, 5)
    )");
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("set ResMode = Res", "set AutoUpdate = 0", "set ResMode = 7",
                                                        "set ResMode = undefined", "set AutoUpdate = 5"));
    AppVariant::platformDev = true;
    EXPECT_TRUE(AppVariant::IsDevelopMode());
    Restart();
    EXPECT_FALSE(AppVariant::IsDevelopMode());
}

TEST_F(CoreConfiguration, ScriptsCanChangeTheSwitchesButNoConstant) {
    RunLua(R"(
        local C = Morvane.AppConst
        C.GameFrameRate = 30
        raises("read-only", function() C.BundleExt = ".x" end)
        C.IgnoreExt:Clear()
        expect(C.IgnoreExt.Count, 4)
        expect(C.LuaBundleSingle["lua_auto_conf"], "")
    )");
    EXPECT_EQ(AppConst::GameFrameRate, 30);
    Restart();
    EXPECT_EQ(AppConst::GameFrameRate, 60);
}

}  // namespace
}  // namespace Testing
