// Plays one skill at a time on the preview stage. Its own clock runs by the frames' time; at most frameFrequency times
// a second it looks at the skill's timeline and runs the steps that have fallen due: moves and actions of the caster,
// effects, bullets, hits with damage numbers, camera shakes, dimming, bubbles and the treasure unit. The skill is
// dropped once every step and child has finished. An error in one step is logged, and the others go on.
#pragma once

#include "platform/scene/Behaviour.h"
#include "world/preview/ActorManager.h"
#include "world/preview/BattleFade.h"
#include "world/preview/SkillTimeline.h"

namespace Morvane {

class SkillController final : public Behaviour {
public:
    static void Describe(Class<SkillController>& type);

    // Starts the skill of that id from time 0, in place of one that plays. False, with an error on the console and
    // no skill playing, when there is no skill of that id.
    bool UseSkillById(int skillId, Vector3 targetPos, Vector3 playPos, Vector3 centerPos, Vector3 offScreenBottom,
                      Vector3 rowCenterPos);
    // Starts again from time 0, with no step played, and stores the two positions.
    void Use(Vector3 targetPos, Vector3 playPos);
    void Init(Vector3 targetPos, Vector3 playPos);

    // The caster: the treasure unit for a skill with a treasure step, else the Play unit. Either may be none.
    Actor* GetTargetActor() const;
    // The caster instance's local scale. An error without one.
    Vector3 GetScale() const;
    // A start or end point by its selector: 2 the target, 3 and 5 "CenterBPos", 4 "CenterAPos", 6 below the screen,
    // 7 the origin, any other the caster's own position.
    Vector3 GetOffsetByType(int offsetType, Vector3 selfPos, Vector3 targetPos) const;
    // A dimming layer from the preview's template. An error without one.
    void AddBattleFade(float startTime, float playTime, float dissipateTime, float alpha, int layerState);
    // Plays the animation once on the object's skeleton, or clears its track when the skeleton has none of that name.
    static void PlayAnimation(SceneObject& tran, const std::string& animationName);
    static void SetRenderPara(SceneObject& tran, const std::string& layer);

    bool IsPlaying() const { return static_cast<bool>(_curSkill); }
    bool IsSkillFinished() const { return timeline.isSkillFnished; }
    const SkillTimeline& Timeline() const { return timeline; }

    Ref<Skill> _curSkill;
    Vector3 targetPosition;
    Vector3 playPosition;        // The caster's place on stage.
    Vector3 mCenterPos;          // The stage's centre.
    Vector3 mOffScreenBottom;    // A point below the screen.
    Vector3 mRowCenterPos;       // The centre of the enemies' row.
    std::vector<float> playNum;  // The bullet delays of this skill's bullet steps so far.
    float outerDis = -5;         // Where the treasure unit stands, in x.
    bool mIsTreasure = false;
    bool mIsTreasureReady = false;
    std::vector<BattleFade> mFadeList;

private:
    void Update() override;
    void ResetPlay();
    void BuildTimeline();
    void PrepareTreasure(const EffectAction& step);
    void RunFades(float time);
    void Execute(SkillPlayData& entry, float time);

    // What every step needs: the caster, where it stands and the targets.
    struct Cast {
        Ref<Actor> caster;  // Held: spawning wakes scripts, which may take the unit off the stage.
        Vector3 casterPos;
        std::vector<std::string> numbers;
        float startedAt = 0;  // The preview clock's time.
        std::vector<Vector3> targets;
        Vector3 FirstTarget() const;
    };
    Cast Prepare(const EffectAction& step);
    void MoveCaster(const EffectAction& step, const Cast& cast);
    void EffectsAtTargets(const EffectAction& step, const Cast& cast);
    void FireBullets(SkillPlayData& entry, const Cast& cast);
    void ShowHit(bool playHit, const std::string& playNum, Vector3 offset, float startedAt);
    void PlayHUD(Vector3 point, float stayTimeTween);
    void Shake(const EffectAction& step);
    void Dim(const EffectAction& step, float time, int layerState);
    void ShowOnTarget(const EffectAction& step, const Cast& cast);
    void MoveEnemies(const EffectAction& step);
    void RaiseEnemies();
    // The world position of a marker of the stage; an error without it.
    static Vector3 MarkerPosition(const char* name);

    SkillTimeline timeline;
};

}  // namespace Morvane
