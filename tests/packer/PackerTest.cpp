/*
 * Runs the packer over small projects written to a temporary tree, partly in-process and partly as
 * the lumo-pack program in a shell. The tests compare whole packages byte by byte, match the start
 * of error messages, and check that a refused pack leaves the target folder as it was. Steps
 * within a test build on one another through the shared folder, so files added or removed early
 * decide what later packs see.
 */
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "tests/support/PackageTest.h"
#include "tests/support/Shell.h"

namespace Testing {
namespace {

using namespace Orvid;
using PackerTest = PackageTest;

// Packs the same project by two routes: in-process over an earlier package, and by the program
// into a new folder. Equal zips mean that neither what lay in the output folder before nor the
// process that packs has any effect on the bytes.
TEST_F(PackerTest, TheSameProjectGivesTheSameBytes) {
    AddBundle("Base");
    AddBundle("Old", {"Base"});
    Pack(RuntimePlatform::Android);
    // The packer did not make this file, yet it lies in the output folder. The second pack
    // replaces the package around it and must keep it, which IsFile checks below.
    const std::string saved = folder.Write("out/persistent/saved", "");
    // The first package holds a bundle for Old. If the second pack carried it over, its zip would
    // differ from the one in "again", which never saw that folder.
    std::filesystem::remove_all(folder / "client/Assets/Res/Old");
    AddBundle("UI/Bag", {"Base"});
    Pack(RuntimePlatform::Android);

    // Zip entries carry local times, so running in another time zone would bring out any clock
    // value that got into the archive.
    const std::string command = fmt::format("TZ=Asia/Tokyo '{}' '{}' '{}' --android", ProgramPath("lumo-pack"),
                                            folder.Path(), folder / "again");
    ASSERT_EQ(Shell(command).status, 0);
    EXPECT_TRUE(ReadFile(folder / "out/package.zip") == ReadFile(folder / "again/package.zip"));
    EXPECT_TRUE(IsFile(saved));
    // A bundle is named after its folder, in lower case and with the slash as an underscore:
    // UI/Bag becomes ui_bag.jet.
    EXPECT_THAT(ZipArchive(folder / "out/bundles/res").Read("AssetBundleManifest.asset"),
                HasSubstr(R"("ui_bag.jet":["base.jet"])"));
}

// Each case adds one faulty file to an otherwise good project, packs, and removes the file again,
// so that the next case fails for its own reason alone.
TEST_F(PackerTest, AFaultyProjectIsAnErrorThatNamesTheFile) {
    AddBundle("A", {"B"});
    AddBundle("B");
    // The reference spells a/IT.txt in other case than the folder A. The expected error is the
    // cycle and not a missing asset, so references are looked up without regard to case.
    const std::string needsA = R"({"texture": {"asset": "Assets/Res/a/IT.txt"}})",
                      needsLost = R"([{"x": {"asset": "a/lost.png"}}])";
    // Each row holds a path, the file's content and the start of the message. Errors inside a
    // scene or prefab add the object's path after "at"; an unnamed root gives an empty path, hence
    // the two spaces in "at  > Orvid.UI.Rect".
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"client/Assets/Res/B/m.mat", needsA, "B/m.mat: it closes a dependency cycle: a.jet > b.jet > a.jet"},
        {"client/Assets/Res/A/s.scene", needsLost, "A/s.scene: there is no asset \"a/lost.png\""},
        {"client/Assets/Scenes/s.scene", needsLost, "s.scene: there is no asset \"a/lost.png\""},
        {"client/Assets/Res/A/cut.prefab", "{", "A/cut.prefab: "},
        {"client/Assets/Res/A/IT.txt", "", "A/it.txt: another file differs from it only in case"},
        {"client/Assets/Res/UI/Atlas/Bag/a.png", "", "UI/Atlas/Bag/a.png: there is no \"ui_atlas_bag.atlas\""},
        {"client/Assets/Res/Luau/a.txt", "", "Luau/a.txt: its bundle luau.jet would count as one of scripts"},
        {"lua_dev/Lua/other/Main.lua", "", "other/Main.lua: it cannot be told from main.lua"},
        {"client/Assets/Res/A/kind.prefab", R"({"name": "Bag", "components": [{"type": "Orvid.UI.Rekt"}]})",
         "A/kind.prefab, at Bag: unknown type \"Orvid.UI.Rekt\""},
        {"client/Assets/Res/A/field.prefab",
         R"({"name": "Bag", "components": [{"type": "Orvid.UI.Rect", "sizeDelat": [1, 2]}]})",
         "A/field.prefab, at Bag > Orvid.UI.Rect: Orvid.UI.Rect has no stored field \"sizeDelat\""},
        {"client/Assets/Scenes/type.scene", R"({"components": [{"type": "Orvid.UI.Rect", "sizeDelta": "wide"}]})",
         "Scenes/type.scene, at  > Orvid.UI.Rect > sizeDelta: expected"},
        {"client/Assets/Res/A/ref.prefab",
         R"({"children": [{"name": "Icon"}], "components": [{"type": "Orvid.UI.Button",
            "targetGraphic": {"ref": "Icon", "type": "Orvid.UI.Image"}}]})",
         "A/ref.prefab, at  > Orvid.UI.Button > targetGraphic: \"Icon\" has no Orvid.UI.Image"},
        {"client/Assets/player.json", R"({"startscene": "Start"})",
         "player.json: PlayerSettings has no stored field \"startscene\""}};
    // The row for player.json overwrites the project's own file and the loop then deletes it. That
    // row must stay last, and the content saved here is written back before the checks that
    // follow.
    const std::string playerFile = ReadFile(folder / "client/Assets/player.json");
    for (const auto& [path, content, message] : cases) {
        const std::string file = folder.Write(path, content);
        EXPECT_THAT(ErrorOf([&] { Pack(); }), testing::StartsWith(message));
        // No pack in this test has succeeded so far, so an out folder could only be the remains of
        // a failed one.
        EXPECT_FALSE(std::filesystem::exists(folder / "out"));
        std::filesystem::remove(file);
    }
    folder.Write("client/Assets/player.json", playerFile);
    // Packing into client would put the output among the sources it is made from, so the target is
    // refused.
    EXPECT_THAT(ErrorOf([&] { Packer::Pack(folder.Path(), folder / "client"); }), HasSubstr("the project's own files"));
    const std::string notFolder = folder.Write("notes.txt", "mine");
    EXPECT_THAT(ErrorOf([&] { Packer::Pack(folder.Path(), notFolder); }), HasSubstr("notes.txt: it is not a folder"));
    EXPECT_EQ(ReadFile(notFolder), "mine");
    // Error output is folded into standard output by 2>&1, so that the message can be matched
    // along with the exit status.
    const ShellResult noProject =
        Shell(fmt::format("'{}' '{}' '{}' 2>&1", ProgramPath("lumo-pack"), folder / "lua_dev", folder / "out"));
    EXPECT_EQ(noProject.status, 1);
    EXPECT_THAT(noProject.output, HasSubstr("lua_dev: it is no project, for it has no client/Assets/player.json"));
}

