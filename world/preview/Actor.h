// One unit on the skill preview's stage: its instance, made from a template that carries a skeletal animation, and
// what the skill's steps do to it: actions that return to idle after a while, fades, mirroring, sorting, moves and a
// speech bubble. It holds its objects weakly, so that it outlives them.
#pragma once

#include "core/Platform.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/SceneObject.h"
#include "world/battle/BtObjectView.h"

namespace Morvane {

enum class Team { Play = 0, Enemy = 1, Treasure = 2 };

// Sets the animation of that name on track 0, or clears the track when the skeleton has none of that name.
void PlayOrClear(Bolra::SkeletonAnimation& skeleton, const std::string& animationName, bool loop);

class Actor final : public Entity {
public:
    static constexpr const char* BUBBLE_PATH = "Assets/Res/UI/Prefabs/Com/Bubble.prefab";

    static void Describe(Class<Actor>& type);

    // Makes the unit's instance from the template at that world position, in place of one that it had. Gives none,
    // with an error on the console, when the template carries no skeletal animation.
    SceneObject* Create(SceneObject& hero, Vector3 pos, Team team, int index);
    // The instance and its bubble.
    void DestroyHero();
    // Plays the animation on track 0, or clears the track when the skeleton has none of that name. With
    // isActionReset the unit returns to idle once its action clock reaches endTime + startTime (an endTime of 0
    // keeps a return already pending); without it, no return is pending.
    void PlayActorAction(const std::string& animationName, bool loop, float endTime, float startTime,
                         bool isActionReset);
    // Each frame: the fade, and the return to idle.
    void UpdateActor();
    void ResetHero();
    // Fades the unit out over that many seconds of game time; nothing for 0 or less.
    void StartFade(float time);
    void ChangeOrder(int sortingOrder);
    void ResetOrder() { ChangeOrder(0); }
    // Mirrors the unit. It is no toggle: a mirrored unit stays mirrored.
    void ChangeDir();
    // Moves the unit to pos when the slot index changes; nothing when it is the same.
    void ChangePosIndex(int index, Vector3 pos);
    BtObjectView& GetMoveComponent();
    // Shows a speech bubble over the unit until the preview clock passes endTime, in place of one it shows. Without
    // a template it takes the preview's own; without that, nothing shows.
    void ShowBubble(float endTime, Vector2 offset, const std::string& content, SceneObject* bubbleTemp);
    // Takes the bubble away once its time is over.
    void OnRun(float time);
    // Null without an instance or before its skeleton is made.
    Bolra::Skeleton* HeroSkeleton();
    // The live instance; an error when it has gone.
    SceneObject& Hero() const;
    Vector3 Position() const { return Hero().GetTransform().Position(); }

    Handle<BtObjectView> _moveCom;
    Handle<SceneObject> _hero;
    Handle<Bolra::SkeletonAnimation> roleDp;
    Team _team = Team::Play;
    float resetTime = 0;  // When non-zero, the action clock's value at which the unit returns to idle.
    float time = 0;       // The action clock: it runs only while a return is pending.
    int _index = 1;
    Ref<Bolra::Skeleton> mHeroSkeleton;
    float mBubbleEndTime = 0;
    Handle<SceneObject> mBubble;
    float mFadeDuration = 0;
    double mFadeEndTime = 0;
    bool mIsFading = false;

private:
    void DestroyBubble();
};

}  // namespace Morvane
