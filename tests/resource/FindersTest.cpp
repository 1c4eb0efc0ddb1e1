// Kinds of asset, atlases and scenes, from a package.
#include "platform/base/Files.h"
#include "platform/render/Picture.h"
#include "resource/QvResourceFinder.h"
#include "resource/QvResourceManager.h"
#include "resource/QvSceneManager.h"
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

using namespace Morvane;
using namespace std::string_view_literals;

// Builds a small package of mixed assets, starts a client on it and checks what the finders, the
// atlas requests and the scene manager give back to Lua scripts and C++ callers. Assets are added
// before the launch, so the constructor lays down what several tests share and a test adds its own
// first. Asynchronous work may need frames to finish, so scripts that start requests are followed
// by Frames before their results are read. Script results come back as notes and failures as log
// entries, and both are compared in order.
class FindersThreaded : public PackageTest {
protected:
    FindersThreaded() {
        // One picture serves both tree.png files; its width of 4 is what the texture finder is
        // checked against.
        const std::string picture = Picture(4, 2).EncodePng();
        AddAsset("Map/Atlas/Forest/tree.png", picture);
        AddAsset("Map/Atlas/Forest/map_atlas_forest.atlas", R"({"sprites": [{"asset": "map/atlas/forest/tree.png"}]})");
        AddAsset("Mixed/tree.png", picture);
        // This sidecar ties the sprite to an atlas in another bundle, which makes the sprite wait
        // for that atlas.
        AddAsset("Mixed/tree.png.json", R"({"atlas": "map_atlas_forest"})");
        AddAsset("Mixed/Level.scene", R"({"name": "Level"})");
        // The key nome in place of name makes this scene fail when it is loaded.
        AddAsset("Mixed/Faulty.scene", R"({"nome": "Faulty"})");
        options.checksFiles = false;  // So that the faulty scene reaches the client.
        // Town is written beside the package, not into it: it counts as part of the build list,
        // while Level can be reached only through the bundle of Mixed.
        folder.Write("client/Assets/Scenes/Town.scene", R"({"name": "Town"})");
    }

    void LaunchWithScenes() {
        Launch();
        // The globals stay for later scripts of the same test. Opening the bundle of Mixed comes
        // first because Level and Faulty are later loaded by name alone; the answer is the
        // UndefObject marker, as no single asset was asked for.
        RunLua(R"(
            Scenes, Single, Additive = Morvane.QvSceneManager, Orvid.LoadSceneMode.Single, Orvid.LoadSceneMode.Additive
            function Game:OrvidOnSceneLoaded(scene, mode) note(scene.name, mode, Scenes.LoadSceneRef) end
            expect(Finder.Sync_FindSceneRes("Mixed", "", "scene"), Manager.UndefObject)
        )");
    }
};

