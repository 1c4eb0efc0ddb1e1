/*
 * Checks the registry that opens bundles, counts who holds them and closes them again, and the
 * separate store for Lua bundles. A load raises the bundle's own count and, at its first direct
 * load with a known manifest, the counts of what it depends on. An unload lowers only the bundle's
 * own count; its dependencies are released when the bundle itself is closed, by a full clear or by
 * the step-wise sweep. The counts are compared as one string in registry order, so the order in
 * which bundles were opened matters too.
 */
#include <random>

#include "platform/assets/TextAsset.h"
#include "second/assets/AssetInterface.h"
#include "second/assets/Utility.h"
#include "tests/second/assets/AssetsFixture.h"

namespace Testing {
namespace {

using namespace Orvid;
using Pelgra::AssetBundleLoadRequest;
using Pelgra::AssetBundles;
using Pelgra::AssetInterface;
using testing::Contains;

// a needs b and c (c through b); b needs c.
class BundleRegistry : public SecondAssetsTest {
protected:
    void SetUp() override {
        SecondAssetsTest::SetUp();
        Manifest({{"a", {"b"}}, {"b", {"c"}}, {"c", {}}, {"hd.big", {}}, {"hd.small", {}}}, {"hd.big", "hd.small"});
        // Each bundle's file contains the bundle's own name, so the text read back tells which
        // bundle was really opened.
        for (const char* name : {"a", "b", "c", "hd.big", "hd.small"})
            Bundle(name, {{fmt::format("Assets/Zelkin/Art/{}/it.txt", name), name}});
        ASSERT_TRUE(AssetBundles::Initialize());
    }
};

TEST_F(BundleRegistry, CountsDependenciesOnceAndClearsWhatNobodyHolds) {
    AssetBundles::Load("a");
    AssetBundles::Load("a");
    // The second load raises only "a". Its dependencies stay at 1, and c stands before b because b
    // needs it.
    EXPECT_EQ(Counts(), "Windows:1 a:2 c:1 b:1");
    const Ref<TextAsset> text = AssetBundles::Load("a")->LoadAsset<TextAsset>("it.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "a");
    EXPECT_TRUE(AssetBundles::Load("a")->LoadAsset<TextAsset>("Assets/Zelkin/Art/a/it.txt"));
    // Four loads were made so far, two of them just to read a file by its short name and by its
    // full path, so four unloads bring "a" to 0.
    for (int i = 0; i < 4; ++i) AssetBundles::Unload("a");
    // The extra unload is reported, and the count is back at 0 afterwards instead of staying
    // negative.
    AssetBundles::Unload("a");
    EXPECT_THAT(TakeErrors(), ElementsAre("[AssetBundle] refCount < 0 a"));
    AssetBundles::Unload("never");
    EXPECT_EQ(Counts(), "Windows:1 a:0 c:1 b:1");

    // Closing "a" releases b and c, which then reach 0 and are closed by the same call.
    AssetBundles::ClearInvalidBundles();
    EXPECT_EQ(Counts(), "Windows:1");
    EXPECT_EQ(OpenBundles(), 1u);
}

TEST_F(BundleRegistry, ABundleOpenedAsADependencyCountsItsOwnAtItsFirstDirectLoad) {
    AssetBundles::Load("a");
    AssetBundles::Load("b");
    AssetBundles::Load("b");
    // Loading "a" gave b and c one count each. The first direct load of b adds one to b and one to
    // c, the second only one to b: b is 3 and c is 2.
    EXPECT_EQ(Counts(), "Windows:1 a:1 c:2 b:3");
    AssetBundles::Unload("a");
    // "a" gives back one count of b and one of c, the indirect dependency included, which leaves b
    // at 2 and c at 1.
    AssetBundles::ClearInvalidBundles();
    EXPECT_EQ(Counts(), "Windows:1 c:1 b:2");
    AssetBundles::Unload("b");
    AssetBundles::Unload("b");
    AssetBundles::ClearInvalidBundles();
    EXPECT_EQ(Counts(), "Windows:1");
}

// The sweep runs only after an unload has reached 0, and then frees one unheld bundle a call.
TEST_F(BundleRegistry, TheSweepFreesOneUnheldBundleForEachCall) {
    AssetBundles::Load("a");
    AssetBundles::Load("c");
    // c was at 2, once for "a" and once directly, so this unload leaves 1 and gives the sweep
    // nothing to do.
    AssetBundles::Unload("c");
    AssetBundles::UpdateRequests();
    EXPECT_EQ(Counts(), "Windows:1 a:1 c:1 b:1");
    AssetBundles::Unload("a");
    // Only "a" is closed in this call. b and c drop to 0 but stay open, so three bundles remain
    // with the manifest's.
    AssetBundles::UpdateRequests();
    EXPECT_EQ(Counts(), "Windows:1 c:0 b:0");
    EXPECT_EQ(OpenBundles(), 3u);
    AssetBundles::UpdateRequests();
    EXPECT_EQ(Counts(), "Windows:1 b:0");
    AssetBundles::UpdateRequests();
    // Nothing is left to free by now, so one more call must change nothing.
    AssetBundles::UpdateRequests();
    EXPECT_EQ(Counts(), "Windows:1");
    EXPECT_EQ(OpenBundles(), 1u);
}

// Loaded before the manifest is read, "a" counts what it needs at its first load after that.
TEST_F(SecondAssetsTest, ABundleLoadedBeforeTheManifestCountsItsDependenciesOnceItIsKnown) {
    Manifest({{"a", {"b"}}, {"b", {}}});
    for (const char* name : {"a", "b"}) Bundle(name, {{"it.txt", name}});
    // The folder is set by hand because "a" is loaded before Initialize has run.
    AssetBundles::SetBaseDownloadingURL(folder / Packaged);
    AssetBundles::Load("a");
    ASSERT_TRUE(AssetBundles::Initialize());
    // The load before the manifest counted only "a". This one brings "a" to 2 and counts b for the
    // first time; the next raises "a" alone to 3.
    AssetBundles::Load("a");
    AssetBundles::Load("a");
    EXPECT_EQ(Counts(), "a:3 Windows:1 b:1");
}

// A hand-made manifest may have bundles need one another: they stay while held, and go with the engine.
TEST_F(SecondAssetsTest, BundlesThatNeedOneAnotherAreLetGoWithTheEngine) {
    Manifest({{"a", {"b"}}, {"b", {"a"}}});
    for (const char* name : {"a", "b"}) Bundle(name, {{"it.txt", name}});
    ASSERT_TRUE(AssetBundles::Initialize());
    // Each bundle ends with two counts, one of its own and one from the other. The unloads take
    // away the first, so both stay at 1 and neither can be cleared.
    for (const char* name : {"a", "b"}) AssetBundles::Load(name);
    for (const char* name : {"a", "b"}) AssetBundles::Unload(name);
    AssetBundles::ClearInvalidBundles();
    EXPECT_EQ(Counts(), "Windows:1 a:1 b:1");
    Restart();
    EXPECT_EQ(Counts(), "");
}

TEST_F(BundleRegistry, PicksAVariantByTheActiveOnesAndWarnsWhenNoneMatches) {
    // With no active variants the first one in the manifest is taken, with a warning. Below,
    // "tiny" matches nothing and "small" picks hd.small.
    EXPECT_EQ(AssetBundles::RemapVariantName("hd"), "hd.big");
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("no matching active variant: hd.big")));
    AssetBundles::ActiveVariants() = {"tiny", "small"};
    EXPECT_EQ(AssetBundles::Load("hd")->LoadAsset<TextAsset>("it.txt")->Text(), "hd.small");
    EXPECT_EQ(AssetBundles::RemapVariantName("a"), "a");
}

TEST_F(BundleRegistry, TheUpdateFolderWinsAndAFailedOpenIsKeptAsAnError) {
    Bundle("c", {{"Assets/Zelkin/Art/c/it.txt", "newer"}}, Updated);
    EXPECT_EQ(AssetBundles::Load("c")->LoadAsset<TextAsset>("it.txt")->Text(), "newer");

    // A failed open still returns a request: it is done, has no bundle and carries the error text,
    // so callers must check the bundle and not just the request.
    const Ref<AssetBundleLoadRequest> missing = AssetBundles::Load("absent");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->assetBundle());
    EXPECT_FALSE(missing->LoadAsset("it.txt", ClassOf<TextAsset>()));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("absent LoadFromFile failed.")));
    EXPECT_EQ(*missing->error, "absent LoadFromFile failed.");
}

