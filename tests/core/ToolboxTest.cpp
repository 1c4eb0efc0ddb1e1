/*
 * Exercises the helper functions for scene objects, keys, text, encodings, files and curves, as
 * well as the object pool and debug drawing. Most checks run as Lua, because scripts see details
 * such as several return values and zero-based arrays. Where work is put off to a frame, a test
 * looks at the state, calls Frames and looks again, with Lua globals carrying the objects across.
 */
#include "core/QvMd5.h"
#include "core/QvUtility.h"
#include "platform/base/Text.h"
#include "platform/device/Clipboard.h"
#include "platform/ui/Image.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Morvane;

class CoreToolbox : public EngineTest {
protected:
    void SetUp() override {
        // The base comes first because RunLua needs the engine that it starts.
        EngineTest::SetUp();
        RunLua("U, V = Morvane.QvUtility, Orvid.Vector3");
    }
};

TEST_F(CoreToolbox, MakesClonesAndDestroysObjects) {
    // The copy keeps its local position (1, 2, 3), so below a root at x = 5 it stands at (6, 2,
    // 3). Destroying the origin's children at once leaves the copy's own Part, hence the sum of 1.
    // Cloning nil still adds a child to root, which makes two.
    RunLua(R"(
        root = U.NewGameObject("Root")
        root.transform.localPosition = V(5, 0, 0)
        local origin = U.NewGameObject("Origin")
        origin.transform.localPosition = V(1, 2, 3)
        U.NewGameObject("Part", origin.transform)
        local copy = U.CloneGameObject(origin, root.transform)
        expect(copy.name, "Origin")
        expect(copy.transform.position, V(6, 2, 3))
        U.DestroyAllChildImmediate(origin)
        expect(origin.transform.childCount + copy.transform.childCount, 1)
        U.CloneGameObject(nil, root.transform)
        U.DestroyAllChild(root, false)
        expect(root.transform.childCount, 2)
    )");
    // DestroyAllChild with false waits for the frame; until then both children are still counted.
    Frames();
    RunLua("expect(root.transform.childCount, 0)");
}

TEST_F(CoreToolbox, PacksKeysAndFormatsSizes) {
    // Keys are unsigned, so full halves give 2^32 - 1 and not -1. Units that are zero are left
    // out, as in "3g 5bytes ", and a negative size prints as " 0k".
    RunLua(R"(
        expect(U.MakeKey32(65535, 65535), 2^32 - 1)
        expect(table.concat({U.GetKey32(U.MakeKey32(1, 2))}, " "), "1 2")
        expect(table.concat({U.GetKey64(U.MakeKey64(2^32 - 1, 2^32 - 3))}, " "), "4294967295 4294967293")
        for size, text in pairs({[-5] = " 0k", [1024] = "1k ", [1536] = "1k 512bytes ", [3 * 2^30 + 5] = "3g 5bytes "}) do
            expect(U.FormatBytesToString(size), text)
        end
    )");
}

TEST_F(CoreToolbox, FiltersEmojiUnitByUnit) {
    // The emoji is two UTF-16 units and so gives two replacements, and "$0" is inserted literally.
    // An empty replacement returns the text unchanged. An added pattern replaces its whole match,
    // "bb" becoming one "*", and a malformed one is reported at the next filtering rather than
    // when it is added.
    RunLua(R"(
        expect(U.FilterEmoji("a😀中✂\238\128\128\205\184", "$0"), "a$0$0中$0$0$0")
        expect(U.FilterEmoji("😀", ""), "😀")
        expect(U.FilterEmoji(nil, "*"), nil)
        U.EmojiPatterns:Add("b+")
        expect(U.FilterEmoji("abbc", "*"), "a*c")
        U.EmojiPatterns:Add("(")
        raises("malformed", U.FilterEmoji, "a", "*")
    )");
    // Patterns added by a script do not outlive a restart.
    Restart();
    EXPECT_EQ(QvUtility::FilterEmoji("abbc", "*"), "abbc");
}

