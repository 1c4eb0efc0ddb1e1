// Fills an image with a PNG or JPEG picture from a file, from bytes or from Base64. It owns the texture and the sprite
// that it makes. Bytes that are no picture log an error and change nothing.
#pragma once

#include "core/Platform.h"
#include "platform/ui/Image.h"
#include "platform/web/WebRequest.h"

namespace Morvane {

class QvUIPngTexture final : public Behaviour {
public:
    static void Describe(Class<QvUIPngTexture>& type);

    // On Android the path is an address, and the picture comes in a later frame.
    void LoadFile();
    void FillImage(const Bytes& bytes);
    // Does nothing for the text that is already showing. Throws for one that is not Base64.
    void FillImageStr(const std::string& str);

    std::string pngPath;
    Handle<UI::Image> image;
    bool bImageNativeSize = true;
    bool bImageColor = true;  // Makes the image opaque white.
    int timeOut = 60;         // Kept for the scripts; no load uses it.

private:
    void OnDisable() override { StopLoading(); }
    void OnDestroy() override;

    bool IsValid() const { return image && !pngPath.empty(); }
    Task Request(std::string path);
    void StopLoading();
    bool Show(std::string_view bytes);
    void DestroyPicture();

    Ref<Texture2D> mTexture;
    Ref<Sprite> mSprite;
    bool bApkLoading = false;
    std::string mImgStr;
    Ref<WebRequest> mRequest;
};

}  // namespace Morvane
