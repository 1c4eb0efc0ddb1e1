// Fills a UI image with a shot of the whole screen, as the backdrop that a view blurs behind itself. It sits on the
// camera object tagged "GuiCamera"; the shot is taken once the frame of the request has been drawn.
#pragma once

#include <map>

#include "platform/render/Texture2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"
#include "second/Platform.h"
#include "second/shell/ViewWidgets.h"

namespace Zelkin {

class ScreenShotBlur final : public Behaviour, public LuaScreenBlur {
public:
    static void Describe(Class<ScreenShotBlur>& type);

    // An object with a UI image is filled at the end of this frame; any other only marks a new generation.
    void GenerateScreenBlur(SceneObject* obj) override;
    void ClearBlurTexture(const std::string& name) override;

    Handle<UI::Image> imgBlur;
    bool bNeedCap = false;
    bool bNewGen = false;
    // The shots by the name of the object that shows them. A shot replaced under its name lives on only as long as
    // an image still shows it.
    std::map<std::string, Ref<Texture2D>> tNameTex;

private:
    Task CaptureAtEndOfFrame();
    void Capture();

    Task capture;
};

}  // namespace Zelkin