TEST_F(BundleRegistry, AnAsynchronousLoadNeedsTheManifestAndEndsWithAnErrorWhenTheFileIsMissing) {
    EXPECT_FALSE(AssetBundles::LoadInternal("", true, true));
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalide, "));
    const Ref<AssetBundleLoadRequest> missing = AssetBundles::LoadAsync("absent");
    const Ref<AssetBundleLoadRequest> found = AssetBundles::LoadAsync("a");
    EXPECT_FALSE(found->isDone());
    // Reading an open in flight finishes it.
    EXPECT_EQ(found->LoadAsset<TextAsset>("it.txt")->Text(), "a");
    // A missing file is only noticed when frames run, and its error text differs from the one of
    // the synchronous load.
    Frames();
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->error.value_or(""), "absent LoadFromFileAsync falied.");
    TakeErrors();

    Restart();
    // Without the manifest an asynchronous load gives no request at all, whereas a synchronous one
    // still opens the bundle.
    EXPECT_FALSE(AssetBundles::LoadAsync("a"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Please initialize AssetBundleManifest")));
    // The editor platform has no folder in the table used here, so Initialize raises an error.
    settings.platform = RuntimePlatform::WindowsEditor;
    Restart();
    EXPECT_THAT(ErrorOf([] { AssetBundles::Initialize(); }), HasSubstr("no bundle folder"));
}

TEST_F(BundleRegistry, ARandomRunEndsEveryRequestOnceAndLeavesOnlyTheManifestOpen) {
    // The fixed seed gives the same steps in each run, so a failure can be repeated.
    std::mt19937 random(23);
    const std::vector<std::string> names = {"a", "b", "c", "hd"};
    std::map<std::string, int> held;
    std::vector<std::pair<Ref<AssetBundleLoadRequest>, int>> waiting;
    int finished = 0, started = 0;
    for (int step = 0; step < 300; ++step) {
        const std::string& name = names[random() % names.size()];
        switch (random() % 5) {
            case 0:
            case 1: {
                const Ref<AssetBundleLoadRequest> request = AssetBundles::LoadAsync(name);
                if (!request) break;
                waiting.emplace_back(request, 0);
                ++held[name];
                ++started;
                break;
            }
            case 2:
                AssetBundles::Load(name);
                // The variant's full name is recorded, because the unload step looks for "hd.big"
                // when it draws "hd".
                ++held[AssetBundles::RemapVariantName(name)];
                break;
            case 3: {
                auto found = held.find(name == "hd" ? "hd.big" : name);
                // Only what is held gets unloaded, so the run never pushes a count below 0. The
                // bundle may still be opening at that point.
                if (found != held.end() && found->second > 0) {
                    AssetBundles::Unload(found->first);
                    --found->second;
                }
                break;
            }
            default: AssetBundles::ClearInvalidBundles(); Frames();
        }
        // The right side adds 1 only while the count is 0, so a finished request goes from 0 to 1
        // and stays there.
        for (auto& [request, doneCount] : waiting) doneCount += request->isDone() && doneCount == 0;
        // The predicate also counts. The prefix form matters: it yields at least 1 and so counts
        // as true, while a postfix increment would give 0 for the first finished request and leave
        // it in the list.
        std::erase_if(waiting, [&](const auto& entry) { return entry.second == 1 && ++finished; });
    }
    FramesUntil([&] {
        for (auto& [request, doneCount] : waiting) doneCount += request->isDone() && doneCount == 0;
        return std::ranges::all_of(waiting, [](const auto& entry) { return entry.second == 1; });
    });
    // Requests that finished only after the last step are still in the list and are added here, so
    // the total must equal the number started.
    finished += static_cast<int>(waiting.size());
    EXPECT_EQ(finished, started);
    TakeLog(LogLevel::Warning);
    TakeErrors();

    for (auto& [name, count] : held) {
        // The count is a reference into the map, so the loop brings the stored value down to 0
        // with one unload for each load still held.
        for (; count > 0; --count) AssetBundles::Unload(name);
    }
    AssetBundles::ClearInvalidBundles();
    EXPECT_EQ(Counts(), "Windows:1");
    EXPECT_EQ(OpenBundles(), 1u);
}

TEST_F(BundleRegistry, ScriptsComeFromLuaBundlesNamedAfterTheirFolders) {
    // Under Config the file decides the bundle: ItemCfg goes by its first letter, while
    // ConstantCfg has a bundle of its own. Elsewhere the folder gives the name, and backslashes
    // count as slashes.
    const std::pair<const char*, const char*> names[] = {
        {"Assets/Lua/Config/ItemCfg.lua.bytes", "lua/lua_config_i"},
        {"Assets/Lua/Config/ConstantCfg.lua.bytes", "lua/lua_config_constantcfg"},
        {"Assets/Lua/Net/Proto.lua.bytes", "lua/lua_net"},
        {"Assets\\Lua\\Main.lua.bytes", "lua/lua"}};
    for (const auto& [path, bundle] : names) EXPECT_EQ(AssetInterface::LuaBundleOf(path), bundle) << path;

    const std::string path = "Assets/Lua/Net/Proto.lua.bytes";
    EXPECT_THAT(ErrorOf([&] { AssetInterface::LoadLuaAssetFromBundle(path); }), HasSubstr("lua/lua_net"));
    TakeErrors();
    // A failed open is tried again once the file is there, and the update folder wins.
    Bundle("lua/lua_net", {{path, "return 1"}});
    EXPECT_EQ(AssetInterface::LoadLuaAssetFromBundle(path)->Text(), "return 1");
    Bundle("lua/lua_config_i", {{"Assets/Lua/Config/ItemCfg.lua.bytes", "old"}});
    Bundle("lua/lua_config_i", {{"Assets/Lua/Config/ItemCfg.lua.bytes", "new"}}, Updated);
    EXPECT_EQ(AssetInterface::LoadLuaAssetFromBundle("Assets/Lua/Config/ItemCfg.lua.bytes")->Text(), "new");
    // The bundle lua/lua_net is open but lacks this file, which gives null instead of an error and
    // opens nothing more, so the count stays at 2.
    EXPECT_FALSE(AssetInterface::LoadLuaAssetFromBundle("Assets/Lua/Net/Other.lua.bytes"));
    EXPECT_EQ(AssetInterface::OpenCount(), 2u);
    const size_t open = OpenBundles();
    AssetInterface::ClearLuaBundle();
    EXPECT_EQ(AssetInterface::OpenCount(), 0u);
    // Only the two Lua bundles are closed; those of the registry stay open.
    EXPECT_EQ(OpenBundles(), open - 2);
}

TEST(BundleRegistryPlatforms, EachTableNamesItsOwnFolders) {
    // The two tables differ for the editor: the registry's has no folder for it, while the Lua
    // side treats it as Windows. An unsupported platform gives no name rather than a default.
    EXPECT_EQ(Pelgra::Utility::GetPlatformForAssetBundles(RuntimePlatform::WindowsEditor), std::nullopt);
    EXPECT_EQ(AssetInterface::GetPlatformName(RuntimePlatform::WindowsEditor), "Windows");
    EXPECT_EQ(AssetInterface::GetPlatformName(RuntimePlatform::WebGL), std::nullopt);
}

}  // namespace
}  // namespace Testing
