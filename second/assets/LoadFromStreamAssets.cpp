#include "second/assets/LoadFromStreamAssets.h"

#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"
#include "platform/web/WebRequest.h"

namespace Pelgra {

ORVID_CLASS(LoadFromStreamAssets, "Pelgra.LoadFromStreamAssets");

void LoadFromStreamAssets::Describe(Class<LoadFromStreamAssets>& type) {
    type.Base<Behaviour>()
        .Field("fileName", &LoadFromStreamAssets::fileName, Stored | Scripted)
        .Field("mTex", &LoadFromStreamAssets::mTex);
}

void LoadFromStreamAssets::Start() {
    if (!fileName.empty()) StartCoroutine(Show());
}

Task LoadFromStreamAssets::Show() {
    const std::string path = Application::StreamingAssetsPath() + "/" + fileName;
    const Ref<WebRequest> request = WebRequest::Get(path.starts_with("jar:") ? path : "file://" + path);
    co_await request->Send();
    if (!request->IsSuccess()) {
        request->Dispose();
        throw Error("{}: {}", path, request->ErrorText());
    }
    const std::string bytes(ViewOf(*request->Data()));
    const Picture picture = Picture::Decode(bytes);
    mTex = New<Texture2D>(picture.Width(), picture.Height(), TextureFormat::ARGB4444);
    mTex->LoadImage(bytes);
    const auto width = static_cast<float>(picture.Width()), height = static_cast<float>(picture.Height());
    const Ref<Sprite> sprite = New<Sprite>(*mTex, Rectangle{0, 0, width, height}, Vector2(0.5f, 0.5f));
    sprite->SetName("wtex" + fileName);
    if (auto* renderer = Owner().GetComponent<SpriteRenderer>()) {
        renderer->sprite = sprite;
        renderer->color = Color::White();
    }
    request->Dispose();
}

void LoadFromStreamAssets::OnDestroy() {
    if (mTex) DestroyImmediate(mTex.Get());
}

}  // namespace Pelgra
