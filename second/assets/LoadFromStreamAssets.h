// Shows a picture of the streaming assets on its object's sprite renderer, in a 16-bit texture.
#pragma once

#include "platform/render/Texture2D.h"
#include "platform/scene/Behaviour.h"
#include "second/Platform.h"

namespace Pelgra {

class LoadFromStreamAssets final : public Behaviour {
public:
    static void Describe(Class<LoadFromStreamAssets>& type);

    // Below the streaming assets.
    std::string fileName;
    Ref<Texture2D> mTex;

private:
    void Start() override;
    void OnDestroy() override;
    Task Show();
};

}  // namespace Pelgra