TEST_F(CoreToolbox, Base64AndSignaturesAgreeWithPublishedVectors) {
    // White space around the code is skipped, but missing, misplaced or repeated padding is
    // refused. Sha256HMAC takes the key first. In the signature's template {0} is "ak", {1} the
    // time and {2} the 60; the filled text is signed with "sk", and the resulting hex text is the
    // key that signs the data. A fourth slot, {3}, does not exist.
    RunLua(R"(
        for text, code in pairs({[""] = "", f = "Zg==", fo = "Zm8=", foo = "Zm9v", foobar = "Zm9vYmFy"}) do
            expect(U.Base64Encode(text), code)
            expect(U.Base64Decode(code), text)
        end
        expect(U.Base64EncodeBytes(U.Base64DecodeToBytes(" +/8=\r\n")), "+/8=")
        for _, bad in ipairs({"Zg", "Z===", "Zg==Zg==", "Z=g=", "Zm9*"}) do raises("not Base64", U.Base64Decode, bad) end

        expect(U.Sha256HMAC("Jefe", "what do ya want for nothing?"),
               "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843")
        expect(U.GetSha256Sign("v1/{0}/{1}/{2}", "ak", "sk", "data", 60, 1700000000000),
               U.Sha256HMAC(U.Sha256HMAC("sk", "v1/ak/1700000000000/60"), "data"))
        raises("malformed", U.GetSha256Sign, "{3}", "ak", "sk", "data", 60, 1)
        raises("a text is needed", U.Sha256HMAC, nil, "")
    )");
}

TEST_F(CoreToolbox, ScramblesWithTheLowByteOfEachKeyUnit) {
    // The character 中 is U+4E2D, so its key byte is 0x2D: 0x62 ^ 0x2D = 0x4F. XORDecode works in
    // place, which is why bytes[1] is 0x62 again afterwards. The file was last written in form 1,
    // so reading it in form 0 fails.
    RunLua("path = '" + folder / "new/file" + R"('
        local bytes = U.XOREncode("abc", "\1中")
        expect(Morvane.QvMd5.md5Format(bytes), "604f62")
        expect(U.XORDecode(bytes, "\1中"), "abc")
        expect(bytes[1], 0x62)
        raises("key is empty", U.XOREncode, "a", "")
        expect(U.ReadFileWithEndocde(path, 0, ""), false)
        for form = 0, 1 do
            assert(U.WriteFileWithEndocde(path, "héllo", form, "key"))
            expect(select(2, U.ReadFileWithEndocde(path, form, "key")), "héllo")
        end
        expect(U.ReadFileWithEndocde(path, 0, "key"), false)
    )");
}

TEST_F(CoreToolbox, DecodesKeywordFiles) {
    // Sixteen bytes modulo 7: every second one meets the key.
    const std::string text = "d29yZCx3b3JkMg==", scrambled = "e2;y[Cz3c3HkLg?=";
    // The digest is that of the unscrambled text, still in Base64, and stands in upper case before
    // the dashes.
    const std::string digest = ToUpper(QvMd5::md5FromString(text)), wrongDigest(32, '0');
    const auto decode = [&](const std::string& image, const char* key, bool checks, bool decodes) {
        // A value set beforehand shows that the result is overwritten on failure as well.
        std::string result = "stale";
        const bool isWell = QvUtility::ReadCryptKeyWordFile(folder.Write("words", image), key, checks, decodes, result);
        return std::pair(isWell, result);
    };
    using testing::Pair;
    // 16 modulo 7 is 2, so bytes 0, 2, 4 and so on are changed, and the key moves on with each of
    // them: 'd' ^ 1 is 'e', then '9' ^ 2 is ';'.
    EXPECT_THAT(decode(digest + "----" + scrambled, "\1\2", true, true), Pair(true, "word,word2"));
    EXPECT_THAT(decode(wrongDigest + "----" + scrambled, "\1\2", false, false), Pair(true, text));
    // A failed check still hands out the unscrambled text, but not decoded. With an empty key or
    // an empty body the result is empty.
    EXPECT_THAT(decode(wrongDigest + "----" + scrambled, "\1\2", true, true), Pair(false, text));
    EXPECT_THAT(decode(digest + "----" + scrambled, "", true, true), Pair(false, ""));
    EXPECT_THAT(decode(digest + "----", "k", false, false), Pair(false, ""));
    // 16 modulo 8 gives a step of 0, and a modulus of 0 gives no step at all; both end in failure
    // instead of an endless loop or a division by zero.
    for (const int modulus : {8, 0}) {
        QvUtility::KeywordStepModulus = modulus;
        EXPECT_THAT(decode(digest + "----" + scrambled, "k", false, false), Pair(false, ""));
    }
}

