// Owns one fog grid and shows it over its camera's image. Each frame the registered units of its team draw their
// shapes into the grid, on this thread or on a worker pool, within a time budget; once every unit of a cycle has
// drawn, the grid is copied out, uploaded to a one-channel texture, blurred on the GPU, and explored cells drift back
// toward the partial-fog level.
//
// Queries read the copy of the last completed cycle; changes (Unfog, SetAll, fogValues writes) go straight into the
// live grid and show from the next completed cycle on.
#pragma once

#include <array>
#include <chrono>
#include <memory>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "second/Platform.h"
#include "second/fog/FogOfWarDrawer.h"
#include "second/fog/FogOfWarThreadPool.h"

namespace Quilm {

class FogOfWarUnit;

// The names of the shader properties the fog passes set.
struct QuilmIDs {
    static constexpr const char* mainTex = "_MainTex";
    static constexpr const char* skyboxTex = "_SkyboxTex";
    static constexpr const char* fogColorTex = "_FogColorTex";
    static constexpr const char* cameraDir = "_CameraDir";
    static constexpr const char* cameraWS = "_CameraWS";
    static constexpr const char* frustumCornersWS = "_FrustumCornersWS";
    static constexpr const char* fogColor = "_FogColor";
    static constexpr const char* mapOffset = "_MapOffset";
    static constexpr const char* mapSize = "_MapSize";
    static constexpr const char* fogTextureSize = "_FogTextureSize";
    static constexpr const char* fogTex = "_FogTex";
    static constexpr const char* outsideFogStrength = "_OutsideFogStrength";
};

// Rows top-left, top-right, bottom-right, bottom-left: directions from the camera to its far plane's corners.
using FrustumCorners = std::array<Vector4, 4>;

class FogOfWar final : public Behaviour, public ImageEffect {
public:
    static constexpr int MinThreads = 2, MaxThreads = 8;

    static void Describe(Class<FogOfWar>& type);
    // The enabled fog components, in the order they were enabled.
    static const std::vector<Handle<FogOfWar>>& instances();
    // The first enabled one of that team, or null.
    static FogOfWar* GetFogOfWarTeam(int team);

    // Queries of the last completed cycle. Points outside the map read its nearest edge cell.
    Vector2i WorldPositionToFogPosition(Vector3 position) const;
    uint8_t GetFogValue(Vector3 position) const;
    bool IsInFog(Vector3 position, uint8_t minfog) const { return GetFogValue(position) > minfog; }
    bool IsInFog(Vector3 position, float minfog) const;
    bool IsInCompleteFog(Vector3 position) const { return GetFogValue(position) > 240; }
    bool IsInPartialFog(Vector3 position) const { return GetFogValue(position) > 20; }
    // 0 under full fog, 2 when all is clear, from every `skip`-th cell.
    float ExploredArea(int skip) const;
    // The mean fog, 0 to 1, over the cells of the box; not a number when it covers none.
    float VisibilityOfArea(Bounds bounds) const;
    // The copy itself, not a copy of it.
    const Bytes& fogValues() const { return _fogValuesCopy; }
    // Into the live grid; then the camera renders once.
    void SetFogValues(const Bytes& values);
    // Takes the live grid as the completed one at once, without waiting for the cycle.
    void RefreshFogValues();

    void Unfog(Rectangle rectangle);
    void Unfog(Bounds bounds);
    // A round reveal drawn at once; reversed restores the recorded snapshot inside it.
    void Unfog(Vector3 position, float radius, uint8_t falloff, bool reversed);
    // Raises as Unfog would for a circle that the grid cannot draw, and changes nothing.
    void CheckUnfog(Vector3 position, float radius) const;
    void SetAll(uint8_t value);
    void SetRecord(bool value);
    // Builds the grid anew from the settings, at full fog. Call it after changing the map's size, offset or resolution.
    void Reinitialize();

    // Composes the fog over an image that the camera has rendered.
    void RenderFog(RenderTexture& source, RenderTexture& destination, Camera& cam, Transform& camtransform);
    static FrustumCorners CalculateCameraFrustumCorners(const Camera& cam, const Transform& camtransform);
    // A full-target pass with the source as the main texture.
    static void CustomGraphicsBlit(Texture& source, RenderTexture& destination, Material& material);
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    Texture2D* fogTexture() const { return _fogTexture.Get(); }
    // What the fog pass samples: the blurred texture, or the grid's own without blur.
    Texture* finalFogTexture() const { return _finalFogTexture.Get(); }
    FogOfWarDrawerSoftware* drawer() const { return _drawer.get(); }
    FogOfWarThreadPool* threadPool() const { return _threadPool.get(); }
    Camera* camera() const { return _camera.Get(); }
    // The settings the drawer works with.
    FogOfWarMap MakeMap() const;
    // A fog level of 0 to 1 as a cell value: the low 8 bits of its truncation to an integer.
    static uint8_t FogLevel(float fraction);

    Vector2i mapResolution{128, 128};
    float mapSize = 128;
    Vector2 mapOffset;
    FogOfWarPlane plane = FogOfWarPlane::XZ;
    FogOfWarPhysics physics = FogOfWarPhysics::Physics3D;
    FilterMode filterMode = FilterMode::Bilinear;
    Color fogColor = Color::Black();
    Ref<Texture> fogColorTexture;
    bool fogFarPlane = true;
    float outsideFogStrength = 1;
    bool clearFog = false;
    int clearFogMask = Layers::EveryLayer;
    int blurAmount = 0, blurIterations = 0;
    FogOfWarBlurType blurType = FogOfWarBlurType::Gaussian3;
    int team = 0;
    float partialFogAmount = 0.5f;
    float fadeSpeed = 10;
    bool multithreaded = false;
    int threads = 2;
    double maxMillisecondsPerFrame = 5;
    // Our own shaders unless the scene gives others.
    Ref<Shader> fogOfWarShader, fogOfWarBlurShader, clearFogShader;

    float _fadeAmount = 0;
    int _currentUnitProcessing = 0;
    float _timeSinceLastUpdate = 0;
    bool _isFirstProcessingFrame = true;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    FogOfWarDrawerSoftware& Drawer() const;
    void PrepareThreadPool();
    void ProcessUnits();
    void CheckUnitShape(const FogOfWarUnit& unit, const FogOfWarShape& shape) const;
    void DrawShape(Ref<FogOfWarShape> shape);
    void CompleteCycle();
    void UploadFogTexture();
    void Drift();
    Ref<Texture> Blur(Texture2D& fogtexture);
    void FullFogPass(RenderTexture& source, RenderTexture& destination, Camera& cam, Transform& camtransform);
    void ClearFogPass(RenderTexture& source, RenderTexture& destination);
    double ElapsedMilliseconds() const;

    std::shared_ptr<FogOfWarDrawerSoftware> _drawer;
    std::unique_ptr<FogOfWarThreadPool> _threadPool;
    // The shapes handed to the pool in this cycle.
    std::vector<Ref<FogOfWarShape>> _cycleShapes;
    Bytes _fogValuesCopy;
    Ref<Texture2D> _fogTexture;
    Ref<Texture> _finalFogTexture;
    Ref<Material> _material;
    Ref<RenderTexture> _target, _source;
    Handle<Camera> _camera;
    std::chrono::steady_clock::time_point _stopwatch;
};

}  // namespace Quilm
