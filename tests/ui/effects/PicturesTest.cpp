/*
 * Tests a component that saves a region of a camera's picture to a file, and one that shows a
 * picture from a file or from Base64 text on an image. Boxes at known places, read back from the
 * file, prove the first; the size and colour of the drawn area prove the second. Captures report
 * to one Lua string, which Reports empties as it reads.
 */
#include "core/QvUtility.h"
#include "platform/base/Files.h"
#include "tests/support/CanvasTest.h"
#include "ui/effects/QvUIPngTexture.h"
#include "ui/effects/QvUIScreenShot.h"

namespace Testing {
namespace {

using namespace Morvane;

class Capture : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Camera& camera = AddPixelCamera(Blue);
        camera.targetTexture = New<RenderTexture>(64, 64);
        camera.SetEnabled(false);
        shot = camera.Owner().AddComponent<QvUIScreenShot>();
        AddBox({16, 8, 16, 16}, Red);
        AddBox({32, 24, 16, 24}, Green);
        RunLua("reports = ''  function report(ok) reports = reports .. tostring(ok) .. ' ' end");
    }

    // Always with the same function: a refusal releases it, which must not silence the capture that is running.
    void Take(Rectangle area, std::string_view name) {
        shot->CaptureScreen(area, false, folder / name, RunLua<LuaFunction>("return report"));
    }
    std::string Reports() { return RunLua<std::string>("local all = reports reports = '' return all"); }

    Handle<QvUIScreenShot> shot;
};

TEST_F(Capture, WritesTheRegionTheRightWayUp) {
    const std::pair<const char*, bool> cases[] = {{"new/a.png", true}, {"b.jpg", false}, {"c.JPG", true}};
    for (const auto& [name, isPng] : cases) {
        SCOPED_TRACE(name);
        Take({16, 8, 32, 40}, name);
        // Asked while the first is still running, this one is refused at once, so its false comes
        // before the first one's true.
        Take({0, 0, 1, 1}, "refused.png");
        Frames();
        EXPECT_EQ(Reports(), "false true ");
        const std::string bytes = ReadFile(folder / name);
        // The letters PNG stand at bytes 1 to 3 of such a file; the ending is matched by case, so
        // c.JPG is written as PNG.
        EXPECT_EQ(bytes.substr(1, 3) == "PNG", isPng);
        const Picture picture = Picture::Decode(bytes);
        EXPECT_EQ(std::pair(picture.Width(), picture.Height()), std::pair(32, 40));
        // (4, 4) in the region is (20, 12) on the screen, inside the red box; in a flipped picture
        // it would be (20, 43), which is blue. The wide tolerance leaves room for JPEG's losses.
        EXPECT_THAT(picture.At(4, 4), IsColor(Red, 24));
        EXPECT_THAT(picture.At(28, 36), IsColor(Green, 24));
        EXPECT_THAT(picture.At(4, 36), IsColor(Blue, 24));
    }
}

TEST_F(Capture, ABadRectangleWritesNothingAndReportsFalse) {
    // Empty, negative, starting left of the screen, ending at 68 of 64, and not a number.
    for (const Rectangle area : {Rectangle{0, 0, 0, 8}, {0, 0, -8, 8}, {-1, 0, 8, 8}, {60, 0, 8, 8}, {0, 0, NAN, 8}}) {
        Take(area, "bad.png");
        Frames();
        EXPECT_EQ(Reports(), "false ");
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_FALSE(shot->mIsShot || IsFile(folder / "bad.png"));
    }
}

TEST_F(Capture, AnInterruptedCaptureLetsGoOfItsFunctionAndOfTheComponent) {
    const auto function = RunLua<LuaFunction>("return function() error('called') end");
    shot->CaptureScreen({0, 0, 8, 8}, true, folder / "a.png", function);
    shot->Owner().SetActive(false);
    EXPECT_FALSE(shot->mIsShot);

    shot->Owner().SetActive(true);
    shot->CaptureScreen({0, 0, 8, 8}, true, folder / "a.png", function);
    Object::DestroyImmediate(shot.Get());
    Frames();
    // One share is the test's own, so neither interrupted capture still holds the function.
    EXPECT_EQ(function->ShareCount(), 1);
    EXPECT_FALSE(IsFile(folder / "a.png"));
}

class PngTexture : public CanvasTest {
protected:
    QvUIPngTexture& AddLoader() {
        UI::Image& image = AddImage({31, 31, 2, 2}, Blue);
        auto& loader = image.Owner().AddComponent<QvUIPngTexture>();
        loader.image = image;
        loader.pngPath = folder.Write("green.png", Picture(20, 10, Green).EncodePng());
        return loader;
    }

    // The image takes the picture's size about its centre, (32, 32): 20 by 10 starts at (32 - 10,
    // 32 - 5).
    const Rectangle greenArea{22, 27, 20, 10}, redArea{28, 30, 8, 4};
    const std::string redText = QvUtility::Base64Encode(Picture(8, 4, Red).EncodePng());
};

TEST_F(PngTexture, ShowsAFileOrBase64AndDecodesOnlyWhatIsNotShowing) {
    QvUIPngTexture& loader = AddLoader();
    const Ref<Sprite> shared = SolidSprite(White);
    loader.image->SetSprite(shared.Get());
    loader.FillImageStr(redText);
    const Ref<Sprite> first = loader.image->GetSprite();
    loader.FillImageStr(redText);
    EXPECT_EQ(DrawnArea(Red), redArea);
    // A second decoding would have replaced and destroyed the first sprite; the shared one was not
    // made by the loader, so it must outlive being replaced.
    EXPECT_TRUE(first && shared);

    loader.LoadFile();
    EXPECT_EQ(DrawnArea(Green), greenArea);
    EXPECT_FALSE(first);
    loader.FillImageStr(redText);
    EXPECT_EQ(DrawnArea(Red), redArea);

    UI::Image& image = *loader.image;
    Object::DestroyImmediate(&loader);
    EXPECT_EQ(image.GetSprite(), nullptr);
}

TEST_F(PngTexture, ACorruptPictureFailsEachTimeAndChangesNothing) {
    QvUIPngTexture& loader = AddLoader();
    loader.LoadFile();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // 48 characters are whole Base64 groups, 36 bytes, so it is the picture that ends too
        // soon. The second attempt shows that a failed text is not taken for the one on show.
        loader.FillImageStr(redText.substr(0, 48));
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_THROW(loader.FillImageStr("not Base64!"), Error);
    }
    EXPECT_EQ(DrawnArea(Green), greenArea);
}

struct PngTextureOnAndroid : PngTexture {
    PngTextureOnAndroid() { settings.platform = RuntimePlatform::Android; }
};

TEST_F(PngTextureOnAndroid, LoadsByRequestAndTheLastOneHolds) {
    QvUIPngTexture& loader = AddLoader();
    const std::string address = "file://" + loader.pngPath;
    loader.pngPath = address + ".missing";
    loader.LoadFile();
    Frames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("load texture failed | " + loader.pngPath + " | error=")));

    // Two requests in a row, the first for the missing file; the sprite stays empty until a frame
    // has passed, and then the second one's picture is there.
    loader.LoadFile();
    loader.pngPath = address;
    loader.LoadFile();
    EXPECT_EQ(loader.image->GetSprite(), nullptr);
    Frames();
    EXPECT_EQ(DrawnArea(Green), greenArea);
}

}  // namespace
}  // namespace Testing
