/*
 * Keeps the focus, pause and quit flags and passes news from the device layer on to the
 * behaviours. Quit only sets a flag; GrantQuitRequest later takes it and lets listeners refuse,
 * while NotifyQuit is a separate step that tells the behaviours.
 */
#include "platform/scene/Application.h"

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/scene/Behaviour.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

struct ApplicationState {
    bool hasFocus = true;
    bool isPaused = false;
    bool isQuitRequested = false;
};

ApplicationState& State() {
    return Global<ApplicationState>();
}

void TellBehaviours(const std::function<void(Behaviour&)>& tell) {
    // An earlier call may destroy a behaviour further on, so each handle is resolved only when its
    // turn comes. Those that have not woken are passed over.
    for (const Handle<Component>& component : SceneObject::FindComponents(ClassOf<Behaviour>())) {
        Behaviour* behaviour = component.As<Behaviour>();
        if (behaviour && behaviour->HasWoken()) Guarded([&] { tell(*behaviour); });
    }
}

}  // namespace

ORVID_CLASS(Application, "Orvid.Application");
ORVID_ENUM(RuntimePlatform, "Orvid.RuntimePlatform", MacEditor, MacPlayer, WindowsPlayer, WindowsEditor, IPhone,
           Android, WebGL);

void Application::Describe(Class<Application>& type) {
    type.StaticProperty("platform", &Platform)
        .StaticProperty("isEditor", &IsEditor)
        .StaticProperty("isMobilePlatform", &IsMobilePlatform)
        .StaticProperty("isFocused", &IsFocused)
        .StaticProperty("dataPath", &DataPath)
        .StaticProperty("streamingAssetsPath", &StreamingAssetsPath)
        .StaticProperty("persistentDataPath", &PersistentDataPath)
        .StaticProperty("temporaryCachePath", &TemporaryCachePath)
        .StaticField("targetFrameRate", &targetFrameRate)
        .StaticField("wantsToQuit", &wantsToQuit, Internal)
        .StaticField("lowMemory", &lowMemory)
        .StaticMethod("Quit", &Quit);
}

void Application::Quit() {
    State().isQuitRequested = true;
}

void Application::NotifyFocus(bool hasFocus) {
    // Stores the new value before telling anyone, so IsFocused is already right inside the
    // callbacks. As the state begins focused, a first call with true tells nobody.
    if (std::exchange(State().hasFocus, hasFocus) == hasFocus) return;
    TellBehaviours([=](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void Application::NotifyPause(bool isPaused) {
    if (std::exchange(State().isPaused, isPaused) == isPaused) return;
    TellBehaviours([=](Behaviour& behaviour) { behaviour.OnApplicationPause(isPaused); });
}

void Application::NotifyLowMemory() {
    lowMemory.RaiseGuarded();
    TellBehaviours(&Behaviour::OnLowMemory);
}

bool Application::IsFocused() {
    return State().hasFocus;
}

bool Application::GrantQuitRequest() {
    // Taking the flag means a refused request is not put again until Quit is called anew.
    // Listeners share one bool by reference, so the last one to write it decides.
    bool isGranted = std::exchange(State().isQuitRequested, false);
    if (isGranted) wantsToQuit.RaiseGuarded(isGranted);
    return isGranted;
}

void Application::NotifyQuit() {
    TellBehaviours(&Behaviour::OnApplicationQuit);
}

}  // namespace Orvid
