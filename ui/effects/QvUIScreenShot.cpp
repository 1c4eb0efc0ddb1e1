/*
 * Captures a camera's target texture to a file and reports the outcome to a Lua function.
 * CaptureScreen refuses or starts a coroutine, which waits for the end of the frame, saves, and
 * then calls the function. mIsShot marks the capture in progress and admits one at a time.
 */
#include "ui/effects/QvUIScreenShot.h"

#include "core/QvFileUtil.h"
#include "platform/base/Console.h"
#include "platform/base/ScopeExit.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr int JpegQuality = 50;

}  // namespace

ORVID_CLASS(QvUIScreenShot, "Morvane.QvUIScreenShot");

void QvUIScreenShot::Describe(Class<QvUIScreenShot>& type) {
    type.Base<Behaviour>()
        .Field("mShotCamera", &QvUIScreenShot::mShotCamera, Stored | Scripted)
        .Field("mIsShot", &QvUIScreenShot::mIsShot)
        .Method("CaptureScreen", &QvUIScreenShot::CaptureScreen);
}

void QvUIScreenShot::CaptureScreen(Rectangle textureRect, bool bAlpha, std::string shotFileName,
                                   LuaFunction luaCallFunc) {
    if (mIsShot || !Owner().ActiveInHierarchy()) {
        return QvLuaInvokeUtil::InvokeFunc(true, luaCallFunc, false, shotFileName);
    }
    StartCoroutine(Capture(textureRect, bAlpha, std::move(shotFileName), std::move(luaCallFunc)));
}

// A task that is stopped lets go of the function, and leaves the component free for the next capture.
Task QvUIScreenShot::Capture(Rectangle textureRect, bool bAlpha, std::string shotFileName, LuaFunction luaCallFunc) {
    bool isSaved = false;
    {
        mIsShot = true;
        // Runs on leaving the block, and also when the task is destroyed while it waits.
        const ScopeExit finish([this] { mIsShot = false; });
        co_await Wait::EndOfFrame();
        Guarded([&] { isSaved = Save(textureRect, bAlpha, shotFileName); });
    }
    // The flag is already cleared here, so the function may request the next capture itself.
    QvLuaInvokeUtil::InvokeFunc(true, luaCallFunc, isSaved, shotFileName);
}

bool QvUIScreenShot::Save(Rectangle textureRect, bool bAlpha, const std::string& shotFileName) {
    if (!mShotCamera || !mShotCamera->targetTexture) return false;
    // This reference keeps the texture alive until it has been read, even if the camera is given
    // another target.
    const Ref<RenderTexture> target = mShotCamera->targetTexture;
    mShotCamera->Render();
    const Picture picture = target->Read(PixelArea::Of(textureRect));
    // The test is case-sensitive: "a.jpg" is written as JPEG, "a.JPG" as PNG. bAlpha matters only
    // for PNG.
    const bool isJpeg = shotFileName.ends_with(".jpg");
    return QvFileUtil::FileWriteBytes(shotFileName,
                                      NewBytes(isJpeg ? picture.EncodeJpeg(JpegQuality) : picture.EncodePng(bAlpha)));
}

void QvUIScreenShot::OnDestroy() {
    StopAllCoroutines();
    mShotCamera = nullptr;
    mIsShot = false;
}

}  // namespace Morvane
