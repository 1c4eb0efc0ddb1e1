// Saves a rectangle of what the camera of its object renders into its target texture.
#pragma once

#include "app/lua/QvLuaInvokeUtil.h"
#include "platform/render/Camera.h"

namespace Morvane {

class QvUIScreenShot final : public Behaviour {
public:
    static void Describe(Class<QvUIScreenShot>& type);

    // At the end of the frame, as JPEG when the name ends with ".jpg" and as PNG otherwise. The function gets (success,
    // shotFileName): false at once during another capture, and nothing when the object is deactivated before the end.
    void CaptureScreen(Rectangle textureRect, bool bAlpha, std::string shotFileName, LuaFunction luaCallFunc);

    Handle<Camera> mShotCamera;
    bool mIsShot = false;

private:
    void Awake() override { mShotCamera = GetComponent<Camera>(); }
    void OnDestroy() override;

    Task Capture(Rectangle textureRect, bool bAlpha, std::string shotFileName, LuaFunction luaCallFunc);
    bool Save(Rectangle textureRect, bool bAlpha, const std::string& shotFileName);
};

}  // namespace Morvane
