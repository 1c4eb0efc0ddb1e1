// Development aids for the desktop: the command-line switches, and per-frame hooks for the scripts.
#pragma once

#include "app/shell/QvBaseManager.h"
#include "platform/base/Vector.h"

namespace Morvane {

class QvDebugManager final : public QvBaseManager {
public:
    using OnUpdateMd = Callback<void()>;
    using OnGizmos = Callback<void()>;
    using OnDeviceStatus = Callback<void(float fps)>;

    static void Describe(Class<QvDebugManager>& type);

    QvDebugManager() { gInstance = this; }

    // Reads the switches, in the editor and the Windows player. Throws for a number that is none.
    void Initialize() override;
    void OnUpdate(float deltaTime) override;
    void OnDispose() override { gInstance = nullptr; }

    // These do nothing without an instance.
    static void SetOnUpdate(OnUpdateMd func);
    static void SetOnGizmos(OnGizmos func);
    static void SetOnDeviceStatus(OnDeviceStatus func);
    static void GizmosSphere(bool bDraw, Vector3 center, float radius);
    // Always throws, for trying out error reports.
    static void CrashSelf();

    static inline Ref<QvDebugManager> gInstance;
    static inline int DebugAutoUpdate = -1;
    static inline std::optional<std::string> DebugLanguage, DebugWorkPath, DebugResPath, DebugPakPath, DebugConfPath;
    static inline bool DebugLuaFiles = false;
    static inline float _fpsInterval = 0.5f;

    OnUpdateMd onUpdate;
    OnDeviceStatus onDeviceStatus;
    // Kept for an editor's scene view; the client neither calls nor draws them.
    OnGizmos onGizmos;
    bool mbGizmosSphere = false;
    Vector3 mCenterPos;
    float mRadius = 0;

private:
    static void InitCommandArgs();
    static void ApplySwitch(std::string_view name, const std::string& value);
    void MeasureFrame(float deltaTime);

    float _fpsAccNum = 0;
    float _fpsFrames = 0;
    float _fpsTimeLeft = 0;
    float _fps = 0;
};

}  // namespace Morvane
