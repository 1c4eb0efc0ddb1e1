// A component that the engine calls. Override the callbacks that you need; the others cost nothing.
//
// An error that leaves a callback is logged and ends only that callback. A callback may destroy anything, its own
// object too: `this` stays readable until the frame ends, and IsDestroyed tells.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

namespace Orvid {

class Behaviour : public Component {
public:
    static void Describe(Class<Behaviour>& type);

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // True from just before OnEnable until just before OnDisable.
    bool IsActiveAndEnabled() const { return isRunning; }

    // Runs the task's first step, and gives the task back. It ends at the latest when the object is deactivated or this
    // component destroyed; disabling does not end it. On an inactive object an error is logged and nothing runs.
    Task StartCoroutine(Task task, std::string name = {});
    void StopCoroutine(const Task& task);
    void StopCoroutinesNamed(std::string_view name);
    void StopAllCoroutines();
    bool HasCoroutines() const { return !tasks.empty(); }

    // Once, when its object is first active, enabled or not, with the stored fields set.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, in the first frame that begins its updates with the behaviour enabled.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Only if it woke. Handles of it and of its object still hold.
    virtual void OnDestroy() {}

    // To every behaviour that woke and whose object is active.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    // While active and enabled: it or an ancestor has a new parent; its children, their order or their
    // active flags changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    Behaviour* AsBehaviour() final { return this; }
    bool HasWoken() const { return stage != Stage::Asleep; }

    // One bit for each per-frame callback that T overrides. An override that is private cannot be named here, and so
    // counts as one too.
    template <class T>
    static constexpr unsigned TraitsOf() {
        unsigned inherited = 0;
        if constexpr (requires { AsInherited(&T::FixedUpdate); }) inherited |= 1 << FixedBeat;
        if constexpr (requires { AsInherited(&T::Update); }) inherited |= 1 << UpdateBeat;
        if constexpr (requires { AsInherited(&T::LateUpdate); }) inherited |= 1 << LateBeat;
        if constexpr (requires { AsInherited(&T::Start); }) inherited |= 1 << BeatCount;
        return ~inherited;
    }

protected:
    Behaviour() = default;

private:
    friend class Coroutine;
    friend class SceneObject;
    friend class UpdateList;
    friend class World;

    enum Beat { FixedBeat, UpdateBeat, LateBeat, BeatCount };
    enum class Stage : uint8_t { Asleep, Waking, Awake, Ended };
    static constexpr int NoPlace = -1;

    // Takes only a callback that no derived class has overridden.
    static void AsInherited(void (Behaviour::*callback)());

    void TearDown() final;
    // Makes the callbacks that bring it in line with its flags and its object's, whatever those have become.
    void Settle();
    void JoinBeats();
    void RunStart();
    void RunOnDestroy();
    bool CanHostTasks() const;

    Stage stage = Stage::Asleep;
    bool isEnabled = true;
    bool isRunning = false;
    bool hasStarted = false;
    bool isDying = false;
    int places[BeatCount] = {NoPlace, NoPlace, NoPlace};
    std::vector<Task> tasks;
};

}  // namespace Orvid