TEST_F(CoreToolbox, AsksThePlatform) {
    EXPECT_TRUE(QvUtility::CopyStrToSystemClipboard("code"));
    // An empty text is refused and leaves the earlier one on the clipboard.
    EXPECT_FALSE(QvUtility::CopyStrToSystemClipboard(""));
    EXPECT_EQ(Clipboard::Text(), "code");

    UI::Image& image = SceneObject::Create("Icon").AddComponent<UI::Image>();
    // Neither a null image nor one without a sprite counts as ETC.
    EXPECT_FALSE(QvUtility::IsUITextureFormatETC(nullptr) || QvUtility::IsUITextureFormatETC(&image));
    for (const TextureFormat format : {TextureFormat::RGB24, TextureFormat::ETC_RGB4}) {
        image.SetSprite(New<Sprite>(*New<Texture2D>(4, 4, format)).Get());
        EXPECT_EQ(QvUtility::IsUITextureFormatETC(&image), format == TextureFormat::ETC_RGB4);
    }
}

TEST_F(CoreToolbox, SamplesAndWalksCurves) {
    // EvalAll leaves out the end point, so four points on a length of 2 stop at 1.5. A curve takes
    // six numbers per key and ignores the stray 9; its flat ends turn 0.25 into 0.15625, which is
    // x = 0.3125. Without a curve the time is used as it is, even beyond 1. Three numbers make no
    // key, and such a curve returns its input.
    RunLua(R"(
        local Bezier = Morvane.QvBezier
        local from, to, a, b = V(0, 0, 0), V(2, 0, 0), V(1, 2, 0), V(1, -4, 0)
        expect(Bezier(from, to, a, 4):NextPos(0.5), V(1, 1, 0))
        expect(Bezier(from, to, a, b, 4):NextPos(0.5), V(1, -0.75, 0))
        expect(Bezier.GetFirstDerivative(from, a, b, to, 1), V(3, 12, 0))
        local points = Bezier.EvalAll(from, to, 4)
        expect(Bezier.EvalAll(from, to, -1).Length, 0)
        expect(points[points.Length - 1], V(1.5, 0, 0))
        for _, count in ipairs({-1, 0 / 0, 1e9}) do assert(not pcall(Bezier().GetVerTexArr, Bezier(from, to, count))) end

        local eased = Bezier(from, to, 4)
        eased:SetCurve({0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 9})
        expect(eased:NextPos(0.25), V(0.3125, 0, 0))
        eased:SetCurve(nil)
        expect(eased:NextPos(2), V(4, 0, 0))
        expect(Bezier.ArrayToCurve({1, 2, 3}):Evaluate(0.25), 0.25, 1e-6)
        -- Weights of 1 and 0.5 put the middle of this cubic at the time 0.6875.
        expect(Bezier.ArrayToCurve({0, 0, 0, 2, 0, 1, 1, 1, 1, 0, 0.5, 0}):Evaluate(0.6875), 1.0625, 1e-5)
        walk = Bezier(from, to, 1.5 / 60)
    )");
    Frames();
    // The walk lasts one and a half frames, and each NextPos call adds one frame's time: 2/3 of
    // the way is 4/3, then 4/3 of the way is 8/3. The end is passed by then, so the third call
    // gives null_v.
    RunLua(R"(
        expect(walk:NextPos().x, 4 / 3, 1e-4)
        expect(walk:NextPos().x, 8 / 3, 1e-4)
        expect(walk:NextPos(), Morvane.QvBezier.null_v)
    )");
}

