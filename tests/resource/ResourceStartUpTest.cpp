// Start-up from a package, and where bundles are found.
#include "core/AppVariant.h"
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "resource/QvDataFile.h"
#include "resource/QvResourceManager.h"
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

using namespace Morvane;

// Starts the engine from a package and checks, mostly through Lua, which copy of a bundle answers
// a find. A test adds its bundles, sets options or arguments, packs or launches, then reads the
// results and drains the logged errors. Settings and update files have to be in place before the
// start that is meant to see them. An updated bundle is zipped in the test folder first and then
// turned into a data file at the local data path, where it competes with the packaged one.
class ResourceStartUpThreaded : public PackageTest {
protected:
    // Puts a data file of that bundle into the update folder.
    void WriteUpdate(const std::string& bundleName, const std::map<std::string, std::string>& files) {
        const std::string bundle = folder.Write(bundleName, BuildZip(files, Compression::Deflate));
        QvDataFile::BuildDataFile(bundle, QvDataFile::GetDataLocalPath(bundleName));
    }
};

TEST_F(ResourceStartUpThreaded, EveryStorageFormOpensOnEveryPlatform) {
    folder.Write("lua_dev/Lua/lapp/Tool.lua", "return 'tool'");
    for (const char* bundle : {"Plain", "Video/Intro", "My_lua_data"}) AddBundle(bundle);
    for (const auto platform : {RuntimePlatform::WindowsPlayer, RuntimePlatform::IPhone, RuntimePlatform::Android}) {
        Launch(platform);
        RunLua(R"(
            expect(require("lapp.Tool"), "tool")
            expect(Util.GetAllLuaPathInBundle("lua_lapp.jet")[0], "lapp.tool")
            for _, path in ipairs{"Plain", "Video/Intro", "My_lua_data"} do
                expect(Finder.Sync_FindTextAsset(path, "it", "ui").text, path)
                Manager.DoClearBundlesGroup(Mode.ForceClear, "ui", true)
                Finder.Async_FindTextAsset(path, "it.txt", note, nil, "later", 0)
            end
        )");
        // The group is cleared between the two finds, so the asynchronous one does not lean on
        // what the synchronous one left loaded. Its callbacks come in request order, and the
        // bundle file name is the path in lower case with the slash as an underscore:
        // "Video/Intro" becomes "video_intro.jet".
        Frames(6);
        EXPECT_THAT(TakeNotes(), ElementsAre("1 Plain Plain plain.jet", "1 Video/Intro Intro video_intro.jet",
                                             "1 My_lua_data My_lua_data my_lua_data.jet"));
    }

    EXPECT_EQ(ReadFile(DataFileOf("video_intro.jet")), ReadFile(folder / "out/bundles/video_intro.jet"));
    // Here 29 bytes stand before the unchanged bundle, so the comparison starts at offset 29. The
    // data file of video_intro.jet has nothing in front, and that of my_lua_data.jet does not
    // begin with the zip signature.
    EXPECT_EQ(ReadFile(DataFileOf("plain.jet")).substr(29), ReadFile(folder / "out/bundles/plain.jet"));
    EXPECT_FALSE(ReadFile(DataFileOf("my_lua_data.jet")).starts_with("PK"));
    EXPECT_THAT(DataFileOf("video_intro.jet"), HasSubstr("/g/"));
    EXPECT_THAT(DataFileOf("lua.jet"), testing::Not(HasSubstr("/g/")));
}

TEST_F(ResourceStartUpThreaded, TheResModeReadsPlainBundleFiles) {
    AddBundle("A");
    settings.arguments = {"-respath", folder / "out/bundles/"};
    Pack();
    // With the packed data gone, "A" can only come from the folder given by -respath.
    std::filesystem::remove_all(folder / "out/streamingassets/data");
    StartPackage();
    RunLua(R"(
        expect(Finder.Sync_FindTextAsset("A", "it", "").text, "A")
        expect(Finder.Sync_FindTextAsset("B", "it", ""), nil)
    )");
    EXPECT_THAT(TakeErrors(), ElementsAre("bundle lost in bundlesRoot | " + folder / "out/bundles/b.jet",
                                          "load asset bundle failed | b.jet"));
}

