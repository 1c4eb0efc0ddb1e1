/*
 * Checks how assets are found, loaded, linked and released, from bundles, built-in resources and
 * scenes. Bundles here are zip archives that the fixture writes to a temporary folder, while
 * WriteData puts files under the data path that the engine reads. Asynchronous requests finish
 * during Frames, so results are checked after it. Expected failures are logged, and a test
 * collects them with TakeErrors. Changed settings take effect after Restart.
 */
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/DataAssets.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "platform/types/Class.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Files = std::map<std::string, std::string>;

// An asset whose one stored field refers to another asset. The Ref keeps the target in use for as
// long as the link is, which the sweep test relies on.
struct Link : DataAsset {
    static void Describe(Class<Link>& type) { type.Base<DataAsset>().Field("target", &Link::target, Stored); }
    Ref<Asset> target;
};
ORVID_CLASS(Link, "Testing.AssetLink");

// Doubled braces come out of fmt as single ones, so "b/text.txt" gives {"type":
// "Testing.AssetLink", "target": {"asset": "b/text.txt"}}. The path goes in unescaped and must
// hold no quotes or backslashes. The type must match the name registered above.
std::string LinkTo(std::string_view path) {
    return fmt::format(R"({{"type": "Testing.AssetLink", "target": {{"asset": "{}"}}}})", path);
}

class AssetsThreaded : public EngineTest {
protected:
    // The counter gives each archive a new name, so a bundle that is still open is not
    // overwritten. The prefix goes before the archive, for opening at an offset.
    std::string Write(const Files& files, std::string_view prefix = "") {
        return folder.Write(fmt::format("{}.jet", ++written), std::string(prefix) + BuildZip(files, Compression::None));
    }
    Ref<AssetBundle> Open(const Files& files) { return AssetBundle::LoadFromFile(Write(files)); }
    void WriteData(const std::string& path, std::string_view content) {
        WriteFile(settings.dataPath + "/" + path, content);
    }

    int written = 0;
};

TEST_F(AssetsThreaded, FindsAssetsByPathOrFileNameAndByKind) {
    const Ref<AssetBundle> bundle =
        Open({{"UI/Bag/Item.txt", "text"}, {"UI/Bag/Item.prefab", "{}"}, {"UI/a.lua.bytes", "a"}, {"item.txt", "top"}});
    // Case is ignored, and the Assets/Res/ prefix and the last extension may be left out. An exact
    // path goes before a bare file name, so "ITEM.txt" finds the top file and not the one in
    // UI/Bag. Only one extension may go: "a.lua" finds a.lua.bytes, "a" does not. Part of a path,
    // as in "bag/item.txt", finds nothing.
    const std::pair<const char*, const char*> cases[] = {{"ui/bag/item.txt", "text"},
                                                         {"Assets/Res/UI/Bag/Item", "text"},
                                                         {"ITEM.txt", "top"},
                                                         {"item", "top"},
                                                         {"a.lua.bytes", "a"},
                                                         {"a.lua", "a"},
                                                         {"a", "none"},
                                                         {"bag/item.txt", "none"},
                                                         {"", "none"}};
    for (const auto& [name, content] : cases) {
        const Ref<TextAsset> text = bundle->LoadAsset<TextAsset>(name);
        EXPECT_EQ(text ? text->Text() : "none", content) << name;
    }
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("item")->Name(), "Item");
    // Two names for one entry must give the same object, not a second copy.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("a.lua"), bundle->LoadAsset<TextAsset>("UI/a.lua.bytes"));
    EXPECT_FALSE(bundle->LoadAsset<VideoClip>("item"));
    EXPECT_EQ(bundle->LoadAllAssets().size(), 4u);
    EXPECT_THAT(bundle->GetAllAssetNames(), testing::Contains("assets/res/ui/a.lua.bytes"));
}

TEST_F(AssetsThreaded, OpensAtAnOffsetAlsoInsideAnArchive) {
    const std::string file = Write({{"a.txt", std::string(9000, 'a')}}, "header");
    const Files package{{"assets/b", ReadFile(file)}};
    // The same bundle is opened as a plain file, stored in a zip and deflated in a zip. The offset
    // of 6 skips "header" and counts from the start of the bundle's own bytes, not of the outer
    // archive.
    for (const std::string& location :
         {file, "jar:file://" + folder.Write("stored.zip", BuildZip(package, Compression::None)) + "!/assets/b",
          "jar:file://" + folder.Write("packed.zip", BuildZip(package, Compression::Deflate)) + "!/assets/b"}) {
        const Ref<AssetBundleOpenRequest> opening = AssetBundle::LoadFromFileAsync(location, 6);
        EXPECT_FALSE(opening->Bundle());
        Frames();
        const Ref<AssetBundleRequest> request = opening->Bundle()->LoadAssetAsync("a", ClassOf<TextAsset>());
        Frames();
        EXPECT_EQ(request->GetAsset()->ToString(), std::string(9000, 'a')) << location;
    }
}

