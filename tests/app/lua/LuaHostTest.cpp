/*
 * Checks what Lua scripts can reach in the client and how script functions, window tables and
 * bundle rules behave there. The LuaHost tests call Start() first and then drive the client
 * through Lua chunks whose own asserts carry part of the checks. The ScriptNames tests call no
 * Start(): they check how a module name is turned into a bundle, a resource and a code path, and
 * let a script change those rules. Failures inside asynchronous or event calls don't reach the
 * test as exceptions; they are collected as error lines and compared through TakeErrors().
 */
#include "app/lua/LuaBinder.h"
#include "app/lua/LuaConst.h"
#include "app/lua/QvLuaBundleRule.h"
#include "app/lua/QvLuaManager.h"
#include "tests/support/ClientTest.h"

namespace Testing {
namespace {

using namespace Morvane;

using LuaHost = ClientTest;

TEST_F(LuaHost, ScriptsSeeTheRegisteredNamesAndNoOthers) {
    Start();
    // The order inside the asserts matters: Orvid.RenderTexture is nil until the require on the
    // same line loads it, and from then on the global path gives the same value.
    RunLua(R"(
        assert(Morvane.QvUIScrollRect.FromHeadTail and Morvane.QvResourceLoader.ResLoaderCallback and Kavrin.LoopListView2)
        assert(Bolra.SkeletonGraphic and Bolra.AnimationState.TrackEntryDelegate and not Bolra.AngleKey)
        assert(UIClipProxy and not Morvane.UIClipProxy and not Morvane.QvWinAspectRatio and not Morvane.QvLuaBundleBuildType)
        assert(Orvid.RenderTexture == nil and require("Orvid.RenderTexture") == Orvid.RenderTexture)
        assert(require("cjson") ~= require("cjson.safe") and require("pb").encode and require("socket.core").tcp)
        assert(jit.status(), "registration leaves the compiler on"))");
}

// The reference of docs/api is written from this listing, so it must be exactly what scripts can reach.
TEST_F(LuaHost, TheBindersListingIsWhatScriptsReach) {
    Start();
    const LuaBinder::Listing listing = LuaBinder::Registered();
    // Walks the dotted name from _G with rawget, so a name that a metatable would answer doesn't
    // count. A name that isn't found this way still counts when package.preload has a loader for
    // it, as with modules that stay out of the globals until they are required.
    const auto reaches = [&](const std::string& name) {
        return RunLua<bool>(fmt::format(R"(
            local found = _G
            for part in ("{0}"):gmatch("[^.]+") do found = type(found) == "table" and rawget(found, part) or nil end
            return found ~= nil or (package.preload["{0}"] ~= nil and require("{0}") ~= nil))",
                                        name));
    };
    for (const std::string& name : listing.classes) EXPECT_TRUE(reaches(name)) << name;
    for (const std::string& name : listing.callbackTypes) EXPECT_TRUE(reaches(name)) << name;
    // The other direction: a reflected class that is missing from the listing must be out of
    // reach. The binary search needs listing.classes in ascending order, or it could miss a listed
    // class and demand that it be unreachable.
    for (const Orvid::ClassInfo* info : Orvid::ClassInfo::All()) {
        if (!std::ranges::binary_search(listing.classes, info->name)) {
            EXPECT_FALSE(reaches(info->name)) << info->name;
        }
    }
}

TEST_F(LuaHost, InvokingReleasesOnlyAfterACallThatSucceeded) {
    Start();
    // The function stores its arguments in last before it asserts, so a failing call leaves its
    // trace too. The flag itself isn't part of the text: the call with true, 2.5f and "c" leaves
    // "2.5c".
    const auto function = RunLua<LuaFunction>(
        "return function(fails, ...) last = table.concat({ ... }); assert(not fails, 'failed') end");
    QvLuaInvokeUtil::InvokeFunc(false, function, false, 1, "b");
    // The plain call throws, while the async one below turns the same failure into an error line.
    // Both ask for the release, yet the handle must survive both, since it is used again
    // afterwards.
    EXPECT_THROW(QvLuaInvokeUtil::InvokeFunc(true, function, true), Varnu::ScriptError);
    QvLuaInvokeUtil::InvokeFuncAsync(true, function, true, 2.5f, "c");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("failed")));

    // The local Ref keeps the manager alive while gInstance is null. A call in that state does
    // nothing: last keeps its old text and the function isn't released even though that was asked
    // for. The instance has to be back before the final call, which then succeeds and empties the
    // handle.
    const Ref<QvLuaManager> manager = std::exchange(QvLuaManager::gInstance, nullptr);
    QvLuaInvokeUtil::InvokeFuncAsync(true, function, false, "unheard");
    EXPECT_EQ(RunLua<std::string>("return last"), "2.5c");
    QvLuaManager::gInstance = manager;
    ASSERT_TRUE(function);
    QvLuaInvokeUtil::InvokeFuncAsync(true, function, false);
    EXPECT_FALSE(function);
}

