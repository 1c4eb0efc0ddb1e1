/*
 * Packs a project with an art tree and a Lua tree and checks the second set of bundles made from
 * them under streamingassets/AssetBundles. The bundles and manifests are read back as zip
 * archives; a second pack must then give the same bytes, and a misplaced variant folder must be
 * refused.
 */
#include "platform/assets/ZipArchive.h"
#include "platform/base/Files.h"
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using SecondBundlesTest = PackageTest;

TEST_F(SecondBundlesTest, ArtAndScriptsBecomeBundlesOfThePlatformFolderWithBothManifests) {
    AddBundle("Base");
    folder.Write("client/Assets/Zelkin/Art/Image/Common/icon.png", "png");
    // Hd.big and Hd.small are two variants of one bundle, image_hd. The suffix is dropped from the
    // asset's path, so both hold Image/Hd/banner.png and the text manifest lists it once.
    folder.Write("client/Assets/Zelkin/Art/Image/Hd.big/banner.png", "big");
    folder.Write("client/Assets/Zelkin/Art/Image/Hd.small/banner.png", "small");
    folder.Write("client/Assets/Zelkin/Art/Prefab/Bag/bag.prefab",
                 R"({"name": "Bag", "components": [{"type": "Orvid.UI.Image", "sprite": )"
                 R"({"asset": "Assets/Zelkin/Art/Image/Common/icon.png"}}]})");
    folder.Write("client/streamingassets/Lua/Main.lua", "return 1");
    folder.Write("client/streamingassets/Lua/Config/ItemCfg.lua", "return 2");
    Pack(RuntimePlatform::Android);

    // The pack is for Android, yet the Windows folder is written as well. Each of the two holds a
    // manifest bundle named after its folder.
    const std::string windows = folder / "out/streamingassets/AssetBundles/Windows/";
    EXPECT_EQ(ZipArchive(windows + "assetmanifest").Read("AssetManifest.txt"),
              "image_common:\n\tAssets/Zelkin/Art/Image/Common/icon.png\n"
              "image_hd:\n\tAssets/Zelkin/Art/Image/Hd/banner.png\n"
              "lua/lua:\n\tAssets/Lua/Main.lua.bytes\n"
              "lua/lua_config_i:\n\tAssets/Lua/Config/ItemCfg.lua.bytes\n"
              "prefab_bag:\n\tAssets/Zelkin/Art/Prefab/Bag/bag.prefab\n");
    const std::string manifest = ZipArchive(windows + "Windows").Read("AssetBundleManifest.asset");
    EXPECT_THAT(manifest, HasSubstr(R"("prefab_bag":["image_common"])"));
    EXPECT_THAT(manifest, HasSubstr(R"("variants":["image_hd.big","image_hd.small"])"));
    // The path inside is the same in both variants, so only the content tells which one was
    // opened.
    EXPECT_EQ(ZipArchive(windows + "image_hd.small").Read("Assets/Zelkin/Art/Image/Hd/banner.png"), "small");
    EXPECT_EQ(ZipArchive(windows + "lua/lua_config_i").Read("Assets/Lua/Config/ItemCfg.lua.bytes"), "return 2");
    EXPECT_TRUE(IsFile(folder / "out/streamingassets/AssetBundles/Android/Android"));

    const std::string first = ReadFile(folder / "out/package.zip");
    Pack(RuntimePlatform::Android);
    EXPECT_TRUE(first == ReadFile(folder / "out/package.zip"));

    // Here the suffix is on A.b, which has the folder C below it, so it cannot name a variant.
    folder.Write("client/Assets/Zelkin/Art/A.b/C/x.txt", "");
    EXPECT_THAT(ErrorOf([&] { Pack(); }), HasSubstr("only the last folder may name a variant"));
}

}  // namespace
}  // namespace Testing
