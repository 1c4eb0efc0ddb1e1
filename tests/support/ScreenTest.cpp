/*
 * Reads drawn frames back as pixels, counts or files, and builds the cameras and boxes that tests
 * draw. Colour checks go through AreAlike. The constructor only fills in settings, and AddBox
 * relies on SolidSprite's one-unit sprite to fill an area by position and scale alone.
 */
#include "tests/support/ScreenTest.h"

#include "platform/base/Files.h"
#include "platform/device/Screen.h"

namespace Testing {

using namespace Orvid;

namespace {

// The channel that is furthest off decides, alpha included: (250, 0, 0) against Red differs by 5
// and fails a tolerance of 2.
bool AreAlike(Color32 a, Color32 b, int tolerance) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) <= tolerance;
}

MATCHER_P2(IsLike, expected, tolerance, "") {
    return AreAlike(arg, expected, tolerance);
}

}  // namespace

testing::Matcher<Color32> IsColor(Color32 expected, int tolerance) {
    return IsLike(expected, tolerance);
}

Color32 Pixel(int x, int y) {
    Picture pixel = RenderTexture::ScreenBuffer().Read({x, y, 1, 1});
    // Alpha counts in the comparison, so the frame's own alpha must not reach it.
    pixel.MakeOpaque();
    return pixel.At(0, 0);
}

int CountPixels(Color32 color, int tolerance) {
    const Picture screen = Graphics::CaptureScreen();
    return static_cast<int>(std::count_if(screen.Data(), screen.Data() + screen.Width() * screen.Height(),
                                          [&](Color32 pixel) { return AreAlike(pixel, color, tolerance); }));
}

void SaveScreenshotIfAsked() {
    const char* folder = std::getenv("LUMO_SCREENSHOTS");
    if (!folder) return;
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    WriteFile(fmt::format("{}/{}.{}.png", folder, test.test_suite_name(), test.name()),
              Graphics::CaptureScreen().EncodePng());
}

Camera& AddPixelCamera(Color32 background) {
    SceneObject& object = SceneObject::Create("Camera");
    object.tag = Camera::MainTag;
    // On a 64 by 64 screen the camera stands at (32, 32) and shows 32 units up and down, which
    // puts the world's (0, 0) in the corner.
    object.GetTransform().SetPosition(Vector3(Screen::Size() / 2, -10));
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = Screen::Size().y / 2;
    camera.backgroundColor = background.ToColor();
    return camera;
}

Camera& AddScaledCamera(float unitsPerPixel) {
    SceneObject& object = SceneObject::Create("Camera");
    object.tag = Camera::MainTag;
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = Screen::Size().y / 2 * unitsPerPixel;
    return camera;
}

Ref<Sprite> SolidSprite(Color32 color, int width, int height) {
    const Ref<Texture2D> texture = New<Texture2D>(Picture(width, height, color));
    return New<Sprite>(*texture, Rectangle::FromMinMax({}, texture->Size()), Vector2(), 1);
}

SpriteRenderer& AddBox(Rectangle area, Color32 color) {
    SceneObject& object = SceneObject::Create("Box");
    object.GetTransform().SetPosition(Vector3(area.Min()));
    // The sprite is one unit square, so the scale is the size: {16, 8, 16, 16} covers x 16 to 32
    // and y 8 to 24.
    object.GetTransform().SetLocalScale(Vector3(area.Size(), 1));
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = SolidSprite(color);
    return renderer;
}

ScreenTest::ScreenTest(int width, int height) {
    settings.drawsFrames = true;
    settings.screenWidth = width;
    settings.screenHeight = height;
}

void ScreenTest::TearDown() {
    // Capturing needs the engine, so it comes before the base class's teardown and is skipped when
    // there is none.
    if (engine) SaveScreenshotIfAsked();
    EngineTest::TearDown();
}

}  // namespace Testing
