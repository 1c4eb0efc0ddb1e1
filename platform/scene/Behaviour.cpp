/*
 * Works out from a behaviour's flags and its object's which lifecycle callbacks are owed, and
 * makes them. Settle is the hub: SetEnabled and TearDown change a flag first and then call it, and
 * it wakes, enables or disables to match. Callbacks may re-enter it, so the state is written
 * before each call.
 */
#include "platform/scene/Behaviour.h"

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/scene/World.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Behaviour, "Orvid.Behaviour");

void Behaviour::Describe(Class<Behaviour>& type) {
    type.Base<Component>()
        .Property("enabled", &Behaviour::IsEnabled, &Behaviour::SetEnabled, Stored | Scripted)
        .Property("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled)
        .Method("StartCoroutine", &Behaviour::StartCoroutine, Defaults(""))
        .Method("StopCoroutine", &Behaviour::StopCoroutine)
        .Method("StopCoroutine", &Behaviour::StopCoroutinesNamed)
        .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines);
}

void Behaviour::SetEnabled(bool value) {
    isEnabled = value;
    if (HasWoken()) Settle();
}

Task Behaviour::StartCoroutine(Task task, std::string name) {
    task->Start(*this, std::move(name));
    return task;
}

void Behaviour::StopCoroutine(const Task& task) {
    if (task) task->Stop();
}

void Behaviour::StopCoroutinesNamed(std::string_view name) {
    // A copy, as stopping a task may change the list.
    for (const Task& task : std::vector(tasks)) {
        if (!name.empty() && task->Name() == name) task->Stop();
    }
}

void Behaviour::StopAllCoroutines() {
    for (const Task& task : std::exchange(tasks, {})) task->Stop();
}

bool Behaviour::CanHostTasks() const {
    return !IsDestroyed() && stage != Stage::Ended && Owner().ActiveInHierarchy();
}

void Behaviour::Settle() {
    const auto isPresent = [this] { return CanHostTasks() && !isDying && !Owner().isDying; };
    if (stage == Stage::Asleep && isPresent()) {
        // Awake may re-enter through SetEnabled. Waking prevents a second Awake, and also holds
        // OnEnable back until Awake has returned.
        stage = Stage::Waking;
        Guarded([this] { Awake(); });
        // Awake may have destroyed its own component, and Ended must then stand.
        if (stage == Stage::Waking) stage = Stage::Awake;
    }
    if (!CanHostTasks()) StopAllCoroutines();

    const bool shouldRun = stage == Stage::Awake && isEnabled && isPresent();
    if (shouldRun == isRunning) return;
    isRunning = shouldRun;
    World& world = World::Get();
    if (isRunning) {
        JoinBeats();
        Guarded([this] { OnEnable(); });
    } else {
        for (UpdateList& list : world.lists) list.Remove(*this);
        Guarded([this] { OnDisable(); });
    }
}

void Behaviour::JoinBeats() {
    World& world = World::Get();
    const unsigned overridden = GetClass().traits;
    // One with a Start of its own stays out of the update lists for now; RunStart sets hasStarted
    // and calls back here to join them.
    if (!hasStarted && (overridden >> BeatCount & 1)) return world.awaitingStart.push_back(this);
    for (int beat = 0; beat < BeatCount; ++beat) {
        if (overridden >> beat & 1) world.lists[beat].Add(*this);
    }
}

void Behaviour::RunStart() {
    if (hasStarted || !isRunning) return;
    hasStarted = true;
    JoinBeats();
    Guarded([this] { Start(); });
}

void Behaviour::RunOnDestroy() {
    const bool isOwed = HasWoken() && stage != Stage::Ended;
    if (isOwed) {
        stage = Stage::Ended;
        Guarded([this] { OnDestroy(); });
    }
    StopAllCoroutines();
}

void Behaviour::TearDown() {
    if (isDying) return;
    isDying = true;
    // With isDying set this can only disable, so OnDisable comes before OnDestroy.
    Settle();
    RunOnDestroy();
    // A callback above may have completed the destruction already.
    if (!IsDestroyed()) Component::TearDown();
}

}  // namespace Orvid