TEST_F(LuaHost, AWindowTableHearsItsObjectAndMissesTheWakeOfAnActiveOne) {
    Start();
    // Window a is bound while the object is active, so its wake has passed before its table can
    // hear it and "aAwake" is missing. Window b is bound while the object is inactive and wakes
    // with SetActive(true). It has no OrvidStart, which accounts for the last error line, while
    // a's start is heard in the next frame.
    RunLua(R"(
        heard = {}
        local function window(name)
            local function note(event) return function() heard[#heard + 1] = name .. event end end
            return { OrvidAwake = note("Awake"), OrvidOnDestroy = note("End"), OrvidStart = name == "a" and note("Start") or nil }
        end
        object = Orvid.SceneObject()
        local bind = Morvane.QvLuaBehaviour.BindLua_LWnd
        bind(object, nil); bind(object, window("a"))
        object:SetActive(false); bind(object, window("b")); object:SetActive(true))");
    Frames();
    EXPECT_EQ(RunLua<std::string>("Orvid.Object.DestroyImmediate(object); return table.concat(heard, ' ')"),
              "bAwake aStart aEnd bEnd");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("BindLua_LWnd | luaTable == null", "mLuaWndTable == null", "func == null OrvidStart"));
}

using ScriptNames = EngineTest;

TEST_F(ScriptNames, TheBindingsFoldersFollowTheApplication) {
    EXPECT_EQ(LuaConst::Get().debuggerDir, settings.persistentDataPath + "/Android/Lua/debugger/");
}

TEST_F(ScriptNames, AModuleGoesToTheBundleOfItsFirstMatchingRule) {
    // A folder without a rule of its own falls into lua.jet. The folder parts are lowered and
    // limited by the rule: "Lapp/UI/Wnd/Bag" gives lua_lapp_ui.jet, without the Wnd level.
    // "i18n/en.lua" lies directly in i18n and so gets no language part, unlike
    // "i18n/en/ui/text.lua".
    const std::pair<const char*, const char*> cases[] = {
        {"main.lua", "lua.jet"},
        {"tools/x", "lua.jet"},
        {"datal/item.lua", "lua_datal_c.jet"},
        {"datal/zone", "lua_datal_g.jet"},
        {"datal/monster.lua", "lua_datal_mon.jet"},
        {"datal/9x.lua", "lua_datal_default.jet"},
        {"datal_ios/x.lua", "lua_datal_ios.jet"},
        {"i18n/en/ui/text.lua", "lua_i18n_en.jet"},
        {"i18n/en.lua", "lua_i18n.jet"},
        {"Lapp/UI/Wnd/Bag", "lua_lapp_ui.jet"},
    };
    for (const auto& [module, bundle] : cases) EXPECT_EQ(QvLuaLoader::GetLuaBundleName(module), bundle);
    // The resource name keeps the case of the last path part. A .pb name gets just ".bytes", other
    // names get ".lua.bytes".
    EXPECT_EQ(QvLuaLoader::GetLuaBundleResName("Lapp/UI/Wnd_Main"), "Wnd_Main.lua.bytes");
    EXPECT_EQ(QvLuaLoader::GetLuaBundleResName("protol/msg.pb"), "msg.pb.bytes");
    EXPECT_EQ(QvLuaLoader::FormatAssetPathToCodePath("assets/res/lua/lapp/ui/wnd_main.lua.bytes"), "lapp.ui.wnd_main");
}

TEST_F(ScriptNames, ScriptsChangeTheRules) {
    // A rule has no effect until its name stands in BuildRuleNames, so "x/a" first stays in
    // lua.jet. The table's entry without a key has index 1. Rule types 4, 5 and 6 append one,
    // three and five letters of the name after "wnd_", and the unknown type 99 acts like 0, which
    // appends nothing. The order of pairs doesn't matter, because each round sets its own rule.
    RunLua(R"(
        local rules = Morvane.QvLuaBundleRule
        rules.SetBuildRule("lua_x", 0); expect(rules.GetBundleName("x/a"), "lua.jet")
        rules.BuildRuleNames:Insert(0, "lua_x")
        for ruleType, name in pairs { [0] = "", "_wnd_backpack.lua", [4] = "_b", [5] = "_bac", [6] = "_backp", [99] = "" } do
            rules.SetBuildRule("lua_x", ruleType)
            expect(rules.GetBundleName("x/y/Wnd_Backpack.lua"), "lua_x_y" .. name .. ".jet")
        end
        expect(select(2, rules.GetBundleName("x/Bag.lua")), "bag")
        raises("without a name", rules.GetBundleName, "datal/")
        rules.ClearBuildRule(); raises("no build rule", rules.GetBundleName, "main"))");
    // The script has just cleared the rules, so a lookup would raise here. The restart brings back
    // the default rules without lua_x.
    Restart();
    EXPECT_EQ(QvLuaLoader::GetLuaBundleName("x/a"), "lua.jet");
}

}  // namespace
}  // namespace Testing