TEST_F(ResourceStartUpThreaded, TheUpdateFolderOverridesThePackageUnlessThatIsNewer) {
    AddBundle("A");
    options = {.appVersion = "1.2.0", .resVersion = "35"};
    Launch();
    // The package is 1.2.0 with resources 35. Parts compare as numbers: 1.10.0-100 is kept, though
    // as text both halves would sort lower. A higher app version does not make up for older
    // resources (2.0.0-34), and a record without three numeric parts and a resource number is
    // dropped.
    const std::pair<const char*, bool> cases[] = {{"1.2.0-35", true},
                                                  {"\xEF\xBB\xBF"
                                                   "1.2.0-35\r\n",
                                                   true},
                                                  {"1.10.0-100", true},
                                                  {"1.2.0.1-35", true},
                                                  {"1.2.0-34", false},
                                                  {"2.0.0-34", false},
                                                  {"9.9-35", false},
                                                  {"1.2.0", false},
                                                  {"", false},
                                                  {"x.y.z-35", false}};
    for (const auto& [record, isKept] : cases) {
        // Both bundles are written again for each record, so no case depends on what the previous
        // start left in the update folder.
        WriteUpdate("a.jet", {{"it.txt", "updated"}});
        WriteUpdate("res", {{"AssetBundleManifest.asset", R"({"type": "Orvid.AssetBundleManifest"})"}});
        WriteFile(AppVariant::AppUpdateDataPath() + "setup.dat", record);
        StartPackage();
        EXPECT_EQ(RunLua<std::string>("return Finder.Sync_FindTextAsset('A', 'it', '').text"), isKept ? "updated" : "A")
            << record;
        // The manifest written above has no dependencies, so an empty map shows that it came from
        // the update folder too.
        EXPECT_EQ(QvResourceManager::RES_MANIFEST->dependencies.empty(), isKept) << record;
    }
}

TEST_F(ResourceStartUpThreaded, StartUpStopsWithoutItsManifests) {
    const std::string dataJson = folder / "out/streamingassets/data/data.json";
    Pack();
    WriteFile(dataJson, R"({"files": 3})");
    EXPECT_FALSE(TryStart());
    std::filesystem::remove(dataJson);
    EXPECT_FALSE(TryStart());
    // data.json is still gone at this start, yet the errors end with the bundle "res" and add no
    // further line about data.json.
    WriteFile(DataFileOf("res"), "damaged");
    EXPECT_FALSE(TryStart());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("data.json, at files"), HasSubstr(dataJson),
                                          HasSubstr("cannot open"), "lost bundle | res"));

    Close();
    Pack(RuntimePlatform::Android);
    std::map<std::string, std::string> entries;
    const ZipArchive package(settings.dataPath);
    // The Android package is one zip, so dropping an entry means copying the others and writing
    // the archive anew.
    for (const std::string& name : package.Names()) entries[name] = package.Read(name);
    entries.erase("assets/data/data.json");
    WriteFile(settings.dataPath, BuildZip(entries, Compression::None));
    EXPECT_FALSE(TryStart());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("load data json failed | " + settings.streamingAssetsPath + "/data/data.json"));
}

TEST_F(ResourceStartUpThreaded, TheEditorModeLoadsNothingAndSaysSo) {
    StartPackage();
    RunLua(R"(
        expect(Manager.RES_MANIFEST, nil)
        expect(Finder.Sync_FindPrefab("A", "it", ""), nil)
        Finder.Async_FindPrefab("UI/A.prefab", "it", note, nil, "", 0)
        Finder.Async_FindSceneRes("B", "", note, nil, "", 0)
    )");
    // Neither callback runs inside its own call; both arrive with nil in later frames, the prefab
    // with code -1 and the scene with 1.
    EXPECT_THAT(TakeNotes(), IsEmpty());
    Frames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("-1 nil A", "1 nil B"));
}

TEST_F(ResourceStartUpThreaded, ARefusedSourceLeavesTheOldDataFile) {
    const std::string dataFile = folder.Write("data-file", "old"), empty = folder.Write("empty.jet", "");
    // A refused source gives 0, for an empty file as for an absent one, and the target keeps its
    // content.
    EXPECT_EQ(QvDataFile::BuildDataFile(empty, dataFile) + QvDataFile::BuildDataFile("absent.jet", dataFile), 0u);
    EXPECT_EQ(ReadFile(dataFile), "old");
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("file size = 0 | " + empty, "file not found | absent.jet"));
}

}  // namespace
}  // namespace Testing
