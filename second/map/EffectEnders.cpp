/*
 * Runs timed effects and gun turns, and tells Lua once when each is over. In the two particle
 * behaviours, bPlayStart marks an effect whose end is still to be reported: it is set after the
 * particles have been started and cleared before the Lua function is called. Update, the timers
 * and OnDisable can each find the end first, and the flag, together with a function that is
 * emptied before its call, keeps the report single. The animator event and the gun pass through
 * the same call-and-release step.
 */
#include "second/map/EffectEnders.h"

#include "platform/animation/Animator.h"
#include "platform/base/ScopeExit.h"
#include "platform/scene/Application.h"
#include "platform/types/Class.h"

namespace Zelkin {

namespace {

// Below this a delay or an end time counts as none.
constexpr float NoTime = 0.01f;

// A snapshot: systems added later are not watched. Handles are kept because a system may be
// destroyed while the effect runs, and the users of the list test each one.
std::vector<Handle<ParticleSystem>> ActiveParticleSystems(const Component& owner) {
    std::vector<Handle<ParticleSystem>> found;
    for (ParticleSystem* system : owner.GetComponents<ParticleSystem>(Among::Children)) found.emplace_back(system);
    return found;
}

void Replay(ParticleSystem& system) {
    system.Stop();
    system.Play();
}

}  // namespace

void CallOnceAndRelease(Varnu::LuaFunction& function) {
    // The caller's field is emptied before the call, so a callback that installs a new function
    // there does not lose it, and one that triggers another report finds nothing to call.
    const Varnu::LuaFunction held = std::exchange(function, {});
    if (!held) return;
    // Set up before the call, so the reference is released even if the Lua code raises an error.
    const ScopeExit release([&] { held.Dispose(); });
    held.Call();
}

bool AllStopped(const std::vector<Handle<ParticleSystem>>& systems) {
    // An empty list counts as stopped, so an effect without particle systems ends at the first
    // Update after it has started.
    return std::ranges::none_of(systems,
                                [](const Handle<ParticleSystem>& system) { return system && system->IsPlaying(); });
}

ORVID_CLASS(DelayPlay, "Zelkin.DelayPlay");
ORVID_CLASS(EffectBehaviour, "Zelkin.EffectBehaviour");
ORVID_CLASS(CommonAnimatorEvent, "Zelkin.CommonAnimatorEvent");
ORVID_CLASS(ManualRotateGun, "Zelkin.ManualRotateGun");

void DelayPlay::Describe(Class<DelayPlay>& type) {
    using Self = DelayPlay;
    type.Base<Behaviour>()
        .Field("delay", &Self::delay, Stored | Scripted)
        .Field("lightDelay", &Self::lightDelay, Stored | Scripted)
        .Field("forceEndDelay", &Self::forceEndDelay, Stored | Scripted)
        .Field("aniStateName", &Self::aniStateName, Stored | Scripted)
        .Field("playEndFunc", &Self::playEndFunc)
        .Field("tParticleSystem", &Self::tParticleSystem)
        .Field("bPlayStart", &Self::bPlayStart)
        .Field("lightTrans", &Self::lightTrans)
        .Method("AddPlayEndFunc", &Self::AddPlayEndFunc);
}

void DelayPlay::Start() {
    tParticleSystem = ActiveParticleSystems(*this);
    // Found by its exact name; without such a child, the light step is left out.
    SceneObject* light = Owner().FindChild("Point light");
    lightTrans = light ? &light->GetTransform() : nullptr;
}

void DelayPlay::OnEnable() {
    if (bPlayStart) return;
    // Only the particle route sets bPlayStart. An animator state therefore reports its end through
    // ForceEnd alone, not through Update or OnDisable.
    StartCoroutine(aniStateName.empty() ? PlayParticles() : PlayState());
    if (forceEndDelay > NoTime) StartCoroutine(ForceEnd());
}

Task DelayPlay::PlayParticles() {
    co_await Wait::Seconds(delay);
    if (auto* own = GetComponent<ParticleSystem>()) Replay(*own);
    // Set only after the delay and the replay. Set earlier, Update would find nothing playing yet
    // and report the end at once.
    bPlayStart = true;
    // The light's time counts from the start of play: with delay 1 and lightDelay 0.5 it goes out
    // 1.5 seconds after enabling.
    if (lightTrans) StartCoroutine(HideLight());
}

Task DelayPlay::HideLight() {
    co_await Wait::Seconds(lightDelay);
    // Tested again because the light may have been destroyed during the wait.
    if (lightTrans) lightTrans->Owner().SetActive(false);
}

Task DelayPlay::PlayState() {
    co_await Wait::Seconds(delay);
    if (auto* animator = GetComponent<Animator>()) animator->Play(aniStateName);
}

Task DelayPlay::ForceEnd() {
    // Counts from enabling, so it includes the start delay.
    co_await Wait::Seconds(forceEndDelay);
    if (aniStateName.empty()) {
        // The end is reported once the stopped particles have died.
        for (const Handle<ParticleSystem>& system : tParticleSystem) {
            if (system) system->Stop();
        }
        // Leaves bPlayStart as it is, so that Update makes the report when AllStopped turns true.
        co_return;
    }
    bPlayStart = false;
    // With no function to tell, the object removes itself; otherwise it stays, and what becomes of
    // it is up to the Lua side.
    if (!playEndFunc) {
        Object::Destroy(&Owner());
        co_return;
    }
    ReportEnd();
}

void DelayPlay::Update() {
    if (bPlayStart && AllStopped(tParticleSystem)) ReportEnd();
}

void DelayPlay::OnDisable() {
    if (bPlayStart) ReportEnd();
}

void DelayPlay::ReportEnd() {
    // Cleared before the call, because the callback may disable this object and OnDisable would
    // then report again.
    bPlayStart = false;
    CallOnceAndRelease(playEndFunc);
}

void EffectBehaviour::Describe(Class<EffectBehaviour>& type) {
    using Self = EffectBehaviour;
    type.Base<Behaviour>()
        .Field("playEndTime", &Self::playEndTime, Stored | Scripted)
        .Field("playEndFunc", &Self::playEndFunc)
        .Field("tParticleSystem", &Self::tParticleSystem)
        .Field("bPlayStart", &Self::bPlayStart)
        .Method("AddPlayEndFunc", &Self::AddPlayEndFunc);
}

void EffectBehaviour::Awake() {
    // Gathered here because OnEnable already replays the list.
    tParticleSystem = ActiveParticleSystems(*this);
}

void EffectBehaviour::OnEnable() {
    if (bPlayStart) return;
    // Any positive time starts the timer, but Update steps aside only above 0.01. With 0.005
    // either may end the effect, and the first one takes the function.
    if (playEndTime > 0) StartCoroutine(EndAfterTime());
    for (const Handle<ParticleSystem>& system : tParticleSystem) {
        if (system) Replay(*system);
    }
    bPlayStart = true;
}

Task EffectBehaviour::EndAfterTime() {
    co_await Wait::Seconds(playEndTime);
    for (const Handle<ParticleSystem>& system : tParticleSystem) {
        if (system) system->Stop();
    }
    // Reports without waiting for the stopped particles to die. It comes before the object is
    // deactivated, so OnDisable finds the flag cleared and stays silent.
    ReportEnd();
    Owner().SetActive(false);
}

void EffectBehaviour::Update() {
    // With an end time above 0.01 the timer alone decides, even if the particles finish sooner.
    if (!bPlayStart || !AllStopped(tParticleSystem) || playEndTime > NoTime) return;
    ReportEnd();
    Owner().SetActive(false);
}

void EffectBehaviour::OnDisable() {
    if (bPlayStart) ReportEnd();
}

void EffectBehaviour::ReportEnd() {
    bPlayStart = false;
    CallOnceAndRelease(playEndFunc);
}

void CommonAnimatorEvent::Describe(Class<CommonAnimatorEvent>& type) {
    type.Base<LuaStateExit>();
}

void CommonAnimatorEvent::OnStateExit(Animator& /*animator*/) {
    // The function is gone after the first exit, so later exits are silent until a new one is set.
    CallOnceAndRelease(mExitCallfunc);
}

void ManualRotateGun::Describe(Class<ManualRotateGun>& type) {
    using Self = ManualRotateGun;
    type.Base<Behaviour>()
        .Field("angleKeep", &Self::angleKeep, Stored | Scripted)
        .Field("bAngleSet", &Self::bAngleSet, Stored | Scripted)
        .Field("luaCallFunc", &Self::luaCallFunc)
        .Field("frameCount", &Self::frameCount, Scripted)
        .Field("frameLeft", &Self::frameLeft, Scripted)
        .Field("bStopped", &Self::bStopped, Stored | Scripted)
        .Field("angleInit", &Self::angleInit, Stored | Scripted)
        .Method("SetRotatePara", &Self::SetRotatePara)
        .Method("Stop", &Self::Stop);
}

void ManualRotateGun::SetRotatePara(Vector3 angle, float time, Varnu::LuaFunction callFunc) {
    // At 60 frames per second, 0.5 seconds make 30 frames. A time of 0 makes none, and the next
    // LateUpdate goes straight to the target and calls the function.
    const int frames = RoundHalfEvenToInt(static_cast<double>(Application::targetFrameRate) * time);
    bStopped = false;
    angleKeep = angle;
    luaCallFunc = std::move(callFunc);
    // Read at the time of the call, so a turn begun during another continues from the angles
    // reached so far.
    angleInit = GetTransform().LocalEulerAngles();
    frameCount = frameLeft = frames;
    bAngleSet = true;
}

void ManualRotateGun::LateUpdate() {
    if (bStopped) return;
    Transform& transform = GetTransform();
    if (frameLeft > 0) {
        // Counted down first, so the first frame already moves: a turn of 4 frames passes 0.25,
        // 0.5, 0.75 and 1. The function is called one LateUpdate after the target is reached.
        --frameLeft;
        // Scripts may set the counts: a turn of no frames is done, and in floats no difference overflows.
        const float done = frameCount > 0 ? (static_cast<float>(frameCount) - static_cast<float>(frameLeft)) /
                                                static_cast<float>(frameCount)
                                          : 1;
        // Does not take the shorter way round: from 350 to 10 degrees, the halfway point is 180.
        transform.SetLocalEulerAngles(angleInit + (angleKeep - angleInit) * done);
        return;
    }
    // Repeated in every later LateUpdate, which undoes other changes to the angles until Stop is
    // called.
    if (bAngleSet) transform.SetLocalEulerAngles(angleKeep);
    CallOnceAndRelease(luaCallFunc);
}

void ManualRotateGun::Stop() {
    frameLeft = 0;
    // Makes LateUpdate return at once, so the angles zeroed below are left alone until
    // SetRotatePara starts another turn.
    bStopped = true;
    bAngleSet = false;
    GetTransform().SetLocalEulerAngles({});
    std::exchange(luaCallFunc, {}).Dispose();
}

}  // namespace Zelkin
