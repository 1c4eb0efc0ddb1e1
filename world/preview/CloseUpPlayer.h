// Previews a close-up: a skeletal portrait and a skeletal background play the close-up's animation while their
// containers scale and slide through its actions, each action a slice of one timeline. A grid of labelled cells lets
// authors read positions off the stage. Scripts start it with PlayAnimation and Replay.
#pragma once

#include "core/Platform.h"
#include "platform/animation/SkeletonGraphic.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "world/preview/CloseUpData.h"

namespace Morvane {

class CloseUpPlayer final : public Behaviour {
public:
    static void Describe(Class<CloseUpPlayer>& type);

    // Layout units in one grid unit. A grid position (x, y) is the anchored position (-50 x, -50 y).
    static constexpr float GridUnit = 50;

    // Reloads the portrait and background, and plays from the first action. Nothing without a close-up.
    void PlayAnimation();
    void Replay();
    // Takes the portrait, background and image named by the three names, unless they are there already.
    void SetBolra();
    // Kills the timeline without completing it.
    void StopTween();
    void ResetAnimation();
    void StartTween();
    void DrawedGrid();
    // A new instance of the skeletal template at that path under the parent, named after the path; none when the path
    // names no template.
    SceneObject* GetBolraFromAssetData(const std::string& bolra, Transform* parentTrans);
    Ref<Sprite> GetSpriteFromAssetData(const std::string& spriteName);

    Handle<SceneObject> mBgGo;
    Handle<SceneObject> mBolraBgGo;
    Handle<SceneObject> mBolraGo;
    Handle<SceneObject> mGridGo;  // With the templates "line1", "line2" and "text".
    Handle<UI::Image> mBgImg;
    Handle<SceneObject> _instBolra;
    Handle<SceneObject> _instBgBolra;
    bool isShowGrid = false;
    bool isDrawedGrid = false;
    Ref<Tween::Sequence> seqTween;
    bool isStaring = false;
    bool isPlaying = false;
    std::string mBolraName;
    std::string mBolraBgName;
    std::string mImageBgName;
    std::string mPlayId;
    float mPlayTime = 0;  // Seconds into the current action.
    int mActionId = 0;    // Actions begun: the one running, counted from 1.
    Ref<CloseUpData> mPlayData;

private:
    void Start() override;
    void OnDestroy() override { StopTween(); }

    // Replaces the instance under the container unless it already is the one of that name.
    void Reload(Handle<SceneObject>& instance, const std::string& name, SceneObject* container);
    // Starts the close-up's animation from its beginning; gives the animation that the graphic started with.
    std::string StartAnimation(SceneObject* instance);
    void BuildTimeline(const std::vector<CloseUpActionData>& actions);
    void OnTimelineComplete(const std::string& startingAnimation);
    void MakeGridCopy(SceneObject& original, Vector3 localPosition, const std::string* label);

    Handle<Bolra::SkeletonGraphic> portraitGraphic, backgroundGraphic;
};

}  // namespace Morvane
