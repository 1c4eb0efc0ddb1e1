/*
 * Runs one unit of the preview stage. Create makes the instance and fills the weak handles that
 * the other methods work through; UpdateActor then advances the fade and the pending return to
 * idle, while OnRun ends the bubble by the time passed to it. The two clocks are separate: the
 * action clock adds up frame times here, and the bubble's end is compared with the caller's time.
 * Some methods quietly do nothing without an instance, while those that go through Hero throw.
 */
#include "world/preview/Actor.h"

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "ui/text/QvUIText.h"
#include "world/battle/BubbleAnimation.h"
#include "world/preview/SkillAssetCtrl.h"
#include "world/preview/SkillUIManager.h"

namespace Morvane {
namespace {

using Self = Actor;

constexpr const char* Idle = "idle";
constexpr const char* MissingSkeleton = "------------------Bolra动画丢失-----------------";

}  // namespace

void PlayOrClear(Bolra::SkeletonAnimation& skeleton, const std::string& animationName, bool loop) {
    Bolra::AnimationState* state = skeleton.GetState();
    if (!state) return;
    // The lookup comes first so that an unknown name stops the track, where the previous animation
    // would otherwise go on playing.
    if (skeleton.GetSkeleton()->Data().FindAnimation(animationName)) {
        state->SetAnimation(0, animationName, loop);
    } else {
        state->ClearTrack(0);
    }
}

ORVID_ENUM(Team, "Morvane.Team", Play, Enemy, Treasure);
ORVID_CLASS(Actor, "Morvane.Actor");

void Actor::Describe(Class<Actor>& type) {
    constexpr Use Read = Scripted | ReadOnly;
    type.Field("_hero", &Self::_hero, Read)
        .Field("_team", &Self::_team, Read)
        .Field("_index", &Self::_index, Read)
        .Field("resetTime", &Self::resetTime, Read)
        .Field("time", &Self::time, Read)
        .Field("mBubble", &Self::mBubble, Read)
        .Field("mIsFading", &Self::mIsFading, Read);
}

SceneObject* Actor::Create(SceneObject& hero, Vector3 pos, Team team, int index) {
    DestroyHero();
    const Ref<SceneObject> instance = Object::Instantiate(hero);
    instance->GetTransform().SetPosition(pos);
    instance->SetName(hero.Name());
    _hero = instance.Get();
    _team = team;
    _index = index;
    // Both caches belong to the previous instance. Unless they are emptied, HeroSkeleton and
    // GetMoveComponent could go on giving the old unit's parts.
    _moveCom = nullptr;
    mHeroSkeleton = nullptr;
    roleDp = instance->GetComponent<Bolra::SkeletonAnimation>();
    if (!roleDp) {
        Console::LogError(MissingSkeleton);
        // _hero still holds the new instance here, so the caller has to call DestroyHero to take
        // it off the stage.
        return nullptr;
    }
    if (team == Team::Enemy) {
        // HeroSkeleton reads roleDp, so this has to follow its assignment.
        if (Bolra::Skeleton* skeleton = HeroSkeleton()) skeleton->scaleX = -1;
    }
    return instance.Get();
}

void Actor::DestroyHero() {
    if (_hero) Object::Destroy(_hero.Get());
    _hero = nullptr;
    DestroyBubble();
}

void Actor::DestroyBubble() {
    if (mBubble) Object::Destroy(mBubble.Get());
    mBubble = nullptr;
}

SceneObject& Actor::Hero() const {
    if (!_hero) throw Error("the unit has no instance on stage");
    return *_hero;
}

Bolra::Skeleton* Actor::HeroSkeleton() {
    // A skeleton that is not there yet is not remembered as missing: the next call asks again.
    if (!mHeroSkeleton && roleDp) mHeroSkeleton = roleDp->GetSkeleton();
    return mHeroSkeleton.Get();
}

void Actor::PlayActorAction(const std::string& animationName, bool loop, float endTime, float startTime,
                            bool isActionReset) {
    if (!_hero) return;
    // With endTime 2 and startTime 0.5 the return is due at 2.5 on the action clock. An endTime of
    // 0 leaves resetTime alone, and the next line cancels any return when isActionReset is false.
    if (endTime > 0) resetTime = endTime + startTime;
    if (!isActionReset) resetTime = 0;
    if (roleDp) PlayOrClear(*roleDp, animationName, loop);
}

void Actor::UpdateActor() {
    // The fade comes before the early return below, since it has to run with no return pending
    // too. With a duration of 2 and 0.5 seconds left, alpha is 0.25; past the end the quotient is
    // negative and clamps to 0, so the unit stays invisible.
    if (mIsFading && mFadeDuration > 0) {
        if (Bolra::Skeleton* skeleton = HeroSkeleton()) {
            skeleton->color.a = Clamp01(static_cast<float>((mFadeEndTime - Time::Now()) / mFadeDuration));
        }
    }
    // Zero means that nothing is pending, and the clock then stands still.
    if (resetTime == 0) return;
    time += Time::DeltaTime();
    if (resetTime <= time) ResetHero();
}

void Actor::ResetHero() {
    resetTime = 0;
    time = 0;
    // The endTime of 0 keeps the resetTime just cleared, so idle loops without scheduling another
    // return.
    PlayActorAction(Idle, true, 0, 0, true);
}

void Actor::StartFade(float time) {
    // Also refuses what is not a number.
    if (!(time > 0)) return;
    mIsFading = true;
    mFadeDuration = time;
    mFadeEndTime = Time::Now() + time;
}

void Actor::ChangeOrder(int sortingOrder) {
    if (MeshRenderer* renderer = Hero().GetComponent<MeshRenderer>()) renderer->sortingOrder = sortingOrder;
}

void Actor::ChangeDir() {
    // Called only for its error when the instance has gone.
    Hero();
    if (Bolra::Skeleton* skeleton = HeroSkeleton()) skeleton->scaleX = -1;
}

void Actor::ChangePosIndex(int index, Vector3 pos) {
    // The index alone decides: the same index with another pos moves nothing.
    if (index == _index) return;
    _index = index;
    Hero().GetTransform().SetPosition(pos);
}

BtObjectView& Actor::GetMoveComponent() {
    if (!_moveCom) _moveCom = &Hero().GetOrAddComponent<BtObjectView>();
    return *_moveCom;
}

void Actor::ShowBubble(float endTime, Vector2 offset, const std::string& content, SceneObject* bubbleTemp) {
    mBubbleEndTime = endTime;
    if (!bubbleTemp) bubbleTemp = SkillAssetCtrl::instance()->GetAsset(BUBBLE_PATH);
    if (!bubbleTemp) return;
    Transform& unit = Hero().GetTransform();
    SceneObject* top = Hero().FindChild("TopNode");
    if (!top) throw Error("the unit {} has no child TopNode to show a bubble over", Hero().Name());
    // The bubble's offset is taken from the unit's origin, so TopNode's height is added to it.
    // With the unit at (2, 0, 0), TopNode at (2, 3, 0) and an offset of (0.5, 0), the bubble sits
    // at (0.5, 3) from the unit.
    const Vector3 lift = top->GetTransform().Position() - unit.Position();
    SkillUIManager& ui = *SkillUIManager::instance();
    // One bubble at a time: the earlier one goes.
    DestroyBubble();
    const Ref<SceneObject> bubble = Object::Instantiate(*bubbleTemp, ui.GetBubbleRoot(), false);
    // Stored before the label check below, so that a bubble without a label can still be taken
    // away by OnRun or DestroyHero.
    mBubble = bubble.Get();
    auto& animation = bubble->GetOrAddComponent<BubbleAnimation>();
    animation.Init(&unit, ui.GetUICamera(), SkillUIManager::GetSceneCamera(), Vector3(offset) + lift);
    SceneObject* text = bubble->FindChild("text");
    QvUIText* label = text ? text->GetComponent<QvUIText>() : nullptr;
    if (!label) throw Error("the bubble {} has no text child \"text\"", bubble->Name());
    label->SetText(content);
}

void Actor::OnRun(float time) {
    // At exactly the end time the bubble still shows.
    if (time > mBubbleEndTime && mBubble) DestroyBubble();
}

}  // namespace Morvane
