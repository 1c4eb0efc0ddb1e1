/*
 * Encodes small pictures, writes them with shaders, materials and atlases below the test's Res
 * folder, loads them back, and compares pixels, sprites or error messages. The picture tests need
 * no screen and are plain tests; the others share RenderAssets, whose Write fills the folder and
 * whose LoadAsset reads it through one library. A scene file reaches that library through the
 * assets hook, so the hook must be set before Load.
 */
#include "platform/assets/AssetLibrary.h"
#include "platform/render/SpriteAtlas.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// Blue, with a red top-left quarter.
Picture MarkedPicture() {
    Picture picture(32, 32, Blue);
    // Row 0 is the bottom one, so pasting 16 rows at y = 16 fills the top: x 0 to 15, y 16 to 31.
    picture.Paste(Picture(16, 16, Red), 0, 16);
    return picture;
}

TEST(Pictures, SurviveBothFormatsTheRightWayUp) {
    Picture picture = MarkedPicture();
    // This corner lies in the blue part and is compared by its alpha alone. Only the first PNG
    // keeps the 100; the PNG without alpha and the JPEG come back as 255.
    picture.At(31, 0).a = 100;
    const std::pair<std::string, uint8_t> cases[] = {
        {picture.EncodePng(), 100}, {picture.EncodePng(false), 255}, {picture.EncodeJpeg(90), 255}};
    for (const auto& [bytes, alpha] : cases) {
        const Picture decoded = Picture::Decode(bytes);
        // The tolerance of 6 allows for JPEG's losses, and both samples lie well inside their
        // areas. A picture turned upside down would swap the two colours.
        EXPECT_THAT(decoded.At(4, 28), IsColor(Red, 6));
        EXPECT_THAT(decoded.At(4, 4), IsColor(Blue, 6));
        EXPECT_EQ(decoded.At(31, 0).a, alpha);
    }
}

TEST(Pictures, AreStoredTopRowFirst) {
    // A PNG file of a red pixel above a blue one.
    constexpr char File[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02"
        "\x08\x02\x00\x00\x00\x16\xe3\x21\x70\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\x00\x02"
        "\xff\x01\x08\x00\x01\xff\xd9\x90\xbb\x35\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // The bytes contain zeros, so the length is given outright, less the zero that ends the
    // literal.
    const Picture picture = Picture::Decode({File, sizeof File - 1});
    EXPECT_THAT((std::array{picture.At(0, 1), picture.At(0, 0)}), ElementsAre(Red, Blue));
}

TEST(Pictures, StartBlankAlsoInMemoryThatHeldAnotherPicture) {
    constexpr int Side = 1024;
    // The first round leaves a megapixel of red in freed memory, which the second may receive
    // again; a default fill that was skipped would then show as red.
    for (const Color32 fill : {Color32(Red), Color32()}) {
        const Picture picture(Side, Side, fill);
        const Color32* pixel = picture.Data();
        EXPECT_TRUE(std::all_of(pixel, pixel + Side * Side, [&](Color32 each) { return each == fill; }));
    }
}

class RenderAssets : public ScreenTest {
protected:
    template <class T>
    Ref<T> LoadAsset(std::string_view path) {
        // Built at the first load and kept for the rest of the test, so that separate calls share
        // one library.
        if (!library) library.emplace(FileTree::OfFolder(folder / "Res"));
        return library->Load(path, AssetLibrary::Naming::Path, ClassOf<T>()).template As<T>();
    }
    void Write(const std::string& path, std::string_view content) { folder.Write("Res/" + path, content); }

    std::optional<AssetLibrary> library;
};

TEST_F(RenderAssets, AFaultyFileGivesAnErrorAndNoObject) {
    const std::string png = MarkedPicture().EncodePng(), jpeg = MarkedPicture().EncodeJpeg(90);
    std::string flipped = png;
    // XOR with a value other than zero changes the byte whatever it was. The place lies ahead of
    // the closing 12-byte IEND chunk, so the file keeps its length and its end, and only a check
    // of the data can find the damage.
    flipped[png.size() - 30] ^= 0x55;
    const std::array<std::string, 3> cases[] = {
        {"short.png", png.substr(0, png.size() - 30), "bad PNG"},
        {"flipped.png", flipped, "bad PNG"},
        {"short.jpg", jpeg.substr(0, jpeg.size() - 20), "bad JPEG"},
        {"header.jpg", jpeg.substr(0, 10), "bad JPEG"},
        {"empty.png", "", "neither"},
        {"typo.shader", "#pragma name Typo\nvec4 Shade() { return colour; }", "0:2"},
        {"idle.shader", "", "does not compile"},
        {"blend.shader", "#pragma blend softly", "no blend mode"},
        {"lost.mat", R"({ "shader": "Nowhere" })", "no built-in shader"},
        {"lost.atlas", R"({ "sprites": [ { "asset": "nowhere.png" } ] })", "nowhere.png"},
    };
    for (const auto& [path, content, message] : cases) Write(path, content);
    for (const auto& [path, content, message] : cases) {
        const std::string error = ErrorOf([this, &path = path] { LoadAsset<Asset>(path); });
        EXPECT_THAT(error, testing::AllOf(HasSubstr(path), HasSubstr(message)));
    }
    // Would also count parts made before the fault was met, such as a material whose shader is
    // missing.
    EXPECT_EQ(Asset::LiveCount(), 0);
}

TEST_F(RenderAssets, ASceneDrawsSpritesAndMaterialsFromFiles) {
    Write("mark.png", MarkedPicture().EncodePng());
    Write("mark.png.json", R"({ "pivot": [0, 0], "border": [1, 2, 3, 4], "pixelsPerUnit": 1, "filterMode": "Point" })");
    Write("tint.shader",
          "uniform float _Green;\nvec4 Shade() { return texture(_MainTex, uv) * _Color + vec4(0, _Green, 0, 0); }");
    Write("tint.mat", R"({ "shaderAsset": { "asset": "tint.shader" }, "floats": { "_Green": 0.2 },
                           "vectors": { "_Color": [0.4, 1, 1, 1] } })");
    EXPECT_EQ(LoadAsset<Sprite>("mark.png")->Border(), Vector4(1, 2, 3, 4));
    // Lends the scene loader this library. The lambda uses library unchecked, which holds because
    // LoadAsset above has already built it.
    assets = [this](const std::string& path, const ClassInfo& wanted) {
        return library->Load(path, AssetLibrary::Naming::Path, wanted);
    };
    AddPixelCamera();
    SceneObject& original = Load(R"({ "name": "Mark", "components": [ { "type": "Orvid.SpriteRenderer",
        "sprite": { "asset": "mark.png" }, "sharedMaterial": { "asset": "tint.mat" } } ] })");
    Object::Instantiate(original)->GetTransform().SetPosition({32, 32, 0});
    Frames();
    // The shader multiplies by _Color and adds 0.2 of green. The original's top-left pixel is red:
    // 255 * 0.4 = 102, then 0.2 * 255 = 51. The copy, moved by 32, ends at x = 63, and its lowest
    // row, 32, is blue: 0, 51, 255.
    EXPECT_THAT(Pixel(0, 31), IsColor({102, 51, 0}));
    EXPECT_THAT(Pixel(63, 32), IsColor({0, 51, 255}));
}

