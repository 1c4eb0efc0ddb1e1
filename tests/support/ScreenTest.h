// The fixture of pixel tests: a small screen that is really drawn. Pixels count from the bottom-left corner.
//
// With LUMO_SCREENSHOTS set to a folder, each test leaves its last frame there as <suite>.<test>.png.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

namespace Testing {

constexpr Orvid::Color32 Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255};

// EXPECT_THAT(Pixel(3, 4), IsColor(Red)). Each channel may be off by the tolerance.
testing::Matcher<Orvid::Color32> IsColor(Orvid::Color32 expected, int tolerance = 2);

// A pixel of the last frame drawn. These helpers serve other fixtures too.
Orvid::Color32 Pixel(int x, int y);
// How many pixels of the last frame have that colour.
int CountPixels(Orvid::Color32 color, int tolerance = 2);
void SaveScreenshotIfAsked();

// The main camera, placed so that a world unit is a pixel and the world's origin the screen's bottom-left corner.
Orvid::Camera& AddPixelCamera(Orvid::Color32 background = Black);
// The main camera at the world's origin, showing the screen at that many world units a pixel.
Orvid::Camera& AddScaledCamera(float unitsPerPixel);
// A sprite of one colour that measures one unit for each pixel, with its pivot at its bottom-left corner.
Orvid::Ref<Orvid::Sprite> SolidSprite(Orvid::Color32 color, int width = 1, int height = 1);
// Fills an area of the world.
Orvid::SpriteRenderer& AddBox(Orvid::Rectangle area, Orvid::Color32 color);

class ScreenTest : public EngineTest {
protected:
    explicit ScreenTest(int width = 64, int height = 64);
    void TearDown() override;
};

}  // namespace Testing