TEST_F(AssetsThreaded, ADamagedBundleGivesAnErrorAndNoObject) {
    const std::string whole =
        BuildZip({{"a.txt", "some content"}, {"loop.asset", LinkTo("loop.asset")}}, Compression::None);
    for (const size_t length : {size_t{0}, size_t{10}, whole.size() - 1}) {
        const std::string path = folder.Write("cut.jet", whole.substr(0, length));
        EXPECT_FALSE(AssetBundle::LoadFromFile(path));
        const Ref<AssetBundleOpenRequest> request = AssetBundle::LoadFromFileAsync(path);
        Frames();
        EXPECT_TRUE(request->IsDone() && !request->Bundle());
        // One error comes from the direct load and one from the request. Exactly two in each round
        // also means that TakeErrors empties the list.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cut.jet"), HasSubstr("cut.jet")));
    }

    std::string flipped = whole;
    // Without compression the text stands readable in the archive. Changing one letter leaves the
    // sizes right, so the bundle opens and the checksum fails only when the entry is read. It is
    // read twice below, hence two CRC errors before the one for the asset that links to itself.
    flipped[flipped.find("content")] = 'C';
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromStream(ByteStream::OfBytes(flipped), "flipped");
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("a"));
    const Ref<AssetBundleRequest> all = bundle->LoadAllAssetsAsync();
    Frames();
    EXPECT_THAT(all->AllAssets(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CRC"), HasSubstr("CRC"), HasSubstr("refers to itself")));
}

TEST_F(AssetsThreaded, UnloadsWithOrWithoutItsObjects) {
    for (const bool withObjects : {false, true}) {
        const Ref<AssetBundle> bundle = Open({{"a.txt", "a"}, {"b.prefab", "{}"}});
        const std::vector<Ref<Object>> loaded = bundle->LoadAllAssets();
        // Still under way when the bundle is unloaded. It must finish all the same, without an
        // asset, or whoever waits for it would wait for good.
        const Ref<AssetBundleRequest> late = bundle->LoadAllAssetsAsync();
        bundle->Unload(withObjects);
        Frames();
        EXPECT_FALSE(bundle);
        EXPECT_TRUE(late->IsDone() && !late->GetAsset());
        // The references are still held, yet they test as false once their objects are destroyed.
        for (const Ref<Object>& asset : loaded) EXPECT_EQ(!asset, withObjects);
    }
    EXPECT_THAT(AssetBundle::AllOpen(), IsEmpty());
}

TEST_F(AssetsThreaded, ReferencesCrossBundlesAndTheSweepFollowsThem) {
    const Ref<AssetBundle> user = Open({{"a/link.asset", LinkTo("b/text.txt")}});
    // The target's bundle is not open yet. The failure must not be remembered, since the same load
    // succeeds below once that bundle is open.
    EXPECT_FALSE(user->LoadAsset<Link>("link"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a/link.asset")));

    const Ref<AssetBundle> used = Open({{"b/text.txt", "text"}, {"b/other.txt", ""}});
    Ref<Link> link = user->LoadAsset<Link>("link");
    EXPECT_EQ(link->target, used->LoadAsset<TextAsset>("text"));
    used->LoadAllAssets();
    // In the first round the link keeps its target, while other.txt, which nothing refers to,
    // goes: 1 is left. Then the link is dropped and the second sweep leaves 0, so an open bundle
    // alone keeps no asset alive.
    for (const size_t remaining : {1, 0}) {
        Resources::UnloadUnusedAssets();
        Frames();
        EXPECT_EQ(Asset::LiveCount<TextAsset>(), remaining);
        link = nullptr;
    }
}

TEST_F(AssetsThreaded, TheManifestListsDependenciesBeforeTheirUsers) {
    const Ref<AssetBundleManifest> manifest = New<AssetBundleManifest>();
    // The walk is depth first and lists a bundle after what it needs: d, then b, then c, whose d
    // is already listed. The way from c back to a ends there, as a is the one asked about.
    manifest->dependencies = {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d", "a"}}};
    EXPECT_THAT(manifest->GetAllDependencies("a"), ElementsAre("d", "b", "c"));
    EXPECT_THAT(manifest->GetAllDependencies("unknown"), IsEmpty());
}

// The kept lists are made from those below them; they must read as the walk does, whichever bundle is asked first.
TEST_F(AssetsThreaded, TheKeptDependenciesReadAsTheWalk) {
    const std::map<std::string, std::vector<std::string>> shapes[] = {
        {{"top", {"left", "right", "left"}}, {"left", {"base"}}, {"right", {"base", "side"}}, {"side", {"base"}}},
        {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d", "a"}}, {"e", {"c"}}},
        {{"x", {"x", "y"}}, {"y", {"lost"}}},
    };
    for (const auto& shape : shapes) {
        for (const auto& [first, direct] : shape) {
            // A new manifest for each first question, so that the kept lists fill in a different
            // order. Cycles make this matter: c gives d, b, a, but a gives d, b, c. A list for a
            // kept halfway through the walk of c would lack c.
            const Ref<AssetBundleManifest> manifest = New<AssetBundleManifest>();
            manifest->dependencies = shape;
            std::ignore = manifest->AllDependenciesOf(first);
            for (const auto& [name, ignored] : shape) {
                EXPECT_EQ(*manifest->AllDependenciesOf(name), manifest->GetAllDependencies(name))
                    << name << " after " << first;
            }
        }
    }
}

TEST_F(AssetsThreaded, BuiltInResourcesComeFromTheFolderOrThePackageFile) {
    const Files files{{"Resources/UI/Note.txt", "\xEF\xBB\xBFnote"},
                      {"Scenes/Main.scene", R"({"name": "Root"})"},
                      {"player.json", "{}"}};
    Files packaged;
    for (const auto& [path, content] : files) {
        WriteData(path, content);
        // Inside the package file the paths start with Assets/, while in the folder they start at
        // the data path itself.
        packaged["Assets/" + path] = content;
    }
    for (const std::string& dataPath :
         {std::string(settings.dataPath), folder.Write("package.zip", BuildZip(packaged, Compression::Deflate))}) {
        settings.dataPath = dataPath;
        Restart();
        // Resources go by their whole path: "note" finds nothing here, though a bundle would
        // accept the bare name. The text comes back without the byte order mark at the start of
        // its file.
        RunLua(R"(
            expect(Orvid.Resources.Load("ui/note").text, "note")
            expect(Orvid.Resources.Load("note"), nil)
            expect(Orvid.Resources.Load("UI/Note", Orvid.SceneObject), nil)
            expect(Orvid.SceneManager.LoadScene("Main"):GetRootObjects()[0].name, "Root")
        )");
        EXPECT_EQ(Resources::ReadDataFile("player.json"), "{}");
        EXPECT_EQ(Resources::ReadDataFile("absent"), std::nullopt);
    }
}

TEST_F(AssetsThreaded, OnlyTheEditorSeesLooseProjectFiles) {
    WriteData("Res/a/text.txt", "loose");
    EXPECT_FALSE(Resources::Resolve("a/text.txt", ClassOf<TextAsset>()));
    settings.platform = RuntimePlatform::WindowsEditor;
    Restart();
    EXPECT_EQ(Resources::Resolve("a/text.txt", ClassOf<TextAsset>())->ToString(), "loose");
}

TEST_F(AssetsThreaded, ScenesLoadSinglyOrAdditivelyAndWaitForActivation) {
    WriteData("Scenes/First.scene", R"({"name": "A"})");
    WriteData("Scenes/Faulty.scene", R"({"nome": "A"})");
    Open({{"Map/Second.scene", R"([{"name": "B"}])"}});
    SceneManager::LoadSceneNow("First");
    std::vector<std::string> events;
    // Added after First has loaded, so the events begin with its unloading.
    SceneManager::sceneLoaded.Add([&](Scene& scene, LoadSceneMode) { events.push_back("+" + scene.Name()); });
    SceneManager::sceneUnloaded.Add([&](Scene& scene) { events.push_back("-" + scene.Name()); });

    // A scene that cannot be read is refused before the current one is given up: A is still found
    // below, and no event comes from this attempt.
    EXPECT_THAT(ErrorOf([] { SceneManager::LoadSceneNow("Faulty"); }), HasSubstr("Faulty.scene"));
    const Ref<SceneLoadRequest> request = SceneManager::LoadSceneAsync("Second");
    request->allowSceneActivation = false;
    Frames(3);
    // A loaded scene that may not activate yet waits at 0.9, with the old scene still in place.
    EXPECT_EQ(request->Progress(), 0.9f);
    EXPECT_TRUE(SceneObject::Find("A") && !SceneObject::Find("B"));
    request->allowSceneActivation = true;
    Frames();
    EXPECT_TRUE(!SceneObject::Find("A") && SceneObject::Find("B"));

    SceneManager::LoadSceneNow("First", LoadSceneMode::Additive);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(Scene::Active().Name(), "Second");
    SceneManager::UnloadSceneAsync("Second");
    Frames();
    EXPECT_THAT(events, ElementsAre("-First", "+Second", "+First", "-Second"));
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Absent"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no scene \"Absent\"")));
}

}  // namespace
}  // namespace Testing
