// What works without a running client: names, the manifest's records, the disguises and the history files.
#include "platform/base/Files.h"
#include "resource/DependencyNumbers.h"
#include "resource/QvDataFile.h"
#include "resource/QvResource.h"
#include "resource/QvResourceBundleRule.h"
#include "resource/QvResourceUtil.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;
using namespace std::string_literals;
using ResourceNames = EngineTest;

// Checks the rules that need no package: how paths and scripts map to bundle names, how manifest
// records are queried and saved, how dependency lists are ordered, how data is disguised and how
// request history is written. Inputs are mostly literal and set against exact results, because
// names and bytes have to agree with files made elsewhere. Where a test works on shared static
// data, such as the rule table or the manifest, its steps build on one another and their order
// matters.
TEST_F(ResourceNames, PathsBecomeBundleNames) {
    // The extension flag changes more than the ending: a trailing slash becomes an underscore with
    // it and is trimmed without it. A leading slash keeps a path from counting as an atlas, and a
    // name that already ends in .jet comes back untouched, capitals included.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"UI/Atlas/Common", true, "ui_atlas_common.spriteatlas.jet"},
        {"Map\\Atlas\\Forest", false, "map_atlas_forest.spriteatlas"},
        {"Units/Hero Main/", true, "units_hero_main_.jet"},
        {"Units/Hero Main/", false, "units_hero_main"},
        {"/UI/Atlas/A", true, "ui_atlas_a.jet"},
        {"Kept As/Is.jet", false, "Kept As/Is.jet"},
        {"ÄÖ", false, "äö"},
        {"", true, ".jet"},
        {"__", false, ""}};
    for (const auto& [path, withExtension, name] : cases)
        EXPECT_EQ(QvResourceUtil::FormatBundleNameByPath(path, withExtension), name);
}

TEST_F(ResourceNames, TheScriptsRuleTableIsTriedInItsOwnOrder) {
    // A window script is grouped by the first three letters after an ignored prefix: WndBagItem
    // loses Wnd and gives "bag", wndchild_item loses wndchild_ and gives "ite". A script without a
    // folder goes to lua.jet.
    const std::pair<const char*, const char*> cases[] = {{"lapp/ui/wnd/WndBagItem.lua", "lua_lapp_ui_wnd_bag.jet"},
                                                         {"lapp/ui/wnd/wndchild_item", "lua_lapp_ui_wnd_ite.jet"},
                                                         {"lapp/models/hero/skin/a.lua", "lua_lapp_models_hero.jet"},
                                                         {"system/net/a.lua", "lua_system.jet"},
                                                         {"main.lua", "lua.jet"},
                                                         {"other/a.lua", "lua_other.jet"}};
    for (const auto& [path, name] : cases) EXPECT_EQ(QvResourceBundleRule::GetBundleName(path), name);
    // Changed rules take effect at once: other/a moves from lua_other.jet to lua.jet, and system/a
    // gets a bundle of its own. With the ignored prefixes cleared, WndBag is cut to "wnd" instead
    // of "bag".
    RunLua(R"(
        local Rule = Morvane.QvResourceBundleRule
        Rule.SetBuildRule("lua", 2)
        Rule.SetBuildRule("lua_system", 1)
        Rule.SetBuildRule("lua_auto_conf", 7)
        Rule.IgnoreFileLikes:Clear()
        expect(Rule.GetBundleName("other/a"), "lua.jet")
        expect(Rule.GetBundleName("system/a"), "lua_system_a.lua.jet")
        expect(Rule.GetBundleName("auto/conf/a"), "lua_auto_conf.jet")
        expect(Rule.GetBundleName("lapp/ui/wnd/WndBag"), "lua_lapp_ui_wnd_wnd.jet")
    )");
}

