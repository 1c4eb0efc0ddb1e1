// Effects that end themselves and tell the scripts: each calls the Lua function handed to it once, without arguments,
// and lets go of it right after. A new function replaces the old one, which is neither called nor released.
#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/script/LuaReference.h"
#include "second/Platform.h"
#include "second/shell/AnimatorEvent.h"

namespace Zelkin {

// Plays its particles, or an animator state, after a delay, and reports the end: when the particles have all died,
// when a forced end comes, or when it is disabled while playing.
class DelayPlay final : public Behaviour {
public:
    static void Describe(Class<DelayPlay>& type);

    void AddPlayEndFunc(Varnu::LuaFunction func) { playEndFunc = std::move(func); }

    float delay = 0, lightDelay = 0, forceEndDelay = 0;
    // Empty for particles.
    std::string aniStateName;
    Varnu::LuaFunction playEndFunc;
    std::vector<Handle<ParticleSystem>> tParticleSystem;
    bool bPlayStart = false;
    Handle<Transform> lightTrans;

private:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    Task PlayParticles();
    Task PlayState();
    Task ForceEnd();
    Task HideLight();
    void ReportEnd();
};

// Plays its particles at once and reports their end, or ends them itself after `playEndTime` and hides its object.
class EffectBehaviour final : public Behaviour {
public:
    static void Describe(Class<EffectBehaviour>& type);

    void AddPlayEndFunc(Varnu::LuaFunction func) { playEndFunc = std::move(func); }

    float playEndTime = 0;
    Varnu::LuaFunction playEndFunc;
    std::vector<Handle<ParticleSystem>> tParticleSystem;
    bool bPlayStart = false;

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    Task EndAfterTime();
    void ReportEnd();
};

// Reports once that its animator left its state.
class CommonAnimatorEvent final : public LuaStateExit {
public:
    static void Describe(Class<CommonAnimatorEvent>& type);

    void OnStateExit(Animator& animator) override;
};

// Turns its object's local angles to a target over a number of frames, component by component without wrapping,
// and then keeps them there.
class ManualRotateGun final : public Behaviour {
public:
    static void Describe(Class<ManualRotateGun>& type);

    // Over the frames that `time` seconds make at the target frame rate.
    void SetRotatePara(Vector3 angle, float time, Varnu::LuaFunction callFunc);
    // Ends any turn, sets the angles to zero and lets go of the function without calling it.
    void Stop();

    Vector3 angleKeep;
    bool bAngleSet = false;
    Varnu::LuaFunction luaCallFunc;
    int frameCount = 0, frameLeft = 0;
    bool bStopped = false;
    Vector3 angleInit;

private:
    void LateUpdate() override;
};

// Calls the function, if there is one, after forgetting it; a call that raises keeps nothing either.
void CallOnceAndRelease(Varnu::LuaFunction& function);

// Whether every one of them has stopped playing; one that is gone counts as stopped.
bool AllStopped(const std::vector<Handle<ParticleSystem>>& systems);

}  // namespace Zelkin
