/*
 * Loads a picture and puts it on an image as a sprite. Off Android the bytes are read within the
 * call; on Android a coroutine requests them and hands them on when they arrive. File, byte and
 * Base64 input all meet in Show, which replaces the previous texture and sprite. Disabling or
 * destroying the component abandons a pending request.
 */
#include "ui/effects/QvUIPngTexture.h"

#include "core/QvLog.h"
#include "core/QvUtility.h"
#include "platform/base/Error.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "resource/QvResourceUtil.h"

namespace Morvane {
namespace {

void LogFailure(const std::string& path, const std::string& error) {
    QvLog::LogError("load texture failed | ", path, " | error=", error);
}

}  // namespace

ORVID_CLASS(QvUIPngTexture, "Morvane.QvUIPngTexture");

void QvUIPngTexture::Describe(Class<QvUIPngTexture>& type) {
    type.Base<Behaviour>()
        .Field("pngPath", &QvUIPngTexture::pngPath, Stored | Scripted)
        .Field("image", &QvUIPngTexture::image, Stored | Scripted)
        .Field("bImageNativeSize", &QvUIPngTexture::bImageNativeSize, Stored | Scripted)
        .Field("bImageColor", &QvUIPngTexture::bImageColor, Stored | Scripted)
        .Field("timeOut", &QvUIPngTexture::timeOut, Stored | Scripted)
        .Method("LoadFile", &QvUIPngTexture::LoadFile)
        .Method("FillImage", &QvUIPngTexture::FillImage)
        .Method("FillImageStr", &QvUIPngTexture::FillImageStr);
}

void QvUIPngTexture::LoadFile() {
    if (!IsValid()) return;
    if (Application::Platform() != RuntimePlatform::Android) return FillImage(QvResourceUtil::LoadBytesFile(pngPath));
    // An older request must not finish later and cover the newer picture.
    if (bApkLoading) StopLoading();
    // Set before the start, because Request clears the flag itself when it fails.
    bApkLoading = true;
    StartCoroutine(Request(pngPath));
}

Task QvUIPngTexture::Request(std::string path) {
    try {
        mRequest = WebRequest::Get(path);
    } catch (const Error& error) {
        bApkLoading = false;
        LogFailure(path, error.what());
        co_return;
    }
    co_await mRequest->Send();
    bApkLoading = false;
    // Taking the request out of the member keeps a later StopLoading from disposing of one that
    // has finished.
    const Ref<WebRequest> request = std::exchange(mRequest, nullptr);
    if (!request->IsSuccess()) {
        LogFailure(path, request->ErrorText());
    } else if (IsValid()) {
        FillImage(request->Data());
    }
}

void QvUIPngTexture::StopLoading() {
    StopAllCoroutines();
    bApkLoading = false;
    if (mRequest) std::exchange(mRequest, nullptr)->Dispose();
}

void QvUIPngTexture::FillImage(const Bytes& bytes) {
    if (bytes) Show(ViewOf(*bytes));
}

void QvUIPngTexture::FillImageStr(const std::string& str) {
    if (str.empty() || str == mImgStr) return;
    // Show clears mImgStr, so the text is recorded after it, and only on success. A failed text
    // can therefore be tried again.
    if (Show(ViewOf(*QvUtility::Base64DecodeToBytes(str)))) mImgStr = str;
}

bool QvUIPngTexture::Show(std::string_view bytes) {
    UI::Image& target = *image;
    Ref<Texture2D> decoded;
    try {
        // Decoding comes before the old picture is destroyed, so a failure leaves the image as it
        // was.
        decoded = New<Texture2D>(Picture::Decode(bytes));
    } catch (const Error& error) {
        LogFailure(pngPath, error.what());
        return false;
    }
    DestroyPicture();
    // Without this, a Base64 text shown earlier would be skipped after a file had replaced its
    // picture.
    mImgStr.clear();
    mTexture = decoded;
    mTexture->SetName(pngPath);
    mSprite = New<Sprite>(*mTexture);
    mSprite->SetName(pngPath);

    target.SetSprite(mSprite.Get());
    if (bImageNativeSize) target.SetNativeSize();
    if (bImageColor) target.SetColor(Color::White());
    return true;
}

void QvUIPngTexture::DestroyPicture() {
    Destroy(mSprite.Get());
    Destroy(mTexture.Get());
}

void QvUIPngTexture::OnDestroy() {
    StopLoading();
    // The sprite is taken off only if it is still this component's own; one set by other code
    // stays.
    if (image && mSprite && mSprite == image->GetSprite()) image->SetSprite(nullptr);
    DestroyPicture();
}

}  // namespace Morvane
