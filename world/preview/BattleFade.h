// One dimming layer of the preview: it darkens the stage from its start, holds, and lightens again, on the preview
// clock, and goes at its end.
#pragma once

#include "core/Platform.h"
#include "platform/scene/SceneObject.h"

namespace Morvane {

class BattleFade {
public:
    static constexpr const char* ASSET_PATH = "Assets/Res/Map/Prefabs/MapFade.prefab";

    // Fades in from startTime over dissipateTime, holds, fades out from startTime + playTime over dissipateTime, and
    // goes after both. `alpha` is full darkness on a 0-255 scale. Layer state 3 draws it over the effects, 2 among
    // the units, any other value as its template is. Throws, making nothing, without a template: the template must
    // carry a sprite renderer.
    void Create(float startTime, float playTime, float dissipateTime, float alpha, int layerState,
                SceneObject* layerTemplate);
    // False once the layer has gone.
    bool OnRun(float time);
    void SetAlpha(float alpha);
    void Destroy();

    float mDestroyTime = 0;
    float mFadeOutStart = 0;
    float mFadeOutSpan = 0;
    float mFadeInStart = 0;
    float mFadeInSpan = 0;
    float mAlpha = 0;
    Handle<SceneObject> mTransform;
};

}  // namespace Morvane
