// Sets the axis along which the camera on its object sorts what it draws, so that lower things can stand in front.
#pragma once

#include "core/Platform.h"
#include "platform/render/Camera.h"

namespace Morvane {

class QvTileMapCustomAxis final : public Behaviour {
public:
    static void Describe(Class<QvTileMapCustomAxis>& type);

    // Before its first frame, both wait for that.
    void SetCustomAxis(float x, float y, float z) { SetAxis(TransparencySortMode::CustomAxis, {x, y, z}); }
    void SetDefaultAxis() { SetAxis(TransparencySortMode::Default, DefaultAxis); }

    TransparencySortMode mSortMode = TransparencySortMode::Default;
    Vector3 mSortAxis = DefaultAxis;
    bool bInitialized = false;
    Handle<Camera> mCamera;

private:
    static constexpr Vector3 DefaultAxis{0, 0, 1};

    void Start() override;
    void SetAxis(TransparencySortMode mode, Vector3 axis);
    void Apply() const;
};

}  // namespace Morvane
