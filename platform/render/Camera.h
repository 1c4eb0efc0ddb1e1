// Looks along its transform's z axis and draws what it sees, each frame while it is enabled or on demand.
//
// Screen points are pixels of its target and viewport points fractions of it, both from the bottom-left corner; the z
// of either is the distance in front of the camera.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Matrix.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Layers.h"

namespace Orvid {

// Depth and Nothing both keep the colours that are there.
enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };
// By default things are sorted along the camera's view.
enum class TransparencySortMode { Default = 0, CustomAxis = 3 };

// For an enabled behaviour on a camera's object. Several are chained in the order of the components.
class ImageEffect {
public:
    // Must fill the destination, and may overwrite the source. After an error the source is copied.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    ~ImageEffect() = default;
};

class Camera final : public Behaviour {
public:
    static constexpr const char* MainTag = "MainCamera";

    static void Describe(Class<Camera>& type);
    // The first enabled camera whose object has the main tag, or null.
    static Camera* Main();
    // The enabled cameras in the order of drawing: by rising depth.
    static std::vector<Handle<Camera>> All();

    int PixelWidth() const;
    int PixelHeight() const;
    Vector2 PixelSize() const { return {static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())}; }
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    // Half the width and height of what it sees at that distance, in world units.
    Vector2 HalfViewAt(float distance) const;

    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    // From the near plane. The point's z is not used.
    Ray ScreenPointToRay(Vector3 point) const;
    // Farther along this direction is drawn earlier.
    Vector3 SortAxis() const;

    // Draws now, enabled or not. Throws when it is already rendering.
    void Render();

    bool orthographic = true;
    float orthographicSize = 5;  // Half the height that it sees.
    float fieldOfView = 60;      // Vertical, in degrees, when it is not orthographic.
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Black();
    int cullingMask = Layers::EveryLayer;
    TransparencySortMode transparencySortMode = TransparencySortMode::Default;
    Vector3 transparencySortAxis{0, 0, 1};
    // Null for the screen.
    Ref<RenderTexture> targetTexture;
    // Permissions only: every target has eight bits for each channel and one sample for each pixel.
    bool allowHDR = true, allowMSAA = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    Matrix WorldToClip() const;
    void DrawScene(RenderTexture& target) const;
    void DrawThroughEffects(RenderTexture& target, const std::vector<Handle<Behaviour>>& effects) const;

    bool isRendering = false;
};

}  // namespace Orvid
