// The effects that the preview spawns: each waits, hidden, for its start on the preview clock, then shows and destroys
// itself a given number of seconds later. The registry starts the waiting ones and forgets them all with each skill.
#pragma once

#include "core/Singleton.h"
#include "platform/base/Vector.h"
#include "platform/scene/SceneObject.h"

namespace Morvane {

class Effect {
public:
    static void Describe(Class<Effect>& type);

    // A start of 0 or less starts it at once; a later one counts from the preview clock's time.
    SceneObject* CreateEffect(SceneObject& effect, float destroyTime, Vector3 pos, float startTime);
    // Shows it and destroys it DestroyTime seconds later. Asking again does not put that off.
    void StartPlayEff();
    void OnRun(float time);
    bool IsStarted() const { return isStarted; }

    Handle<SceneObject> eff;
    float StartTime = 0;
    float DestroyTime = 0;

private:
    bool isStarted = false;
};

class EffectManager final : public Singleton<EffectManager> {
public:
    static void Describe(Class<EffectManager>& type);

    SceneObject* CreateEffect(SceneObject& effectObject, float destroyTime, Vector3 pos, float startTime);
    void OnRun(float time);
    // Forgets every effect. Those still waiting are destroyed, for nothing would start them; those playing keep
    // their timers.
    void DestryAllEffect();

    std::vector<Effect> effectList;
};

}  // namespace Morvane
