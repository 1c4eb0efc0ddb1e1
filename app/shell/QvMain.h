// The entry component, on the root object of the start scene. It creates the managers when it wakes, begins start-up in
// its first frame, steps the managers, passes the application's events to the scripts, and shuts down when destroyed.
// It is defined in the assembly.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvMain final : public Behaviour {
public:
    static void Describe(Class<QvMain>& type);

    static bool IsPrintBundleLog() { return gInstance && gInstance->isPrintBundleLog; }
    static void SetIsPrintBundleLog(bool value);
    // The language that the "-lng" switch names, or else the system's.
    static std::string GetSystemLanguage();

    static void ShowConsole();
    static void ShowFPS(bool bShow);
    void DoShowFPS(bool bShow);

    // The resolution changes two frame ends later.
    static void DoSetScreenResolution(int width, int height, bool bFull);
    void SetScreenResolution(int width, int height, bool bFull);
    Task CoSetScreenResolution(int width, int height, bool bFull);

    // The native host sends these to the root object by name.
    void OnNativeMessage(const std::optional<std::string>& msg);
    void OnCpNativeMessage(const std::optional<std::string>& msg);

    bool HasHadFirstFrame() const { return hasHadFirstFrame; }

    static inline Handle<QvMain> gInstance;
    static inline Handle<SceneObject> RootDevice;
    static inline bool IsInitialize = false;
    // Lets players too, not only the editor, tell the scripts of a new screen size.
    static inline bool IsCheckResize = false;
    // For the scripts' own use.
    static inline bool IsGameStart = false;
    static inline bool platformErr = false;

    bool isPrintBundleLog = false;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

    void Initialize();
    void CheckScreenSize();
    void OnAppScreenResize();

    int lastSceneWidth = 640, lastSceneHeight = 1136;
    bool hasHadFirstFrame = false;
    // False for a second root, which found the managers taken and stays idle.
    bool ownsManagers = false;
};

}  // namespace Morvane
