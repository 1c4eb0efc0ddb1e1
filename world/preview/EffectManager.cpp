/*
 * Keeps a record for each spawned effect and starts the waiting ones as the preview clock passes
 * their start. Creating an effect either starts it at once or hides it and turns its delay into a
 * clock time; OnRun then compares that time with the clock. Records stay listed after their
 * instance has gone, until the whole list is cleared.
 */
#include "world/preview/EffectManager.h"

#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "world/preview/PublicTime.h"

namespace Morvane {

ORVID_CLASS(Effect, "Morvane.Effect");
ORVID_CLASS(EffectManager, "Morvane.EffectManager");

void Effect::Describe(Class<Effect>& type) {
    type.Field("eff", &Effect::eff, Scripted | ReadOnly)
        .Field("StartTime", &Effect::StartTime, Scripted | ReadOnly)
        .Field("DestroyTime", &Effect::DestroyTime, Scripted | ReadOnly);
}

void EffectManager::Describe(Class<EffectManager>& type) {
    type.StaticProperty("instance", [] { return instance(); })
        .Field("effectList", &EffectManager::effectList, Scripted | ReadOnly);
}

SceneObject* Effect::CreateEffect(SceneObject& effect, float destroyTime, Vector3 pos, float startTime) {
    StartTime = startTime;
    DestroyTime = destroyTime;
    const Ref<SceneObject> instance = Object::Instantiate(effect);
    instance->GetTransform().SetPosition(pos);
    eff = instance.Get();
    if (startTime <= 0) {
        StartPlayEff();
    } else {
        // The delay becomes a clock time: 0.5 asked for at clock 12 starts at 12.5. An immediate
        // effect keeps a start of 0 or less, which OnRun skips.
        StartTime += PublicTime::instance()->GetTime();
        instance->SetActive(false);
    }
    return instance.Get();
}

void Effect::StartPlayEff() {
    if (!eff) return;
    isStarted = true;
    // Waking the instance may spawn further effects, which moves this record: it is not touched after.
    const Handle<SceneObject> instance = eff;
    Object::Destroy(instance.Get(), DestroyTime);
    instance->SetActive(true);
}

void Effect::OnRun(float time) {
    if (StartTime > 0 && time >= StartTime && eff) StartPlayEff();
}

SceneObject* EffectManager::CreateEffect(SceneObject& effectObject, float destroyTime, Vector3 pos, float startTime) {
    Effect effect;
    SceneObject* const instance = effect.CreateEffect(effectObject, destroyTime, pos, startTime);
    // The record joins the list last, so effects spawned while this instance wakes are listed
    // before it and cannot move it.
    effectList.push_back(effect);
    return instance;
}

// The size is read anew at each step, so effects added during the pass are visited in it too.
void EffectManager::OnRun(float time) {
    // By index: starting an effect wakes its components, which may spawn more.
    for (size_t i = 0; i < effectList.size(); ++i) effectList[i].OnRun(time);
}

void EffectManager::DestryAllEffect() {
    for (Effect& effect : effectList) {
        if (!effect.IsStarted() && effect.eff) Object::Destroy(effect.eff.Get());
    }
    effectList.clear();
}

}  // namespace Morvane
