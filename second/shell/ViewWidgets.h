// What the view binding asks of the touch and page widgets. Each widget implements its face; the binding finds the
// widget's class by the name below, so it needs nothing else of it.
#pragma once

#include "platform/scene/Transform.h"
#include "platform/script/LuaReference.h"

namespace Zelkin {

// A touch pad on a UI element.
class LuaTouchPad {
public:
    static constexpr const char* TypeName = "Zelkin.Utility.HandleTouch";

    virtual ~LuaTouchPad() = default;
    virtual void SetLuaFunctions(Varnu::LuaFunction began, Varnu::LuaFunction moved, Varnu::LuaFunction ended,
                                 Varnu::LuaFunction click) = 0;
    virtual void SetCameraTagAndTarget(const std::string& cameraTag, Orvid::Transform* target) = 0;
};

// A watcher of touches over the whole screen, with a hold timer.
class LuaTopTouch {
public:
    static constexpr const char* TypeName = "Zelkin.Utility.HandleUITopTouch";

    virtual ~LuaTopTouch() = default;
    virtual void SetLuaFunctions(Varnu::LuaFunction began, Varnu::LuaFunction ended, Varnu::LuaFunction hold) = 0;
    virtual void SetIgnore(bool value) = 0;
};

// Blurs a shot of the screen behind a view; it sits on the camera tagged "GuiCamera".
class LuaScreenBlur {
public:
    virtual ~LuaScreenBlur() = default;
    virtual void GenerateScreenBlur(Orvid::SceneObject* target) = 0;
    virtual void ClearBlurTexture(const std::string& name) = 0;
};

// A drag forwarder, added to an object by the helper API.
class LuaDragHandle {
public:
    static constexpr const char* TypeName = "Zelkin.Utility.HandleDrag";
};

// A pager that tells when its glide to a page ends.
class LuaPageView {
public:
    virtual ~LuaPageView() = default;
    virtual void SetEndScrollFunc(Varnu::LuaFunction function) = 0;
};

}  // namespace Zelkin