TEST_F(RenderAssets, AnAtlasKeepsEverySpriteApartFromItsNeighbours) {
    std::vector<Ref<Sprite>> sources;
    const auto colorOf = [](int i) { return Color32(i * 6, 255 - i * 6, i % 2 * 255); };
    for (int i = 0; i < 40; ++i) {
        // Widths run from 1 to 13 and heights from 1 to 11. For i = 2 the sprite is 1 + 14 % 13 =
        // 2 wide and 1 + 10 % 11 = 11 high.
        sources.push_back(SolidSprite(colorOf(i), 1 + i * 7 % 13, 1 + i * 5 % 11));
        sources.back()->SetName(std::to_string(i));
    }
    const Ref<SpriteAtlas> atlas = SpriteAtlas::Pack("mixed", sources);
    AddPixelCamera();
    SpriteRenderer& box = AddBox({0, 0, 4, 4}, White);
    for (int i = 0; i < 40; ++i) {
        box.sprite = atlas->GetSprite(std::to_string(i));
        Frames();
        // Each sprite pixel covers 4 by 4 on the screen, hence the 16: sprite 2 must show 2 * 11 *
        // 16 = 352 pixels of its colour. A neighbour bleeding in or a lost edge changes the count.
        EXPECT_EQ(CountPixels(colorOf(i)), sources[i]->Rect().width * sources[i]->Rect().height * 16) << i;
    }
}

TEST_F(RenderAssets, SpritesAskForTheirAtlasOnceAndTakeItWheneverItComes) {
    for (const std::string name : {"a.png", "b.png"}) {
        Write(name, MarkedPicture().EncodePng());
        Write(name + ".json", R"({ "atlas": "icons" })");
    }
    Write("icons.atlas", R"({ "sprites": [ { "asset": "a.png" }, { "asset": "b.png" } ] })");
    std::vector<std::string> requests;
    SpriteAtlas::atlasRequested.Add([&](const std::string& tag, const SpriteAtlas::Answer& answer) {
        requests.push_back(tag);
        // The first request goes unanswered, so the atlas must reach the sprites by being loaded;
        // the second is answered on the spot.
        if (requests.size() > 1) answer(LoadAsset<SpriteAtlas>("icons.atlas").Get());
    });
    const Ref<Sprite> a = LoadAsset<Sprite>("a.png"), b = LoadAsset<Sprite>("b.png");
    Frames(3);
    // Two sprites share the tag and three frames pass, yet there is one request. Until the atlas
    // comes, each sprite has its own texture.
    EXPECT_THAT(requests, ElementsAre("icons"));
    EXPECT_NE(a->GetTexture(), b->GetTexture());

    const Ref<SpriteAtlas> atlas = LoadAsset<SpriteAtlas>("icons.atlas");
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    EXPECT_EQ(b->Uv(), atlas->GetSprite("b")->Uv());

    // Without the atlas the sprites go back to their own textures and may ask again, which happens
    // in the next frame.
    Object::DestroyImmediate(atlas.Get());
    EXPECT_EQ(a->GetTexture()->Name(), "a");
    Frames();
    EXPECT_THAT(requests, ElementsAre("icons", "icons"));
    EXPECT_EQ(a->GetTexture()->Name(), "icons");
}

}  // namespace
}  // namespace Testing