TEST_F(PackerTest, AFailedPackLeavesTheEarlierPackageWholeAndSaysSo) {
    AddBundle("Base");
    const std::string pack =
        fmt::format("'{}' '{}' '{}' 2>&1", ProgramPath("lumo-pack"), folder.Path(), folder / "out");
    const ShellResult first = Shell(pack);
    ASSERT_EQ(first.status, 0) << first.output;
    // Size and time differ between runs and are matched by pattern. The counts include bundles
    // that the fixture brings along, as only Base is added here.
    EXPECT_THAT(first.output, testing::MatchesRegex("packed 4 bundles, 5 assets, [0-9]+ bytes in [0-9.]+ s into .*\n"));
    const std::string earlier = ReadFile(folder / "out/bundles/base.jet");
    EXPECT_THAT(ErrorOf([&] { Packer::Pack(folder / "out", folder / "again"); }),
                HasSubstr("out: it is a package, not a project"));

    // The prefab's root has no name, so the message has nothing between "at" and the colon.
    AddAsset("Base/broken.prefab", R"({"components": [{"type": "Nowhere"}]})");
    const ShellResult failed = Shell(pack);
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.output, HasSubstr("Base/broken.prefab, at : unknown type \"Nowhere\""));
    EXPECT_THAT(failed.output, HasSubstr("holds what it held before"));
    EXPECT_TRUE(ReadFile(folder / "out/bundles/base.jet") == earlier);
    // The working folder must be gone after a failure too, not only after a finished pack.
    EXPECT_FALSE(std::filesystem::exists(folder / "out/.packing"));

    // A folder that no package left is not replaced.
    std::filesystem::remove(folder / "client/Assets/Res/Base/broken.prefab");
    // With the broken prefab removed the project packs again, so the refusal below can only come
    // from what lies in the target folder.
    folder.Write("mine/Assets/notes.txt", "mine");
    EXPECT_THAT(ErrorOf([&] { Packer::Pack(folder.Path(), folder / "mine"); }), HasSubstr("Assets: it is in the way"));
    EXPECT_EQ(ReadFile(folder / "mine/Assets/notes.txt"), "mine");
    // The refusal has to come before any output is written, or bundles would appear beside the
    // foreign files.
    EXPECT_FALSE(std::filesystem::exists(folder / "mine/bundles"));
}

}  // namespace
}  // namespace Testing
