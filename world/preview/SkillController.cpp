/*
 * Starts a skill, drives the preview frame by frame and finds the units and points that the steps
 * ask for. UseSkillById loads the skill, resets the play, stores the stage's positions and builds
 * the timeline. From then on Update moves the clock, runs effects, units and fades at that time,
 * and lets the timeline hand due steps to Execute. The positions, the treasure flags and the
 * gathered bullet delays are members because steps that run in different frames share them.
 */
#include "world/preview/SkillController.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Console.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "world/preview/EffectManager.h"
#include "world/preview/PlayNum.h"
#include "world/preview/PublicTime.h"
#include "world/preview/SkillAssetCtrl.h"
#include "world/preview/SkillManager.h"

namespace Morvane {
namespace {

using Self = SkillController;

constexpr const char* MissingSkill = "找不到技能id {}";

}  // namespace

ORVID_CLASS(SkillController, "Morvane.SkillController");

void SkillController::Describe(Class<SkillController>& type) {
    constexpr Orvid::Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Method("UseSkillById", &Self::UseSkillById)
        .Method("Use", &Self::Use)
        .Method("Init", &Self::Init)
        .Method("GetTargetActor", &Self::GetTargetActor)
        .Property("isPlaying", &Self::IsPlaying)
        .Property("isSkillFnished", &Self::IsSkillFinished)
        .Field("playPosition", &Self::playPosition)
        .Field("mCenterPos", &Self::mCenterPos)
        .Field("mOffScreenBottom", &Self::mOffScreenBottom)
        .Field("mRowCenterPos", &Self::mRowCenterPos)
        .Field("outerDis", &Self::outerDis, Both)
        .Field("mIsTreasure", &Self::mIsTreasure, Scripted)
        .Field("mIsTreasureReady", &Self::mIsTreasureReady, Scripted)
        .Property(
            "frameFrequency", [](const Self& self) { return self.timeline.frameFrequency; },
            [](Self& self, int value) { self.timeline.frameFrequency = value; }, Both);
}

bool SkillController::UseSkillById(int skillId, Vector3 targetPos, Vector3 playPos, Vector3 centerPos,
                                   Vector3 offScreenBottom, Vector3 rowCenterPos) {
    EffectManager::instance()->DestryAllEffect();
    // The assignment lets go of the last skill even when the lookup fails, so after an unknown id
    // Update runs no more steps.
    _curSkill = SkillManager::instance()->CreateSkill(skillId);
    if (!_curSkill) {
        Console::LogError(fmt::format(MissingSkill, skillId));
        return false;
    }
    ResetPlay();
    targetPosition = targetPos;
    playPosition = playPos;
    mCenterPos = centerPos;
    mOffScreenBottom = offScreenBottom;
    // The centre has to be stored before this, because a treasure unit is placed by it while the
    // timeline is built. The row's centre is first read when a step runs, so it can follow.
    BuildTimeline();
    mRowCenterPos = rowCenterPos;
    return true;
}

// Loads no skill: once the last one has finished and been dropped, this restarts the clock but no
// step runs.
void SkillController::Use(Vector3 targetPos, Vector3 playPos) {
    ResetPlay();
    Init(targetPos, playPos);
}

void SkillController::Init(Vector3 targetPos, Vector3 playPos) {
    targetPosition = targetPos;
    playPosition = playPos;
}

void SkillController::ResetPlay() {
    PublicTime::instance()->ResetTime();
    timeline.Reset();
    EffectManager::instance()->DestryAllEffect();
    // Delays left here would make the next play's effect steps follow bullets that it never fired.
    playNum.clear();
}

void SkillController::BuildTimeline() {
    const EffectAction* treasure = timeline.Build(*_curSkill);
    // Also decides who the caster is, since GetTargetActor goes by this flag.
    mIsTreasure = treasure != nullptr;
    if (treasure) PrepareTreasure(*treasure);
}

void SkillController::PrepareTreasure(const EffectAction& step) {
    // Stays false if the template is missing or no unit is made. Update then runs no step of the
    // skill, though the clock, effects, units and fades go on.
    mIsTreasureReady = false;
    ActorManager& actors = *ActorManager::instance();
    // One treasure unit at a time: the last skill's goes first.
    actors.DestroyTreasure();
    if (!step.effectObject) throw Error("the treasure step of skill {} has no unit template", _curSkill->skillId);
    SceneObject* const unit = actors.CreateHero(*step.effectObject, {}, Team::Treasure, 1);
    if (!unit) return;
    // In a treasure step `playNum` is the unit's scale: 2 makes it twice its size on each axis.
    // Bullets take on this scale through GetScale.
    unit->GetTransform().SetLocalScale(Vector3(1, 1, 1) * PlayNumOrZero(step.playNum));
    unit->GetTransform().SetPosition({outerDis, mCenterPos.y, mCenterPos.z});
    mIsTreasureReady = true;
}

void SkillController::Update() {
    // The clock moves first, so everything below works with the same time in this frame.
    const float time = PublicTime::instance()->UpdateTime(Time::DeltaTime());
    EffectManager::instance()->OnRun(time);
    ActorManager::instance()->OnRun(time);
    RunFades(time);
    if (!_curSkill || (mIsTreasure && !mIsTreasureReady)) return;
    // The skill is dropped in the Update after the one that finished it. The timeline keeps its
    // flag, so IsSkillFinished stays true once IsPlaying has turned false.
    if (timeline.isSkillFnished) {
        _curSkill = nullptr;
        return;
    }
    // The guard is around each single step, so an error thrown in Execute ends that step and not
    // the pass over the timeline.
    timeline.Examine(time, [this](SkillPlayData& entry, float at) { Guarded([&] { Execute(entry, at); }); });
}

void SkillController::RunFades(float time) {
    // Runs backwards so that erasing an entry moves only those already visited. With three fades,
    // erasing index 2 leaves 1 and 0 where they were. The index is checked again in case the list
    // has become shorter meanwhile.
    for (size_t i = mFadeList.size(); i-- > 0;) {
        if (i < mFadeList.size() && !mFadeList[i].OnRun(time))
            mFadeList.erase(mFadeList.begin() + static_cast<long>(i));
    }
}

Actor* SkillController::GetTargetActor() const {
    const ActorManager& actors = *ActorManager::instance();
    return (mIsTreasure ? actors.mTreasure : actors.Play).Get();
}

Vector3 SkillController::GetScale() const {
    Actor* caster = GetTargetActor();
    if (!caster) throw Error("the skill has no caster on stage");
    return caster->Hero().GetTransform().LocalScale();
}

Vector3 SkillController::MarkerPosition(const char* name) {
    SceneObject* marker = SceneObject::Find(name);
    if (!marker) throw Error("the stage has no marker {}", name);
    return marker->GetTransform().Position();
}

// EffectsAtTargets has its own numbering: 6 is below the screen here but an error there, and 8 and
// 9 are stage points there but mean the caster here.
Vector3 SkillController::GetOffsetByType(int offsetType, Vector3 selfPos, Vector3 targetPos) const {
    switch (offsetType) {
        case 2: return targetPos;
        case 3:
        case 5: return MarkerPosition("CenterBPos");
        case 4: return MarkerPosition("CenterAPos");
        case 6: return mOffScreenBottom;
        case 7: return {};
        default: return selfPos;
    }
}

void SkillController::AddBattleFade(float startTime, float playTime, float dissipateTime, float alpha, int layerState) {
    BattleFade fade;
    fade.Create(startTime, playTime, dissipateTime, alpha, layerState,
                SkillAssetCtrl::instance()->GetAsset(BattleFade::ASSET_PATH));
    // Comes after Create, so a fade whose creation throws never enters the list.
    mFadeList.push_back(fade);
}

void SkillController::PlayAnimation(SceneObject& tran, const std::string& animationName) {
    // An object without a skeleton is left as it is, with no error.
    if (auto* skeleton = tran.GetComponent<Bolra::SkeletonAnimation>()) PlayOrClear(*skeleton, animationName, false);
}

void SkillController::SetRenderPara(SceneObject& tran, const std::string& layer) {
    if (auto* renderer = tran.GetComponent<MeshRenderer>()) renderer->SetSortingLayerName(layer);
}

}  // namespace Morvane
