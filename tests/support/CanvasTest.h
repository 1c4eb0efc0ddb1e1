// The fixture of UI tests: a drawn screen with a canvas whose origin is the screen's centre, one unit to the pixel.
#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/ScreenTest.h"

namespace Testing {

class CanvasTest : public ScreenTest {
protected:
    explicit CanvasTest(int width = 64, int height = 64) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        camera = AddPixelCamera();
        canvas = Orvid::SceneObject::Create("Canvas").AddComponent<Orvid::UI::Canvas>();
    }

    void SeeThroughCamera() {
        canvas->renderMode = Orvid::UI::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->planeDistance = 5;
        canvas->Fit();
    }

    // A new object with that component, covering an area of the screen. Its parent is the canvas unless one is given.
    template <class T = Orvid::UI::Rect>
    T& Add(Orvid::Rectangle area, const Orvid::Component* parent = nullptr) {
        Orvid::Transform& above = parent ? parent->GetTransform() : canvas->GetTransform();
        auto& rect = Orvid::SceneObject::Create("Item", &above).AddComponent<Orvid::UI::Rect>();
        rect.SetSizeDelta(area.Size());
        rect.SetPosition(Orvid::Vector3(area.Center(), above.Position().z));
        return rect.Owner().GetOrAddComponent<T>();
    }

    Orvid::UI::Image& AddImage(Orvid::Rectangle area, Orvid::Color32 color, const Orvid::Component* parent = nullptr) {
        auto& image = Add<Orvid::UI::Image>(area, parent);
        image.SetColor(color.ToColor());
        return image;
    }

    static Orvid::Ref<Orvid::Material> MaterialOf(std::string_view shader) {
        return Orvid::New<Orvid::Material>(Orvid::Require(Orvid::Shader::Find(shader)));
    }

    // Runs a frame, and gives the smallest area that holds all pixels of the colour.
    Orvid::Rectangle DrawnArea(Orvid::Color32 color) {
        using Orvid::Vector2;
        Frames();
        const Orvid::Picture screen = Orvid::Graphics::CaptureScreen();
        Vector2 low(Orvid::Infinity, Orvid::Infinity), high;
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                if (screen.At(x, y) != color) continue;
                const Vector2 corner(static_cast<float>(x), static_cast<float>(y));
                low = Vector2::Min(low, corner);
                high = Vector2::Max(high, corner + Vector2::One());
            }
        }
        return Orvid::Rectangle::FromMinMax(Vector2::Min(low, high), high);
    }

    Orvid::Handle<Orvid::Camera> camera;
    Orvid::Handle<Orvid::UI::Canvas> canvas;
};

}  // namespace Testing
