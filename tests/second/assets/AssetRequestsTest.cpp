/*
 * Loads assets and scenes by path and follows their reference counts from the first request to the
 * refresh that drops them. The fixture writes the bundles, their dependency manifest and the text
 * that maps paths to bundles, and only then initialises the manager. Requests are looked up in the
 * manager's registry by path, while the bundles below them are counted separately and can outlive
 * them. Releasing takes effect in a later frame, so tests run frames before they check that
 * something is gone. Logged errors pile up until taken, which is why expected ones are drained
 * before a check for none.
 */
#include "platform/assets/SceneManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "second/assets/AssetHelper.h"
#include "second/assets/AssetManager.h"
#include "second/assets/AssetManagerTest.h"
#include "second/assets/AssetManifest.h"
#include "second/shell/AssetLink.h"
#include "second/shell/Util.h"
#include "tests/second/assets/AssetsFixture.h"

namespace Testing {
namespace {

using namespace Orvid;
using Pelgra::AssetHelper;
using Pelgra::AssetManager;
using Pelgra::AssetManifest;
using Pelgra::AssetRequest;
using testing::Contains;

constexpr const char* Icon = "Assets/Zelkin/Art/Image/icon.png";
constexpr const char* Note = "Assets/Zelkin/Art/Text/note.txt";

// "text" needs "image"; the manifest also lists a path in a bundle that is not there.
class AssetRequests : public SecondAssetsTest {
protected:
    void SetUp() override {
        SecondAssetsTest::SetUp();
        Manifest({{"image", {}}, {"text", {"image"}}, {"scenes", {}}, {"panel", {}}, {"assetmanifest", {}}});
        Bundle("panel", {{Pelgra::AssetManagerTest::PanelPath, R"({"name": "Panel"})"}});
        Bundle("image", {{Icon, Picture(2, 2, {255, 0, 0, 255}).EncodePng(true)}});
        Bundle("text", {{Note, "hello"}});
        // The scene's own name differs from its file name on purpose: the tests find it as
        // "Battle", so the name must come from the path.
        Bundle("scenes", {{"Assets/Zelkin/Art/Scenes/Battle.scene", R"({"name": "Stage"})"}});
        // The text mixes line endings, blank lines and a number after a bundle's colon, and the
        // parser has to accept them all.
        WriteAssetManifest("image:\r\n\tAssets/Zelkin/Art/Image/icon.png\r\n"
                           "text: 12\n\tAssets/Zelkin/Art/Text/note.txt\n\n"
                           "gone:\n\tAssets/Zelkin/Art/Gone/x.txt\n"
                           "scenes:\n\tAssets/Zelkin/Art/Scenes/Battle.scene\n"
                           "panel:\n\tAssets/Zelkin/Art/Prefab/Common/ComFullTabPanel.prefab\n");
        // A fatal failure in SetUp keeps the test body from running on a manager that is not
        // ready.
        ASSERT_TRUE(AssetManager::Initialize());
    }
    void WriteAssetManifest(const std::string& text) { Bundle("assetmanifest", {{"AssetManifest.txt", text}}); }
    static int CountOf(const std::string& path) {
        // -99 stands for "no request", which cannot be mistaken for a count of 0 that still waits
        // for its refresh.
        const Ref<AssetRequest> request = AssetManager::AllRequests().Get(path);
        return request ? request->refCount : -99;
    }
};

TEST(AssetManifestText, MapsPathsToTheBundleStartedLast) {
    AssetManifest manifest;
    // A path belongs to the last bundle line above it, with or without tabs in front. The first
    // path has no bundle line above it and is skipped; a.png is listed under "ui" and then under
    // "lua/lua_net", so the later one wins, and it still appears once among the assets.
    manifest.Load("Assets/early.txt\nui: 3\r\n\t\tAssets/a.png\r\nAssets/b.png\nlua/lua_net:\n\tAssets/a.png\n");
    EXPECT_EQ(manifest.GetAssetBundleName("Assets/a.png"), "lua/lua_net");
    EXPECT_EQ(manifest.GetAssetBundleName("Assets/b.png"), "ui");
    EXPECT_EQ(manifest.GetAssetBundleName("Assets/early.txt", false), std::nullopt);
    EXPECT_THAT(manifest.LuaBundles(), ElementsAre("lua/lua_net"));
    EXPECT_THAT(manifest.AllAssets(), ElementsAre("Assets/a.png", "Assets/b.png"));
}

TEST_F(AssetRequests, RequestsAreCountedAndGoAtTheRefreshAfterTheirLastRelease) {
    const Ref<AssetRequest> first = AssetManager::LoadAsset(Note, ClassOf<TextAsset>());
    EXPECT_EQ(AssetManager::LoadAsset(Note, ClassOf<TextAsset>()), first);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(dynamic_cast<TextAsset&>(*first->asset).Text(), "hello");
    // Two loads of the same path share one request, and that request holds its bundle once: text
    // and image stay at 1 while the asset is at 2. The bundle with the path list is open but held
    // by nobody.
    EXPECT_EQ(Counts(), "Windows:1 assetmanifest:0 text:1 image:1");
    EXPECT_THAT(AssetManager::GetAllDependencies(Note), ElementsAre("image=0"));
    // Lua works on the same registry: its load raises the count from 2 to 3 and its Unload brings
    // it back to 2.
    RunLua(R"(
        local Manager = Varnu.FindType("Pelgra.AssetManager")
        local request = Manager.LoadAsset("Assets/Zelkin/Art/Text/note.txt", Orvid.TextAsset)
        expect(request.refCount, 3)
        expect(tostring(request.asset), "hello")
        request:Unload())");

    AssetManager::UnloadAsset(Note);
    // An unknown path is ignored, so after the frame the note is left with the one remaining
    // count.
    AssetManager::UnloadAsset("never loaded");
    Frames();
    EXPECT_EQ(CountOf(Note), 1);
    AssetManager::UnloadAsset(Note);
    // This release is one too many. It is reported once, and the request still goes at the next
    // refresh.
    AssetManager::UnloadAsset(Note);
    EXPECT_THAT(TakeErrors(), ElementsAre("[Asset]refCount < 0"));
    Frames();
    EXPECT_EQ(CountOf(Note), -99);
    // The reference in the test keeps the request object alive, but its path is cleared once the
    // manager drops it.
    EXPECT_FALSE(first->assetPath);
    // Dropping the request only lowers the counts of its bundles; this call closes the ones that
    // nobody holds.
    Pelgra::AssetBundles::ClearInvalidBundles();
    EXPECT_EQ(Counts(), "Windows:1");
}

TEST_F(AssetRequests, AnUnlistedPathOrAMissingBundleGivesNoAssetAndNoError) {
    EXPECT_FALSE(AssetManager::LoadAsset<TextAsset>("Assets/Zelkin/Art/unlisted.txt"));
    EXPECT_THAT(TakeErrors(),
                Contains(HasSubstr("Couldn't found AssetBundle for path:Assets/Zelkin/Art/unlisted.txt")));
    Frames();
    // The request for an unlisted path disappears without any release by the caller.
    EXPECT_EQ(CountOf("Assets/Zelkin/Art/unlisted.txt"), -99);
    EXPECT_EQ(Zelkin::Util::ReadFromFile("Text/note.txt"), "hello");
    EXPECT_EQ(Zelkin::Util::ReadFromFile("unlisted.txt"), std::nullopt);
    // This path is listed, but its bundle file is absent. Unlike the unlisted one, the request
    // stays at a count of 1, as the check near the end shows.
    EXPECT_FALSE(AssetManager::LoadAsset<TextAsset>("Assets/Zelkin/Art/Gone/x.txt"));
    TakeErrors();

    const Ref<AssetRequest> unlisted =
        AssetManager::LoadAssetAsync("Assets/Zelkin/Art/other.txt", ClassOf<TextAsset>());
    EXPECT_TRUE(unlisted->isDone());
    EXPECT_FALSE(unlisted->asset);
    TakeErrors();
    // An asynchronous request for an unlisted path is done at once and without an asset, yet it
    // holds a count that has to be given back.
    unlisted->Unload();
    Frames();
    EXPECT_EQ(CountOf("Assets/Zelkin/Art/other.txt"), -99);
    EXPECT_EQ(CountOf("Assets/Zelkin/Art/Gone/x.txt"), 1);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(AssetRequests, AnAsynchronousRequestWaitsForItsBundleAndItsDependencies) {
    const Ref<AssetRequest> request = AssetManager::LoadAssetAsync(Note, ClassOf<TextAsset>());
    EXPECT_FALSE(request->isDone());
    int polls = 0;
    while (!request->isDone()) {
        Frames();
        // The limit turns a load that never finishes into a failure after ten frames instead of an
        // endless loop.
        ASSERT_LT(++polls, 10);
    }
    EXPECT_EQ(dynamic_cast<TextAsset&>(*request->asset).Text(), "hello");
    EXPECT_EQ(AssetManager::LoadAsset(Note, ClassOf<TextAsset>()), request);
}

TEST_F(AssetRequests, RuntimeInitFailsWithoutTheManifestText) {
    WriteAssetManifest("");
    // The bundle still opens here but holds no AssetManifest.txt, which gives false and an error
    // line. Further down the bundle file itself is missing, and that is raised as an exception
    // instead.
    Bundle("assetmanifest", {{"Other.txt", ""}});
    EXPECT_FALSE(AssetManager::RuntimeInit());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("there is no AssetManifest.txt")));
    std::filesystem::remove(folder / (std::string(Packaged) + "assetmanifest"));
    // The bundle may still be open from SetUp, so it is closed to make the next initialisation
    // look for the file.
    Pelgra::AssetBundles::ClearInvalidBundles();
    EXPECT_THAT(ErrorOf([] { AssetManager::RuntimeInit(); }), HasSubstr("assetBundle not exist: assetmanifest"));
    TakeErrors();
}

TEST_F(AssetRequests, AnImageHoldsOneCountUntilTheRefreshAfterItsObjectGoes) {
    SceneObject& object = SceneObject::Create("Icon");
    auto& image = object.AddComponent<UI::Image>();
    AssetHelper::SetImageWithAssetPath(&image, Icon);
    // Setting the same path on the same image again adds no second count.
    AssetHelper::SetImageWithAssetPath(&image, Icon);
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(CountOf(Icon), 1);
    // A path that cannot be loaded leaves the old sprite on the image, together with the count
    // that keeps it loaded.
    AssetHelper::SetImageWithAssetPath(&image, "Assets/Zelkin/Art/unlisted.png");
    TakeErrors();
    EXPECT_TRUE(image.GetSprite());

    Frames();
    EXPECT_EQ(CountOf(Icon), 1);
    Object::Destroy(&object);
    // One frame lets the object go and give its count back; the next refresh drops the request.
    Frames();
    Frames();
    EXPECT_EQ(CountOf(Icon), -99);
}

TEST_F(AssetRequests, TheHelperApiKeepsWhatItAttachesExactlyAsLongAsTheObject) {
    Zelkin::AssetLink& link = Zelkin::AssetLink::Get();
    EXPECT_EQ(link.ActualPath("Text/note.txt"), Note);
    SceneObject& object = SceneObject::Create("Skeleton");
    Ref<Entity> request;
    ASSERT_TRUE(link.LoadAsset(Note, ClassOf<TextAsset>(), request));
    // The object takes over the count made by LoadAsset, so it stays at 1 instead of rising to 2,
    // and the test must not unload it itself.
    link.AddAsset(object, request);
    EXPECT_EQ(CountOf(Note), 1);
    EXPECT_EQ(AssetHelper::Get(object).assets.size(), 1u);
    Frames();
    EXPECT_EQ(CountOf(Note), 1);
    Object::Destroy(&object);
    Frames(2);
    EXPECT_EQ(CountOf(Note), -99);
}

TEST_F(AssetRequests, TheTestComponentLoadsThePanelEachWayAndLetsGoOfIt) {
    SceneObject::Create("Check").AddComponent<Pelgra::AssetManagerTest>();
    Frames(8);
    EXPECT_THAT(TakeLog(LogLevel::Info),
                testing::IsSupersetOf({"------------------ LoadAsset ------------------",
                                       "------------------ LoadAssetAsync ------------------"}));
    EXPECT_EQ(CountOf(Pelgra::AssetManagerTest::PanelPath), -99);
    // Initialising again counts the dependency manifest's bundle twice.
    EXPECT_THAT(TakeErrors(), ElementsAre("[AssetBundles] request.refCount > 1"));
}

TEST_F(AssetRequests, ScenesLoadAndUnloadByNameWithOrWithoutTheirBundle) {
    const std::string battle = "Assets/Zelkin/Art/Scenes/Battle.scene";
    // With false as the second argument the scene is there when the call returns. With true,
    // further down, progress stays below 1 until later frames finish the load, and the request's
    // scene name keeps its extension, although the scene is still found as "Battle".
    const Ref<Pelgra::SceneAssetRequest> now = AssetManager::LoadScene(battle, false, true);
    EXPECT_EQ(now->sceneName, "Battle");
    EXPECT_TRUE(SceneManager::GetSceneByName("Battle"));
    AssetManager::UnloadScene(battle);
    Frames(3);
    EXPECT_FALSE(SceneManager::GetSceneByName("Battle"));

    const Ref<Pelgra::SceneAssetRequest> later = AssetManager::LoadScene(battle, true, true);
    EXPECT_EQ(later->sceneName, "Battle.scene");
    EXPECT_LT(later->progress(), 1.0f);
    FramesUntil([&] { return later->isDone(); });
    EXPECT_EQ(later->progress(), 1.0f);
    EXPECT_TRUE(SceneManager::GetSceneByName("Battle"));
    AssetManager::UnloadScene(battle);
    Frames(3);
    EXPECT_FALSE(SceneManager::GetSceneByName("Battle"));

    // By its name alone the scene is outside the manifest: it has no bundle request, and the refresh goes on.
    AssetManager::LoadScene("Battle", false, true);
    EXPECT_TRUE(SceneManager::GetSceneByName("Battle"));
    AssetManager::UnloadScene("Battle");
    // An ordinary asset is loaded and released next to the scene without a bundle, to show that
    // the refresh gets past that scene and still drops other requests.
    AssetManager::LoadAsset(Note, ClassOf<TextAsset>());
    AssetManager::UnloadAsset(Note);
    Frames(3);
    EXPECT_FALSE(SceneManager::GetSceneByName("Battle"));
    EXPECT_EQ(CountOf(Note), -99);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Testing
