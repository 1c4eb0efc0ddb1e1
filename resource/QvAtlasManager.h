// Loads the atlas that a sprite waits for, when the engine asks for it.
#pragma once

#include "app/shell/QvBaseManager.h"
#include "platform/render/SpriteAtlas.h"

namespace Morvane {

class QvAtlasManager final : public QvBaseManager {
public:
    static void Describe(Class<QvAtlasManager>& type);

    QvAtlasManager() { Instance = this; }

    void Initialize() override;
    void OnUpdate(float) override {}
    void OnDispose() override;

    static inline Ref<QvAtlasManager> Instance;

private:
    static void OnSpriteAtlasRequested(const std::string& atlasTag, const SpriteAtlas::Answer& action);
};

}  // namespace Morvane