// Assets of many kinds lie side by side in Mixed, so a finder that matched by name alone would be
// caught: a prefab named rules must be nil although rules.asset exists.
TEST_F(FindersThreaded, EachFinderGivesItsOwnKindOnly) {
    AddAsset("Mixed/glow.mat", R"({"shaderAsset": {"asset": "shader/glow.shader"}})");
    AddAsset("Mixed/intro.mp4", "film");
    // The font is read from the machine that runs the test, so it must be installed at this path.
    AddAsset("Mixed/latin.ttf", ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // One silent 16-bit sample, mono, at 8000 Hz.
    AddAsset("Mixed/tick.wav", "RIFF&\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0@\x1f\0\0\x80>\0\0\2\0\x10\0data\2\0\0\0\0\0"sv);
    AddAsset("Mixed/cut.playable", "timeline");
    AddAsset("Mixed/rules.asset", R"({"type": "Orvid.DataAsset", "values": {"speed": 3}})");
    AddAsset("Shader/Glow.shader", "#pragma name Test/Glow\nvec4 Shade() { return color; }");
    AddAsset("TextSettings.asset", R"({"type": "Vexo.Settings"})");
    Launch();
    EXPECT_EQ(Vexo::Settings::Current().Name(), "TextSettings");
    // Counted before the request, so that shaders made during launch don't matter. The request
    // names no asset, yet opening the bundle brings its one shader to life.
    const size_t shadersBefore = Asset::LiveCount<Shader>();
    RunLua("Finder.Async_FindSceneRes('Shader', '', nil, nil, '', 0)");
    Frames(3);
    EXPECT_EQ(Asset::LiveCount<Shader>(), shadersBefore + 1);
    // IsAudioAnyWhere is true for "any", a name no sound here has, so the bundle decides and not
    // the asset name. Adding nil under "glow" leaves the material stored before in place.
    RunLua(R"(
        expect(Finder.Sync_FindMaterial("Mixed", "glow", "").shader, Finder.Sync_FindShader("Shader", "Glow", ""))
        expect(Finder.Sync_FindTexture("Mixed", "tree.png", "").width, 4)
        expect(Finder.Sync_FindAsset("Mixed", "rules", "").values.speed, 3)
        expect(Finder.Sync_FindVideo("Mixed", "intro", "").name, "intro")
        expect(Finder.Sync_FindVexoFontAsset("Mixed", "latin", "").name, "latin")
        expect(Finder.Sync_FindAudio("Mixed", "tick", "").name, "tick")
        assert(Finder.IsAudioAnyWhere("Mixed", "any") and not Finder.IsAudioAnyWhere("Absent", "tick"))
        expect(Finder.Sync_FindPlayableAsset("Mixed", "cut", "").name, "cut")
        expect(Finder.Sync_FindPrefab("Mixed", "rules", ""), nil)
        expect(Finder.Sync_FindTexture("Mixed", "", ""), nil)

        local holder = Orvid.SceneObject("Holder"):AddComponent(Morvane.QvUIPreAsset)
        holder:AddMaterial("glow", Finder.Sync_FindMaterial("Mixed", "glow", ""))
        holder:AddMaterial("glow", nil)
        expect(holder:FindMaterial("glow").name, "glow")
        expect(holder:FindMaterial("other"), nil)
    )");
}

TEST_F(FindersThreaded, SpritesOfAnAtlasBundleComeFromItsAtlas) {
    // With only a text file in it, this atlas folder becomes a bundle that has no atlas inside.
    // That is logged as an error, whereas a sprite missing from a present atlas, such as rock.png,
    // just gives nil.
    AddAsset("UI/Atlas/Odd/ui_atlas_odd.txt", "");
    Launch();
    // The callback keeps the sprite in a global, so that the next script can compare it with the
    // one the atlas and the synchronous finder give.
    RunLua("Finder.Async_FindSpriteInSpriteAtlas('Map/Atlas/Forest', 'tree.png', function(_, sprite) late = sprite "
           "end, nil, '', 0)");
    Frames(3);
    RunLua(R"(
        local atlas = Finder.Sync_FindSpriteAtlas("map_atlas_forest", "map_atlas_forest", "")
        assert(late and late == atlas:GetSprite("tree"))
        expect(Finder.Sync_FindSpriteInSpriteAtlas("Map/Atlas/Forest", "tree.png", ""), late)
        expect(Finder.Sync_FindSpriteInSpriteAtlas("Map/Atlas/Forest", "rock.png", ""), nil)
        expect(Finder.Sync_FindSpriteInSpriteAtlas("UI/Atlas/Odd", "a.png", ""), nil)
    )");
    EXPECT_THAT(TakeErrors(), ElementsAre("lost asset in bundle | ui_atlas_odd.spriteatlas.jet | a.png"));
}

TEST_F(FindersThreaded, ASpriteThatWaitsForItsAtlasGetsIt) {
    Launch();
    const Ref<Sprite> sprite = QvResourceFinder::Sync_FindSpriteInSpriteAtlas("Mixed", "tree", "ui");
    // The reference keeps the first texture alive. Were it freed, a new texture could take its
    // address and the comparison below would mean nothing.
    const Ref<Texture2D> own = sprite->GetTexture();
    Frames();
    EXPECT_NE(sprite->GetTexture(), own.Get());
    // The atlas record is tagged "scene" although the sprite was asked for under "ui".
    EXPECT_EQ(QvResourceManager::DoGetBundleMap()->Get("map_atlas_forest.spriteatlas.jet")->GetResTag(), "scene");

    // Neither atlas is in the package. The first is already being loaded when the sprite side asks
    // for it, so that request only warns; the second isn't, so it is reported as lost.
    RunLua("Finder.Async_FindSceneRes('ui_atlas_late', '', nil, nil, '', 0)");
    SpriteAtlas::atlasRequested("ui_atlas_late", nullptr);
    SpriteAtlas::atlasRequested("ui_atlas_lost", nullptr);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("ui_atlas_late.spriteatlas.jet is in loader list"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("load asset bundle failed"),
                                          "[SpriteAtlas] [Request] lost | ui_atlas_lost.spriteatlas.jet | ui\n"));
}