TEST_F(ResourceNames, TheManifestAnswersQueriesAndIsSavedWithEveryKey) {
    // Set in a script of its own because the next one is full of braces, which the formatter would
    // take for fields.
    RunLua(fmt::format("path = '{}'", folder / "saved.json"));
    // Before a manifest is loaded, files and zips count as existing but don't match. Afterwards
    // both entries for g/a are kept, and an equal hash is enough for a match. Setting g/b again
    // updates the same record, and a file without an extract record passes the size check.
    RunLua(R"(
        local Json = Morvane.QvDataJson
        assert(Json.appVer == nil and Json.IsFileExist("x") and Json.IsZipExist("x") and not Json.IsFileDataMatch("x", "", ""))
        Json.LoadFromString[[{"resKey": "key", "other": 1, "zips": [{"name": "z"}],
            "files": [{"name": "g/a", "hash": "old"}, {"name": "g/a", "hash": "h", "data": "d"}], "extracts": [{"name": "g/e"}]}]]
        assert(Json.IsZipExist("z") and Json.IsFileExist("g/a") and not Json.IsFileExist("g/e") and #Json.files == 2)
        assert(Json.IsFileDataMatch("g/a", "h", "x") and Json.IsFileDataMatch("g/a", "old", "d") and not Json.IsFileDataMatch("g/a", "", ""))

        Json.LoadExtractString(Json.jsonStr)
        local added = Json.SetExtractFileInfo("g/b", "", 1, "", "", 0, 0, 0)
        expect(Json.SetExtractFileInfo("g/b", "", 2, "", "", 0, 0, 0), added)
        assert(#Json.GetSubPathFileInfos("g") == 3 and Json.GetSubPathFileInfos("7") == nil)
        assert(Json.IsFileExtractSize("g/b", 2) and not Json.IsFileExtractSize("g/b", 1) and Json.IsFileExtractSize("g/c", 1))

        Json.Clear()
        assert(not Json.isLoad and Json.IsLocalFileExist("g/b"))
        Json.files:Add(added)
        Json.SaveToFile(path)
    )");
    // Written out in full, as unset keys must be saved with their defaults. The resKey has
    // survived Clear, and the size of 2 comes from the second call for g/b.
    EXPECT_EQ(
        ReadFile(folder / "saved.json"),
        R"({"appVer":"","resVer":"","resKey":"key","resTime":"","restart":0,"fileCount":0,"firstCount":0,"dataTotalSize":0,)"
        R"("partId":0,"partValue":0,"targetValue":0,"updateType":0,"zips":[],"files":[{"name":"g/b","data":"","hash":"",)"
        R"("size":2,"lang":"","index":0,"partId":0,"partValue":0,"groupId":0}],"extracts":[]})");
}

// The lists are made from those below them; they must read as the manifest's walk, whichever bundle is asked first.
TEST_F(ResourceNames, DependencyNumbersReadAsTheManifestsWalk) {
    // The shapes hold a dependency listed twice and one shared by several bundles, then a loop
    // between a and c, then a bundle that needs itself and a name without an entry.
    const std::map<std::string, std::vector<std::string>> shapes[] = {
        {{"top", {"left", "right", "left"}}, {"left", {"base"}}, {"right", {"base", "side"}}, {"side", {"base"}}},
        {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d", "a"}}, {"e", {"c"}}, {"f", {"d", "e"}}},
        {{"x", {"x", "y"}}, {"y", {"lost"}}, {"z", {"y", "x"}}},
    };
    // Keeps the order of the names, so the comparison covers the order of the dependencies as well
    // as their set.
    const auto numbersOf = [](const std::vector<std::string>& names) {
        std::vector<int> numbers;
        for (const std::string& name : names) numbers.push_back(QvResource::NumberOfName(name));
        return numbers;
    };
    for (const auto& shape : shapes) {
        for (const std::string& first : {shape.begin()->first, shape.rbegin()->first, "lost"s}) {
            // Made anew for each starting bundle, so that lists worked out for one start can't
            // help the next.
            const Ref<AssetBundleManifest> manifest = New<AssetBundleManifest>();
            manifest->dependencies = shape;
            DependencyNumbers numbers(manifest);
            // The list itself isn't looked at. Asking for it first decides which other lists are
            // already made when the loop below reads them.
            std::ignore = numbers.Of(QvResource::NumberOfName(first));
            for (const auto& [name, direct] : shape) {
                EXPECT_EQ(*numbers.Of(QvResource::NumberOfName(name)), numbersOf(manifest->GetAllDependencies(name)))
                    << name << " after " << first;
            }
            // An unknown bundle has an empty list, not a missing one, so the result can be
            // dereferenced.
            EXPECT_THAT(*numbers.Of(QvResource::NumberOfName("unknown")), IsEmpty());
        }
    }

    const Ref<AssetBundleManifest> chain = New<AssetBundleManifest>();
    // A walk that called itself for each link would go 3000 levels deep here.
    for (int i = 1; i <= 3000; ++i) chain->dependencies[fmt::format("n{}", i)] = {fmt::format("n{}", i - 1)};
    // The object made here is gone at the end of the line, so the list has to stay valid without
    // it.
    const DependencyNumbers::Numbers top = DependencyNumbers(chain).Of(QvResource::NumberOfName("n3000"));
    EXPECT_EQ(*top, numbersOf(chain->GetAllDependencies("n3000")));
}

// Packages that have shipped depend on these values.
TEST_F(ResourceNames, TheDisguiseIsFixedAndCountsCharacters) {
    EXPECT_EQ(QvDataFile::BundleName2DataName("res"), "3/30656ce9d08a521ffdef4bca767db062");
    // The length of 9 and three of the letters add up to 328, which wraps to 72 in a byte.
    EXPECT_EQ(QvDataFile::BundleName2EncryptKey("lua_a.jet"), static_cast<uint8_t>(9 + 'a' + 'j' + 't'));
    // Five characters but six bytes in UTF-8, so a length in bytes would give another key. The
    // same holds for the offset below, with 7 characters in 10 bytes.
    EXPECT_EQ(QvDataFile::BundleName2EncryptKey("lua_é"), 5);
    EXPECT_EQ(QvDataFile::GetEncryptOffset("ééé.jet"), 28u);
    // The suffix s keeps the two zero bytes, at which a plain literal would be cut off.
    EXPECT_EQ(AbAssetUtil::EncodeAbBytes("folder/ab.jet", "body").substr(17), ";8\0\0body"s);

    std::string content = "0123456789abc", buffer = "..............";
    QvDataMemoryStream stream(std::string(content.size(), '\0'), 0x55);
    stream.WriteAt(0, content);
    // From position 3 of 13 bytes there are 10 left, fewer than the 13 the buffer has room for.
    // The read stops there and leaves the bytes around it alone, and the text comes back as it was
    // written.
    EXPECT_EQ(stream.ReadAt(3, std::span(buffer).subspan(1)), 10u);
    EXPECT_EQ(buffer, ".3456789abc...");

    content = "aaaxaa";
    // A replacement can take part in the next match: "aaa" becomes "baa" and then "bba". The last
    // pair stays as it is.
    QvDataEncryptHelper::BlockReplace(content, "aa", "ba", 9);
    EXPECT_EQ(content, "bbaxaa");
}

TEST_F(ResourceNames, HistoryIsAppendedAsUtf16OnDevelopmentPlatformsOnly) {
    for (const RuntimePlatform platform : {RuntimePlatform::WindowsPlayer, RuntimePlatform::IPhone}) {
        settings.platform = platform;
        // The platform is changed in the settings first and the restart follows, so that the new
        // one applies to the calls below.
        Restart();
        const std::string history = AppVariant::AppDocumentPath() + "BundleRequestHistory.txt";
        QvResourceUtil::SaveBundleRequestList("dropped", false);
        // An empty name with the flag set starts the file over, which is why "dropped" doesn't
        // appear in it.
        QvResourceUtil::SaveBundleRequestList("", true);
        // Only the part after the last slash is written, so x/é is stored as é, and the empty name
        // adds no line.
        for (const char* name : {"x/é", "", "b"}) QvResourceUtil::SaveBundleRequestList(name, false);
        // The expected text starts with the byte order mark and has two bytes per character. It is
        // split before the digit 0 because "\0" followed by it would be read as one longer escape.
        EXPECT_EQ(IsFile(history) ? ReadFile(history) : "none", platform == RuntimePlatform::IPhone
                                                                    ? "none"
                                                                    : "\xFF\xFE\xE9\0\t\0"
                                                                      "0\0\n\0b\0\t\0"
                                                                      "0\0\n\0"s);
    }
}

}  // namespace
}  // namespace Testing
