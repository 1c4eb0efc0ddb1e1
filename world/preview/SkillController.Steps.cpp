// What each kind of step does on the stage.
#include "world/preview/SkillController.h"
#include "platform/base/Console.h"
#include "platform/base/Random.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "world/camera/QvIMapCamera.h"
#include "world/preview/BulletPath.h"
#include "world/preview/EffectManager.h"
#include "world/preview/PlayNum.h"
#include "world/preview/PublicTime.h"

namespace Morvane {
namespace {

// These are the `effType` numbers that skills store, so changing a value changes what existing
// skills do.
enum StepType {
    MoveStep = 1,
    ActionStep = 2,
    EffectStep = 3,
    BulletStep = 4,
    HitStep = 5,
    NumberStep = 6,
    ShakeStep = 8,
    DimStep = 9,
    DimAmongUnitsStep = 10,
    BubbleStep = 12,
    PlacedEffectStep = 13,
    TreasureEffectStep = 14,
    DimUnitsStep = 15,
    ShowStep = 16,
    DimOverEffectsStep = 17,
    EnemyMoveStep = 18,
};

// RaiseEnemies gives the enemies this same order, which puts them level with the caster.
constexpr int CasterOrder = 11;
constexpr const char* WrongEffectTarget = "特效目标错误 effTarget(1-9) ";
constexpr float HitActionTime = 0.4f;
constexpr float GrownBulletScale = 2.4f;
constexpr float DropHeight = 10;  // A caster that drops onto its end point starts this far above it.
constexpr float HudRise = 2;
constexpr float HudPulse = 0.3f;
constexpr float HudExtraLife = 1;

const Vector3 HalfTurn{0, 180, 0};

Actor& FirstEnemy() {
    Actor* enemy = ActorManager::instance()->FirstEnemy();
    if (!enemy) throw Error("the skill needs an enemy on stage");
    return *enemy;
}

SceneObject& TemplateOf(const EffectAction& step) {
    if (!step.effectObject) throw Error("a step of type {} has no template", step.effType);
    return *step.effectObject;
}

// How long a spawned effect lasts. Bullets don't use it: their life comes from the planned flight
// time.
float LifeOf(const EffectAction& step) {
    return step.playTime + step.dissipateTime;
}

SceneObject* Spawn(const EffectAction& step, Vector3 pos, float startTime) {
    return EffectManager::instance()->CreateEffect(TemplateOf(step), LifeOf(step), pos, startTime);
}

// Moves in world space, so the offset means the same whether or not the effect already has a
// parent.
void Shift(SceneObject& effect, Vector3 offset) {
    Transform& transform = effect.GetTransform();
    transform.SetPosition(transform.Position() + offset);
}

// The + 1 counts on an integer Range that leaves out its upper bound, so that `high` itself can
// come up.
int RandomBetween(int low, int high) {
    return Random::Range(low, high + 1);
}

}  // namespace

Vector3 SkillController::Cast::FirstTarget() const {
    if (targets.empty()) throw Error("the skill needs an enemy on stage");
    return targets.front();
}

// Runs before every step, whatever its type, so even a camera shake fails without a caster on
// stage. It does more than gather data: it raises the caster's drawing order, and for bullet steps
// it adds to the member `playNum`, which later effect steps read.
SkillController::Cast SkillController::Prepare(const EffectAction& step) {
    Actor* caster = GetTargetActor();
    if (!caster || !caster->_hero) throw Error("the skill has no caster on stage");
    caster->ChangeOrder(CasterOrder);
    Cast cast{Ref<Actor>(caster),
              caster->Position(),
              ParsePlayNumByEffType(step.playNum),
              PublicTime::instance()->GetTime(),
              {}};
    // With two delays, `targets` gets three copies of the first enemy's place and `playNum` grows
    // by two. A bullet step without numbers takes the other branch and gets one target for each
    // enemy.
    if (step.effType == BulletStep && !cast.numbers.empty()) {
        // One more bullet than delays, all at the first enemy.
        const Vector3 first = FirstEnemy().Position();
        const std::vector<float> delays = BulletDelays(cast.numbers);
        cast.targets.push_back(first);
        for (const float delay : delays) {
            // The delays pile up over all bullet steps of a play until ResetPlay clears them.
            playNum.push_back(delay);
            cast.targets.push_back(first);
        }
    } else {
        for (const Ref<Actor>& enemy : ActorManager::instance()->Enemy) cast.targets.push_back(enemy->Position());
    }
    if (mIsTreasure) RaiseEnemies();
    return cast;
}

void SkillController::Execute(SkillPlayData& entry, float time) {
    // A copy: a spawned effect wakes scripts, which may start another skill and so replace the timeline under `entry`.
    const EffectAction step = entry.effectAction;
    // Prepare throws when the caster is missing, so nothing of the step has been started by then.
    const Cast cast = Prepare(step);
    switch (step.effType) {
        case MoveStep: MoveCaster(step, cast); break;
        case ActionStep:
            cast.caster->PlayActorAction(step.effRes, false, step.playTime, cast.startedAt, step.actionReset == 0);
            // An action flies no path, so here `bulletTrack` 1 means that the caster turns.
            if (step.bulletTrack == 1) cast.caster->ChangeDir();
            break;
        case EffectStep: EffectsAtTargets(step, cast); break;
        // Takes `entry` rather than the copy, because the flight time has to be written back to
        // the children's timing.
        case BulletStep: FireBullets(entry, cast); break;
        case HitStep: ShowHit(true, step.playNum, Vector3(step.effOffsetStart), cast.startedAt); break;
        case NumberStep: ShowHit(false, step.playNum, Vector3(step.effOffsetStart), cast.startedAt); break;
        case ShakeStep: Shake(step); break;
        case DimStep: Dim(step, time, 1); break;
        case DimAmongUnitsStep: Dim(step, time, 2); break;
        // The bubble gets the time at which it ends, not a duration: run at 2 with a playTime of
        // 1.5 and a dissipateTime of 0.5, it ends at 4. Its template may be null here, as it
        // doesn't pass through TemplateOf.
        case BubbleStep:
            cast.caster->ShowBubble(time + step.playTime + step.dissipateTime, step.effOffsetStart, step.talkText,
                                    step.effectObject.Get());
            break;
        case PlacedEffectStep: Spawn(step, Vector3(step.effOffsetStart), 0); break;
        case TreasureEffectStep: Spawn(step, MarkerPosition("treasurePosA"), 0); break;
        case DimUnitsStep:
            RaiseEnemies();
            Dim(step, time, 2);
            break;
        case ShowStep: ShowOnTarget(step, cast); break;
        case DimOverEffectsStep:
            RaiseEnemies();
            Dim(step, time, 3);
            break;
        case EnemyMoveStep: MoveEnemies(step); break;
        default: break;  // 7, the treasure's 11 (made when the skill started) and unknown kinds do nothing.
    }
}

// Works in three stages: `effTarget` picks a point, the offsets turn it into an end position, and
// `bulletTrack` picks how the caster gets there. The animation is started in between and is left
// out when `effRes` is empty.
void SkillController::MoveCaster(const EffectAction& step, const Cast& cast) {
    Vector3 point;
    // An unknown selector leaves `point` at the origin, and the move still takes place, to the
    // offset from there.
    switch (step.effTarget) {
        case 1: point = cast.FirstTarget(); break;
        case 2: point = mCenterPos; break;
        case 3: point = playPosition; break;
        case 4: point = {outerDis, mCenterPos.y, mCenterPos.z}; break;
        case 5: point = {0, cast.FirstTarget().y, 0}; break;
        case 6: point = MarkerPosition("CenterAPos"); break;
        case 7: point = MarkerPosition("CenterBPos"); break;
        case 8: point = cast.casterPos; break;
        default: break;
    }
    Actor& caster = *cast.caster;
    if (!step.effRes.empty())
        caster.PlayActorAction(step.effRes, true, step.playTime, cast.startedAt, step.actionReset == 0);
    // Toward the caster's own place the x offset is added; toward anything else it is taken off.
    const float x = step.effTarget == 8 ? point.x + step.effOffsetEnd.x : point.x - step.effOffsetEnd.x;
    // An x offset of 1 stops the caster at 3 for an enemy at 4, but takes it from -3 to -2 with
    // selector 8. The y offset is added in both cases, and z becomes 0 whatever the point had.
    const Vector3 end{x, point.y + step.effOffsetEnd.y, 0};
    switch (step.bulletTrack) {
        case 0: caster.GetMoveComponent().StartMove(end, step.playTime, 0, 0); break;
        case 1:
            // The second argument shapes the jump: the caster's own place, raised by
            // `effOffsetStart.y`. A larger value there gives a higher arc.
            caster.GetMoveComponent().StartJump(end, {cast.casterPos.x, cast.casterPos.y + step.effOffsetStart.y, 0},
                                                step.playTime, 0);
            break;
        case 2:
            // The caster is put above the end point before the move starts, so that the move
            // brings it straight down. An end at y = 1 has it start from y = 11.
            caster._hero->GetTransform().SetPosition({end.x, end.y + DropHeight, point.z});
            caster.GetMoveComponent().StartMove(end, step.playTime, 0, 0);
            break;
        // Only fades; the end point worked out above is not used.
        case 3: caster.StartFade(step.playTime); break;
        default: break;
    }
}

void SkillController::EffectsAtTargets(const EffectAction& step, const Cast& cast) {
    const Vector3 offset = Vector3(step.effOffsetStart);
    // Once a bullet step with delays has run in this play, `effTarget` is no longer looked at: the
    // effects follow the bullets to the first target.
    if (!playNum.empty()) {
        // One hit for each bullet delay gathered so far, at the first target, staggered as the bullets were.
        const Vector3 at = cast.FirstTarget();
        const uint64_t generation = timeline.Generation();
        for (const float start : StaggeredStarts(playNum, playNum.size())) {
            // Each spawn may wake a script that starts another skill. The generation then differs,
            // and the remaining hits of the old skill must not appear in the new one. `at` and the
            // start times were taken beforehand, so the loop doesn't depend on the cleared
            // `playNum`.
            if (timeline.Generation() != generation) return;
            SceneObject* effect = Spawn(step, at, start);
            Shift(*effect, offset);
            effect->GetTransform().Rotate(HalfTurn);
        }
        return;
    }
    SceneObject* effect = nullptr;
    switch (step.effTarget) {
        case 1:
            effect = Spawn(step, cast.casterPos, 0);
            effect->GetTransform().SetParent(&cast.caster->_hero->GetTransform(), true);
            // Set after the parenting, which keeps the world scale and so may alter the local one.
            // With a local scale of 1 the effect takes on the unit's scale.
            effect->GetTransform().SetLocalScale({1, 1, 1});
            break;
        case 2: {
            const Vector3 at = cast.FirstTarget();
            effect = Spawn(step, at, 0);
            effect->GetTransform().SetParent(&FirstEnemy()._hero->GetTransform(), true);
            effect->GetTransform().Rotate(HalfTurn);
            // The effect is turned half round to face the other way, so its x offset is mirrored
            // too: (1, 2) shifts it by -1 and 2. The return keeps the common shift below from
            // being added on top.
            Shift(*effect, {-offset.x, offset.y, 0});
            return;
        }
        case 3:
        case 5: effect = Spawn(step, MarkerPosition("CenterBPos"), 0); break;
        case 4: effect = Spawn(step, MarkerPosition("CenterAPos"), 0); break;
        case 7: effect = Spawn(step, {}, 0); break;
        case 8: effect = Spawn(step, mCenterPos, 0); break;
        case 9:
            Console::Log(fmt::format("row center pos ({:.2f}, {:.2f}, {:.2f})", mRowCenterPos.x, mRowCenterPos.y,
                                     mRowCenterPos.z));
            effect = Spawn(step, mRowCenterPos, 0);
            break;
        // Returns because `effect` is still null here and the shift below dereferences it.
        default: Console::LogError(fmt::format("{}{}", WrongEffectTarget, step.effTarget)); return;
    }
    Shift(*effect, offset);
}

// Fires one bullet for each entry in `cast.targets`. Start and end are found anew for each target,
// PlanBullet turns them into a path, and a mover added to the bullet flies it.
void SkillController::FireBullets(SkillPlayData& entry, const Cast& cast) {
    const EffectAction step = entry.effectAction;
    const uint64_t generation = timeline.Generation();
    // Without enemies and numbers the step quietly does nothing. With numbers, Prepare has already
    // thrown for want of an enemy.
    if (cast.targets.empty()) return;
    SceneObject& bulletTemplate = TemplateOf(step);
    const Vector3 scale = GetScale();
    std::vector<float> delays;
    if (!cast.numbers.empty()) delays = BulletDelays(cast.numbers);
    // One start time for each target, since the loop reads `starts[i]` for all of them.
    const std::vector<float> starts = StaggeredStarts(delays, cast.targets.size());
    for (size_t i = 0; i < cast.targets.size(); ++i) {
        const Vector3 target = cast.targets[i];
        const Vector3 end = GetOffsetByType(step.effTarget, cast.casterPos, target);
        const Vector3 start = GetOffsetByType(step.effOffsetStartType, cast.casterPos, target);
        const BulletPath path = PlanBullet(step, start, end, static_cast<int>(i), RandomBetween);
        // The life is the flight plus `dissipateTime`, so a bullet stays at its end point for that
        // long; `playTime` is not part of it.
        SceneObject* bullet = EffectManager::instance()->CreateEffect(
            bulletTemplate, path.flightTime + step.dissipateTime, path.start, starts[i]);
        // Waking the bullet may have replaced the timeline, and `entry` with it.
        if (timeline.Generation() != generation) return;
        bullet->GetTransform().SetLocalScale(scale);
        auto& mover = bullet->AddComponent<BtObjectView>();
        mover.EnableAngle(path.turnsAlongPath);
        if (path.grows) mover.EnableScale(true, GrownBulletScale);
        // The last bullet's flight decides when the children start.
        SkillTimeline::RetimeChildren(entry, path.flightTime);
        if (path.isJump) {
            mover.StartJump(path.end, path.control, path.flightTime, 0);
        } else {
            mover.StartMove(path.end, path.flightTime, 0, 0);
        }
        mover.UpdatePos();
    }
}

// The parameter `playNum` hides the member of that name: it is this step's own text, not the
// gathered bullet delays. All enemies play the hit, but the numbers rise over the first one only,
// as PlayHUD places them there.
void SkillController::ShowHit(bool playHit, const std::string& playNum, Vector3 offset, float startedAt) {
    Console::Log("播放敌人受击");
    if (playHit) {
        for (const Ref<Actor>& enemy : ActorManager::instance()->Enemy)
            enemy->PlayActorAction("hit1", false, HitActionTime, startedAt, true);
    }
    for (const HitNumber& number : HitNumbers(playNum)) PlayHUD(offset + Vector3(0, number.height, 0), number.delay);
}

void SkillController::PlayHUD(Vector3 point, float stayTimeTween) {
    const Handle<SceneObject> hudTemplate = ActorManager::instance()->hud;
    if (!hudTemplate) throw Error("no damage number template to show");
    const Vector3 enemy = FirstEnemy().Position();
    const Ref<SceneObject> hud = Object::Instantiate(*hudTemplate);
    hud->SetActive(true);
    Transform& transform = hud->GetTransform();
    // A scale of 0 keeps the number invisible until its delay has passed and the first tween lets
    // it grow.
    transform.SetLocalScale({0, 0, 0});
    transform.SetPosition(point + enemy + Vector3(0, 1, 0));
    if (auto* text = hud->GetComponent<Vexo::Text>(Among::Children))
        text->SetText(std::to_string(RandomBetween(100, 9999)));
    const Ref<Tween::Sequence> sequence = Tween::Tweens::NewSequence();
    sequence->AppendInterval(stayTimeTween);
    sequence->Append(Tween::Tweens::Scale(transform, {2, 2, 2}, HudPulse));
    sequence->Append(Tween::Tweens::Scale(transform, {1, 1, 1}, HudPulse));
    // The goal is worked out now, not when the tween begins, so the position has to be set before
    // this line.
    sequence->Append(Tween::Tweens::LocalMove(transform, transform.LocalPosition() + Vector3(0, HudRise, 0), HudPulse));
    Console::Log(fmt::format("delay hud {}", stayTimeTween));
    // The three tweens take 0.9 seconds after the delay, and the object goes 1 second after it.
    // With a delay of 0.5 the number grows until 0.8, shrinks until 1.1, rises until 1.4 and is
    // destroyed at 1.5. A longer HudPulse needs a longer HudExtraLife.
    Object::Destroy(hud.Get(), stayTimeTween + HudExtraLife);
}

void SkillController::Shake(const EffectAction& step) {
    Camera* camera = Camera::Main();
    if (!camera) throw Error("no main camera to shake");
    SceneObject& owner = camera->Owner();
    // The component stays on the camera, so later shakes find it and skip the set-up.
    QvIMapCamera* shaker = owner.GetComponent<QvIMapCamera>();
    if (!shaker) {
        // A new map camera places the camera where it is asked to be, the origin at first; the shake keeps the
        // camera where the stage has it.
        const Vector3 standing = camera->GetTransform().Position();
        shaker = &owner.AddComponent<QvIMapCamera>();
        shaker->SetCameraPos(standing, 0);
    }
    shaker->StartShake(step.playTime, step.effOffsetEnd.x, step.effOffsetEnd.y, 0);
}

// The step's `playNum` is the layer's alpha here, while bullet and hit steps read delays and
// numbers from the same field.
void SkillController::Dim(const EffectAction& step, float time, int layerState) {
    AddBattleFade(time, step.playTime, step.dissipateTime, PlayNumOrZero(step.playNum), layerState);
}

void SkillController::ShowOnTarget(const EffectAction& step, const Cast& cast) {
    // FirstTarget is called whatever the selector, so this step needs an enemy even when it
    // appears at the caster.
    const Vector3 at = GetOffsetByType(step.effOffsetStartType, cast.casterPos, cast.FirstTarget());
    SceneObject* effect = Spawn(step, at + Vector3(step.effOffsetStart), 0);
    PlayAnimation(*effect, "show");
    SetRenderPara(*effect, "EffectUp");
}

void SkillController::MoveEnemies(const EffectAction& step) {
    // Loops over a copy, whose Refs hold the units, so a change to the enemy list during the loop
    // can't upset it. Each enemy moves by the same offset from its own place, which keeps their
    // formation: with -2 in x, enemies at 4 and 6 go to 2 and 4.
    for (const Ref<Actor>& enemy : std::vector(ActorManager::instance()->Enemy)) {
        const Vector3 to = enemy->Position() + Vector3(step.effOffsetStart);
        enemy->GetMoveComponent().StartMove(to, step.playTime, 0, 0);
    }
}

void SkillController::RaiseEnemies() {
    for (const Ref<Actor>& enemy : ActorManager::instance()->Enemy) enemy->ChangeOrder(CasterOrder);
}

}  // namespace Morvane
