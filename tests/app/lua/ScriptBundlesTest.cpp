/*
 * Runs a packaged client with two script modules that share the bundle lua_lapp_ui.jet, and
 * watches the manager's cache of opened bundles. The count of cached bundles shows when one is
 * opened, kept, dropped or reloaded. The modules have to be written before Launch().
 */
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

class ScriptBundles : public PackageTest {
protected:
    void SetUp() override {
        folder.Write("lua_dev/Lua/lapp/ui/Wnd_Bag.lua", "return 'bag'");
        folder.Write("lua_dev/Lua/lapp/ui/shop/list.lua", "return 'list'");
        Launch();
        RunLua("host = Morvane.QvLuaManager.Instance");
    }
};

TEST_F(ScriptBundles, AreOpenedOnceAndListTheirModules) {
    // The count starts at 1. Both modules come from one bundle, so two requires raise it to 2 and
    // not to 3.
    RunLua(R"(
        expect(host:GetLuaBundleCount(), 1)
        expect(require "lapp.ui.Wnd_Bag", "bag"); expect(require "lapp.ui.shop.list", "list"); expect(host:GetLuaBundleCount(), 2)
        local modules = host:GetAllLuaPathInBundle("lua_lapp_ui.jet")
        expect(#modules, 2); assert(modules:Contains("lapp.ui.shop.list")); expect(#host:GetAllLuaPathInBundle("res_ui.jet"), 0)
        raises("not found", require, "lapp.ui.gone"); raises("not found", require, "protol.gone"))");
    EXPECT_THAT(TakeErrors(), testing::Contains("bundle load error lua_protol.jet"));
}

TEST_F(ScriptBundles, WithKeepingOffACachedBundleLeavesTheCacheAtItsNextUse) {
    // Turning keeping off drops nothing by itself. The first round finds the cached bundle and
    // removes it, and the second has to open it again without caching it; both leave the count at
    // 1.
    RunLua(R"(
        dofile "lapp/ui/Wnd_Bag.lua"; host:SetKeepBundle(false)
        for _ = 1, 2 do expect(dofile "lapp/ui/Wnd_Bag.lua", "bag"); expect(host:GetLuaBundleCount(), 1) end
        host:ClearAllBundle(true); expect(host:GetLuaBundleCount(), 0))");
}

TEST_F(ScriptBundles, AReloadReportsWhatBecameOfTheBundle) {
    // The callback gets 1 for a reloaded bundle, 0 for one that wasn't open and -1 for a failure,
    // here an empty name and later a removed file. The failed reload also takes the bundle out of
    // the cache.
    RunLua(R"(for _, name in ipairs { "", "lua_lapp_ui.jet", "lua.jet" } do host:ReloadLuaBundle(name, note) end)");
    std::filesystem::remove(DataFileOf("lua.jet"));
    RunLua("host:ReloadLuaBundle('lua.jet', note); expect(host:GetLuaBundleCount(), 0)");
    EXPECT_THAT(TakeNotes(), ElementsAre("-1 ", "0 lua_lapp_ui.jet", "1 lua.jet", "-1 lua.jet"));
    EXPECT_THAT(TakeErrors(), testing::Contains("bundle reload error lua.jet"));
}

}  // namespace
}  // namespace Testing