TEST_F(CoreToolbox, RoundsAndIntersects) {
    // Halves round away from zero. The plane is given by its normal and a point, the line by its
    // direction and a point: from (0, 5, 0) along (1, -2, 0), two steps reach the height 1 at x =
    // 2.
    RunLua(R"(
        local Math = Morvane.QvMath
        expect(Math.Float45dot(-2.5, 0), -3)
        expect(Math.Float45dot(0.125, 2), 0.13, 1e-6)
        expect(Math.Float45dot(0.45, 1), 0.4, 1e-6) -- As a float it lies just below the half.
        raises("out of range", Math.Float45dot, 1, 16)
        expect(Math.CalPlaneLineIntersectPoint(V(0, 1, 0), V(0, 1, 0), V(1, -2, 0), V(0, 5, 0)), V(2, 1, 0))
        raises("直线与平面平行，无交点", Math.CalPlaneLineIntersectPoint, V(0, 1, 0), V(0, 0, 0), V(1, 0, 0), V(0, 5, 0))
    )");
}

TEST_F(CoreToolbox, APoolGrowsByItsModeAndSurvivesDestroyedCopies) {
    // Mode 1 does not grow an empty pool. Mode 2 adds two items whenever the total is below the
    // maximum: 0 and 2 are below 3, so the pool reaches 4 and the fifth request gets nil. The item
    // returned last goes out first, so the destroyed one raises an error, is dropped and is not
    // counted. ClearPool destroys the pooled items but leaves those that are out.
    RunLua(R"(
        local pool = Orvid.SceneObject("Pool"):AddComponent(Morvane.QvSimplePool)
        pool:InitPool()
        expect(pool:GetObjectFromPool(true), nil)
        pool.itemTemplate, pool.glowUpMode = Orvid.SceneObject("Item"), 1
        expect(pool:GetObjectFromPool(true), nil)

        pool.glowUpMode, pool.glowUpCustom, pool.poolMaxSize = 2, 2, 3
        local out = {}
        for i = 1, 5 do out[i] = pool:GetObjectFromPool(i > 1) end
        expect(#out, 4)
        assert(out[1].name == "Item" and not out[1].activeSelf and out[2].activeSelf)

        for i = 2, 4 do pool:ReturnObjectToPool(out[i].transform) end
        U.DestroyImmediate(out[4])
        raises("destroyed", pool.GetObjectFromPool, pool, true)
        expect(pool:GetObjectFromPool(true), out[3])
        expect(pool.objectOutCount, 2)
        pool:ClearPool()
        assert(Varnu.IsNull(out[2]) and out[3].activeSelf and pool.objectOutCount == 0)
    )");
    EXPECT_THAT(TakeErrors(), ElementsAre("itemTemplate must set"));
}

using CoreDebugDrawing = ScreenTest;

TEST_F(CoreDebugDrawing, ShowsInTheEditorForItsDuration) {
    for (const RuntimePlatform platform : {RuntimePlatform::WindowsPlayer, RuntimePlatform::WindowsEditor}) {
        settings.platform = platform;
        // The platform is set before the restart, and the camera and shapes are made after it, in
        // the new scene.
        Restart();
        AddPixelCamera();
        QvUtility::UDrawRay({10, 5.5f, 0}, {20, 0, 0}, Red.ToColor(), 2.5f * Step);
        QvUtility::GizmosDrawWireCube({30.5f, 20.5f, 0}, {20, 20, 20}, Green.ToColor(), 10);
        Frames();
        const bool isEditor = platform == RuntimePlatform::WindowsEditor;
        EXPECT_THAT(Pixel(30, 40), IsColor(isEditor ? Green : Black));
        Frames();
        // The ray is 20 long, hence 20 pixels. Lasting 2.5 steps, it is still there after the
        // second frame and gone after the fourth, while the cube has vanished by the second.
        EXPECT_EQ(CountPixels(Red), isEditor ? 20 : 0);
        EXPECT_EQ(CountPixels(Green), 0);
        Frames(2);
        EXPECT_EQ(CountPixels(Red), 0);
    }
    EXPECT_THROW(QvUtility::UDrawGrid(0, {0, 0, 1}, {}, {1, 0, 1}, {1, 0, 0}, {}, 0), Error);
}

}  // namespace
}  // namespace Testing
