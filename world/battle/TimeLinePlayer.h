// Plays a timeline asset on a scene object through the object's own director and animator, adding them as needed.
#pragma once

#include "core/Platform.h"
#include "platform/assets/DataAssets.h"
#include "platform/scene/SceneObject.h"

namespace Morvane {

class TimeLinePlayer final : public Entity {
public:
    static void Describe(Class<TimeLinePlayer>& type);

    // Binds every track of the timeline to the object's animator and plays it from the start. Throws for no timeline.
    static void PlayTimeLine(SceneObject& target, const Ref<PlayableAsset>& playableAsset);
    // Each does nothing where the object lacks the component.
    static void StopTimeLine(SceneObject& target);
    static void DestroyTimeLinePlayer(SceneObject& target);
};

}  // namespace Morvane