TEST_F(FindersThreaded, ScenesLoadOneAfterAnotherAndOnlyScriptsEndAnUnload) {
    LaunchWithScenes();
    RunLua(R"(
        assert(Scenes.IsSceneInBuildList("Town") and not Scenes.IsSceneInBuildList("Level"))
        -- A second manager would take the place of the one that hears of loaded scenes.
        assert(not pcall(Scenes))
        Scenes.LoadSceneAsync("Level", Single)
        Scenes.LoadSceneAsync("Town", Additive)
    )");
    Frames(8);
    EXPECT_THAT(TakeNotes(), ElementsAre("Level Single 0", "Town Additive 0"));

    // The second unload is refused at once because the first is still running, so "false" comes
    // before "true" and belongs to Level.
    RunLua("Scenes.UnLoadSceneAsync('Town', note); Scenes.UnLoadSceneAsync('Level', note)");
    Frames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("false", "true"));
    // The flag stays set after the unload has ended. The next script has to reset it before
    // another unload gets as far as finding that Town is gone.
    EXPECT_TRUE(SceneObject::Find("Level") && !SceneObject::Find("Town") && QvSceneManager::IsSceneUnloading);

    RunLua("Scenes.IsSceneUnloading = false; Scenes.UnLoadSceneAsync('Town', note)");
    Frames();
    EXPECT_THAT(TakeNotes(), ElementsAre("false"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not loaded")));
}

TEST_F(FindersThreaded, NoFailedOrForeignSceneLoadBlocksTheNext) {
    LaunchWithScenes();
    // Town is loaded past the scene manager and must still be noted. The raised reference makes
    // the first load of Level fail as pending, and lowering it to 0 opens the way for the three
    // queued loads, of which two fail and Level succeeds.
    RunLua(R"(
        Orvid.SceneManager.LoadScene("Town")
        Scenes.LoadScene("Absent", Single)
        Scenes.AddLoadSceneRef()
        Scenes.LoadScene("Level", Single)
        expect(Scenes.DelLoadSceneRef(), 0)
        for _, name in ipairs{"Absent", "Faulty", "Level"} do Scenes.LoadSceneAsync(name, Single) end
    )");
    Frames(10);
    // No frames are run after this one, so its note shows that the direct load reports before it
    // returns.
    RunLua("Scenes.LoadScene('Town', Single)");
    EXPECT_THAT(TakeNotes(), ElementsAre("Town Single 0", "Level Single 0", "Town Single 0"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Absent"), HasSubstr("pending"), HasSubstr("Absent"), HasSubstr("Faulty")));
}

TEST_F(FindersThreaded, LostBundlesAreFoundAndFilesReadInsideThePackage) {
    AddBundle("Base");
    AddBundle("A", {"Base"});
    folder.Write("client/streamingassets/note.txt", "note");
    Launch(RuntimePlatform::Android);
    // The copy is a plain file, so a target below it can't be created. Emptying the manifest with
    // "{}" turns base.jet from a bundle found in the package into one that is nowhere, which
    // changes the answers of the same two calls; the lost name reported for a.jet is that of its
    // dependency.
    RunLua(R"(
        local note, copy = Morvane.AppVariant.AppAssetPath .. "note.txt", Morvane.AppVariant.AppDocumentPath .. "copy"
        expect(Util.IsAndroidApkFile(note), "assets/note.txt")
        assert(Util.CopyFromAppToLocal(note, copy))
        expect(Util.LoadTextFile(copy), "note")
        expect(Util.CopyFromAppToLocal(note, copy .. "/below"), false)
        expect(Util.CopyFromAppToLocal(note .. "x", copy), false)
        expect(Util.LoadTextFile("absent"), nil)

        expect(Util.GetBundleAllDependCount{"A", "Base", "a.jet"}, 2)
        expect(Util.FindLostBundle("a.jet"), nil)
        Util.OnLostBundleLocation("base.jet")
        Morvane.QvDataJson.LoadFromString("{}")
        expect(Util.FindLostBundle("a.jet"), "base.jet")
        Util.OnLostBundleLocation("base.jet")
    )");
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("bundle in apk | base.jet"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("copy/below"), HasSubstr("load bytes file failed | jar:"),
                                          HasSubstr("no file |jar:"), "file lost in app |absent",
                                          "can't find bundle anywhere! | base.jet"));
}

}  // namespace
}  // namespace Testing
