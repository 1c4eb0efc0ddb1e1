// The boot splash. Start-up opens it before the resource system starts, and the scripts close it.
#pragma once

#include "ui/screen/QvUIElementRoot.h"
#include "ui/screen/UISplashAni.h"

namespace Orvid::UI {
class Image;
}

namespace Morvane {

class UISplash final : public Entity {
public:
    static void Describe(Class<UISplash>& type);

    static Ref<UISplash> Instance();

    // Makes a new copy of the template, also when one is open. Without the template nothing happens and execOK is not
    // called; without the canvas, or with a picture that cannot pulse, it throws.
    void Open(const Callback<void()>& execOK);
    void Show();
    void Hide();
    void Close();

private:
    enum Status { Closed, Shown, Hidden };

    void Place(SceneObject& original);
    void StartPulse();

    Handle<SceneObject> gameObject;
    Handle<QvUIElementRoot> mPrefabVar;
    Handle<UI::Image> sliderImg;
    Handle<UISplashAni> mSplashAni;
    Status status = Closed;
};

}  // namespace Morvane
