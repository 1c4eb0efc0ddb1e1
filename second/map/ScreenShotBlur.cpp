/*
 * Takes a screen shot on request and shows it in a UI image. GenerateScreenBlur notes the image
 * and starts a coroutine, which waits for the end of the frame and calls Capture. The texture is
 * then kept under the name of the image's object until ClearBlurTexture or a newer shot removes
 * it.
 */
#include "second/map/ScreenShotBlur.h"

#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(ScreenShotBlur, "Zelkin.ScreenShotBlur");

void ScreenShotBlur::Describe(Class<ScreenShotBlur>& type) {
    using Self = ScreenShotBlur;
    type.Base<Behaviour>()
        .Field("imgBlur", &Self::imgBlur, Stored | Scripted)
        .Field("bNeedCap", &Self::bNeedCap, Scripted)
        .Field("bNewGen", &Self::bNewGen, Scripted)
        .Field("tNameTex", &Self::tNameTex, Scripted)
        .Method("GenerateScreenBlur", &Self::GenerateScreenBlur)
        .Method("ClearBlurTexture", &Self::ClearBlurTexture);
}

void ScreenShotBlur::GenerateScreenBlur(SceneObject* obj) {
    bNewGen = true;
    UI::Image* image = obj ? obj->GetComponent<UI::Image>() : nullptr;
    if (!image) return;
    imgBlur = image;
    bNeedCap = true;
    // One waiting capture serves several requests in a frame; the image asked for last gets the
    // shot.
    if (!capture || capture->IsDone()) capture = StartCoroutine(CaptureAtEndOfFrame());
}

void ScreenShotBlur::ClearBlurTexture(const std::string& name) {
    const auto found = tNameTex.find(name);
    if (found == tNameTex.end()) return;
    // The reference is moved out so the texture outlives the erased entry until Destroy is called.
    const Ref<Texture2D> texture = std::move(found->second);
    tNameTex.erase(found);
    Object::Destroy(texture.Get());
}

Task ScreenShotBlur::CaptureAtEndOfFrame() {
    co_await Wait::EndOfFrame();
    Capture();
}

void ScreenShotBlur::Capture() {
    if (!bNeedCap || !imgBlur) return;
    const Ref<Texture2D> shot = New<Texture2D>(Graphics::CaptureScreen());
    imgBlur->SetSprite(New<Sprite>(*shot).Get());
    // The earlier shot under this name goes with the last image that shows it.
    tNameTex[imgBlur->Owner().Name()] = shot;
    // The request is used up, so another Capture does nothing until the next one.
    imgBlur = nullptr;
    bNeedCap = false;
    bNewGen = false;
}

}  // namespace Zelkin
